#include "binarypacket.h"

#include "datasetexception.h"
#include "extendedfloat.h"
#include "fieldvalue.h"
#include "gbk.h"
#include "messagetext.h"

#include <QDateTime>
#include <QIODevice>
#include <QtEndian>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace binarypacket {
namespace {

constexpr char magic[4] = {char(0x96), char(0x19), char(0xE0), char(0xBD)};
constexpr int headerSize = 24;
constexpr int packetAttributes = 3;
constexpr int variableSize = 0x40;
constexpr int arrayValue = 0x80;
constexpr int typeInteger = 1;
constexpr int typeUnsigned = 2;
constexpr int typeBoolean = 3;
constexpr int typeFloat = 4;
constexpr int typeDate = 6;
constexpr int typeDateTime = 8;
constexpr int typeText = 9;
constexpr qint64 julianDayBeforeYearOne = 1721425; // so that 0001-01-01 is day 1
constexpr double msPerDay = 86400000.0;
constexpr qint64 lastDay = 3652059; // 9999-12-31

[[noreturn]] void bad(const QString &what)
{
    throw DataSetError(QStringLiteral("Bad data packet: ") + what);
}

// Bounds-checked reading of the packet bytes. Fixed-size numbers are read in
// place: a packet holds millions of them, and copying each out first would
// cost more than the value itself. A packet in a file is read a window at a
// time instead of whole, so that loading a large one does not first copy it
// all into fresh memory.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray &bytes) : window_(bytes), size_(bytes.size()) {}
    ByteReader(QIODevice &device, qint64 size) : device_(&device), size_(size) {}

    qint64 size() const { return size_; }
    qint64 position() const { return pos_; }
    bool atEnd() const { return pos_ == size_; }

    // The next count bytes, valid until the next read from this reader.
    const char *skip(qint64 count)
    {
        if (count < 0 || count > size_ - pos_)
            bad(QStringLiteral("it ends unexpectedly at byte %1").arg(size_));
        if (pos_ + count > windowStart_ + window_.size())
            refill(count);
        const char *start = window_.constData() + (pos_ - windowStart_);
        pos_ += count;
        return start;
    }
    QByteArray take(qint64 count)
    {
        const char *start = skip(count);
        return QByteArray(start, qsizetype(count));
    }
    // A view of the next count bytes, valid until the next read.
    QByteArray view(qint64 count)
    {
        const char *start = skip(count);
        return QByteArray::fromRawData(start, qsizetype(count));
    }
    quint64 unsignedOf(int size)
    {
        const auto *raw = reinterpret_cast<const uchar *>(skip(size));
        quint64 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | raw[i];
        return value;
    }
    quint8 u8() { return static_cast<uchar>(*skip(1)); }
    quint16 u16() { return qFromLittleEndian<quint16>(skip(2)); }
    quint32 u32() { return qFromLittleEndian<quint32>(skip(4)); }
    qint32 i32() { return qint32(u32()); }
    QString shortName() { return gbk::decode(view(u8())); }

private:
    // Moves the unread bytes to the front of the window and reads from the
    // device until at least count bytes from the position are there.
    void refill(qint64 count)
    {
        constexpr qint64 windowSize = 256 * 1024;
        const qint64 unread = windowStart_ + window_.size() - pos_;
        const qint64 wanted = std::min(std::max(windowSize, count), size_ - pos_);
        if (window_.size() < wanted)
            window_.resize(qsizetype(wanted));
        char *data = window_.data();
        std::memmove(data, data + (pos_ - windowStart_), size_t(unread));
        qint64 filled = unread;
        while (device_ && filled < wanted) {
            const qint64 got = device_->read(data + filled, wanted - filled);
            if (got <= 0)
                break;
            filled += got;
        }
        window_.truncate(qsizetype(filled));
        windowStart_ = pos_;
        if (filled < count) // the file got shorter while it was read
            bad(QStringLiteral("it ends unexpectedly at byte %1").arg(pos_ + filled));
    }

    QByteArray window_;       // the packet bytes from windowStart_ on
    QIODevice *device_ = nullptr;
    qint64 size_ = 0;
    qint64 windowStart_ = 0;
    qint64 pos_ = 0;
};

// Appends little-endian numbers and raw bytes to one buffer. Values are
// written through a pointer into room made ahead, so that a large packet costs
// a few buffer growths and no per-value append bookkeeping.
class ByteWriter
{
public:
    explicit ByteWriter(qsizetype capacity = 256) : bytes_(std::max<qsizetype>(capacity, 16), Qt::Uninitialized)
    {
        data_ = bytes_.data();
    }

    qsizetype size() const { return used_; }
    char *at(qsizetype position) { return data_ + position; }

    // The next count bytes, to be filled by the caller.
    char *room(qsizetype count)
    {
        if (count > bytes_.size() - used_)
            grow(count);
        char *start = data_ + used_;
        used_ += count;
        return start;
    }
    // Gives back the part of the last room that was not filled.
    void unused(qsizetype count) { used_ -= count; }

    void append(const char *raw, qsizetype count)
    {
        if (count > 0)
            std::memcpy(room(count), raw, size_t(count));
    }
    void unsignedOf(quint64 value, int size)
    {
        char *to = room(size);
        for (int i = 0; i < size; ++i)
            to[i] = char((value >> (8 * i)) & 0xff);
    }
    void u8(quint8 v) { *room(1) = char(v); }
    void u16(quint16 v) { qToLittleEndian(v, room(2)); }
    void u32(quint32 v) { qToLittleEndian(v, room(4)); }
    void u64(quint64 v) { qToLittleEndian(v, room(8)); }
    void shortName(const QString &name)
    {
        const QByteArray raw = gbk::encode(name);
        if (raw.size() > 255)
            throw DataSetError(QStringLiteral("Cannot write a data packet: the name '%1' is too long").arg(name));
        u8(quint8(raw.size()));
        append(raw.constData(), raw.size());
    }
    QByteArray take()
    {
        bytes_.truncate(used_);
        return std::move(bytes_);
    }

private:
    void grow(qsizetype count)
    {
        bytes_.resize(std::max(bytes_.size() * 2, used_ + count));
        data_ = bytes_.data();
    }

    QByteArray bytes_;
    char *data_ = nullptr;
    qsizetype used_ = 0;
};

struct Property {
    QString name;
    int length = 0;
    int type = 0;
    bool isArray = false;
    quint32 count = 1;
    QByteArray data;

    qint64 integerAt(quint32 index) const
    {
        quint64 value = 0;
        for (int i = length - 1; i >= 0; --i)
            value = (value << 8) | static_cast<uchar>(data[qsizetype(index * length + i)]);
        if ((type & 0x3f) == typeInteger && length < 8 && (value >> (length * 8 - 1)) & 1)
            value |= ~quint64(0) << (length * 8); // sign extension
        return qint64(value);
    }
    bool isIntegral() const
    {
        const int base = type & 0x3f;
        return (base == typeInteger || base == typeUnsigned) && (length == 1 || length == 2 || length == 4);
    }
};

Property readProperty(ByteReader &in)
{
    Property p;
    p.name = in.shortName();
    p.length = in.u16();
    p.type = in.u16();
    p.isArray = p.type & arrayValue;
    if (p.isArray)
        p.count = in.u32();
    p.data = in.take(qint64(p.count) * p.length);
    return p;
}

struct Column {
    FieldDef def;
    int width = 0;
    // The last text read in this column, as packet bytes and stored value.
    // Texts repeat down a column (account, voucher word, operator), and a
    // repeat then shares the value instead of decoding a new one.
    bool hasLastText = false;
    QByteArray lastBytes; // a copy: the reader's window moves on
    QString lastText;
};

FieldType columnType(const QString &name, int width, int type)
{
    const int base = type & 0x3f;
    const bool variable = type & variableSize;
    if ((type & ~0x7f) == 0) {
        if (base == typeText && variable && (width == 1 || width == 2))
            return FieldType::Text;
        if (!variable) {
            if (base == typeInteger && width == 4)
                return FieldType::Integer;
            if (base == typeBoolean && width == 2)
                return FieldType::Boolean;
            if (base == typeFloat && width == 8)
                return FieldType::Float;
            if (base == typeFloat && width == 10)
                return FieldType::Extended;
            if (base == typeDate && width == 4)
                return FieldType::Date;
            if (base == typeDateTime && width == 8)
                return FieldType::DateTime;
        }
    }
    bad(QStringLiteral("column '%1' has an unsupported type %2 of width %3").arg(messagetext::shown(name)).arg(type).arg(width));
}

Column readColumn(ByteReader &in, QSet<QString> &seen)
{
    Column column;
    column.def.name = in.shortName();
    if (column.def.name.isEmpty())
        bad(QStringLiteral("a column has no name"));
    if (seen.contains(column.def.name.toLower()))
        bad(QStringLiteral("the column '%1' appears twice").arg(messagetext::shown(column.def.name)));
    seen.insert(column.def.name.toLower());
    column.width = in.u16();
    const int type = in.u16();
    in.u16(); // column attributes: nothing of this program depends on them
    column.def.type = columnType(column.def.name, column.width, type);
    column.def.size = column.def.type == FieldType::Text ? 20 : 0;
    const int propertyCount = in.u16();
    for (int i = 0; i < propertyCount; ++i) {
        const Property p = readProperty(in);
        if (column.def.type == FieldType::Text && p.name == QLatin1String("WIDTH")) {
            if (!p.isIntegral() || p.isArray || p.integerAt(0) <= 0 || p.integerAt(0) > 0xffff)
                bad(QStringLiteral("column '%1' has an unreadable WIDTH").arg(messagetext::shown(column.def.name)));
            column.def.size = int(p.integerAt(0));
        }
    }
    return column;
}

QList<qint64> readDataSetProperties(ByteReader &in)
{
    QList<qint64> changeLog;
    const int count = in.u16();
    for (int i = 0; i < count; ++i) {
        const Property p = readProperty(in);
        if (p.name != QLatin1String("CHANGE_LOG"))
            continue;
        if (!p.isIntegral() || !p.isArray)
            bad(QStringLiteral("the change log is not an array of integers"));
        for (quint32 k = 0; k < p.count; ++k)
            changeLog.append(p.integerAt(k));
    }
    return changeLog;
}

QDate dateOfDay(qint64 day)
{
    if (day < 1 || day > lastDay)
        bad(QStringLiteral("a date lies outside the years 1 to 9999"));
    return QDate::fromJulianDay(day + julianDayBeforeYearOne);
}

QDateTime readDateTime(ByteReader &in)
{
    double ms = 0;
    const quint64 raw = qFromLittleEndian<quint64>(in.skip(8));
    std::memcpy(&ms, &raw, sizeof ms);
    if (!std::isfinite(ms) || ms < msPerDay || ms >= (lastDay + 1) * msPerDay)
        bad(QStringLiteral("a date and time lies outside the years 1 to 9999"));
    const auto day = static_cast<qint64>(std::floor(ms / msPerDay));
    const auto msOfDay = static_cast<int>(std::llround(ms - double(day) * msPerDay));
    QDateTime result(dateOfDay(day), QTime(0, 0), Qt::UTC);
    return result.addMSecs(msOfDay);
}

// The text as fieldvalue::coerce stores it, without the round trip through a
// QVariant: cut to the width (an empty result is stored as an empty value).
const QString &readText(ByteReader &in, Column &column)
{
    const QByteArray bytes = in.view(qint64(in.unsignedOf(column.width)));
    if (!column.hasLastText || bytes != column.lastBytes) {
        column.lastText = fieldvalue::cutToWidth(gbk::decode(bytes), column.def.size);
        // Copied into the buffer the column already has, not newly allocated.
        column.lastBytes.resize(bytes.size());
        std::memcpy(column.lastBytes.data(), bytes.constData(), size_t(bytes.size()));
        column.hasLastText = true;
    }
    return column.lastText;
}

double readDouble(ByteReader &in)
{
    const quint64 raw = qFromLittleEndian<quint64>(in.skip(8));
    double value = 0;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

double readExtended(ByteReader &in)
{
    extendedfloat::Bytes bytes{};
    std::memcpy(bytes.data(), in.skip(10), bytes.size());
    return extendedfloat::toDouble(bytes);
}

// Each value goes straight into its column's array: no variant is built for
// it, and a large packet costs a few arrays instead of a block per row.
void appendValue(RowTable::Column &to, ByteReader &in, Column &column)
{
    switch (column.def.type) {
    case FieldType::Text: {
        const QString &text = readText(in, column);
        if (text.isEmpty()) {
            to.appendAbsent();
            return;
        }
        to.texts.push_back(text);
        break;
    }
    case FieldType::Integer:
        to.integers.push_back(in.i32());
        break;
    case FieldType::Boolean:
        to.integers.push_back(in.u16() != 0 ? 1 : 0);
        break;
    case FieldType::Float:
        to.numbers.push_back(readDouble(in));
        break;
    case FieldType::Extended:
        to.numbers.push_back(readExtended(in));
        break;
    case FieldType::Date:
        to.dates.push_back(dateOfDay(in.i32()));
        break;
    case FieldType::DateTime:
        to.dateTimes.push_back(readDateTime(in));
        break;
    }
    to.absent.push_back(false);
}

void readRow(ByteReader &in, QList<Column> &columns, std::vector<RowTable::Column> &table)
{
    in.u8(); // status: which versions show is decided by the change log alone
    // Copied out: reading the values may move the reader's window.
    const qsizetype nullBytes = (2 * columns.size() + 7) / 8;
    QVarLengthArray<uchar, 64> nullBits(nullBytes);
    std::memcpy(nullBits.data(), in.skip(nullBytes), size_t(nullBytes));
    Column *column = columns.data();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const int pair = (static_cast<uchar>(nullBits[2 * c / 8]) >> (2 * c % 8)) & 3;
        if (pair != 0)
            table[std::size_t(c)].appendAbsent();
        else
            appendValue(table[std::size_t(c)], in, column[c]);
    }
}

int columnTypeCode(FieldType type)
{
    switch (type) {
    case FieldType::Text:
        return typeText | variableSize;
    case FieldType::Integer:
        return typeInteger;
    case FieldType::Boolean:
        return typeBoolean;
    case FieldType::Float:
    case FieldType::Extended:
        return typeFloat;
    case FieldType::Date:
        return typeDate;
    case FieldType::DateTime:
        return typeDateTime;
    }
    return 0;
}

int columnWidth(const FieldDef &def)
{
    switch (def.type) {
    case FieldType::Text:
        return def.size < 256 ? 1 : 2;
    case FieldType::Integer:
    case FieldType::Date:
        return 4;
    case FieldType::Boolean:
        return 2;
    case FieldType::Float:
    case FieldType::DateTime:
        return 8;
    case FieldType::Extended:
        return 10;
    }
    return 0;
}

void writeColumn(ByteWriter &out, const FieldDef &def)
{
    out.shortName(def.name);
    out.u16(quint16(columnWidth(def)));
    out.u16(quint16(columnTypeCode(def.type)));
    out.u16(0);
    if (def.type != FieldType::Text) {
        out.u16(0);
        return;
    }
    out.u16(1);
    out.shortName(QStringLiteral("WIDTH"));
    out.u16(2);
    out.u16(typeUnsigned);
    out.u16(quint16(def.size));
}

void writeDate(ByteWriter &out, const QDate &date)
{
    out.u32(quint32(date.toJulianDay() - julianDayBeforeYearOne));
}

void writeDateTime(ByteWriter &out, const QDateTime &value)
{
    const qint64 day = value.date().toJulianDay() - julianDayBeforeYearOne;
    const double ms = double(day) * msPerDay + value.time().msecsSinceStartOfDay();
    quint64 raw = 0;
    std::memcpy(&raw, &ms, sizeof raw);
    out.u64(raw);
}

void writeDouble(ByteWriter &out, double value)
{
    quint64 raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    out.u64(raw);
}

// The stored value as T without a conversion when it already is one; rows
// hold the stored form almost always, so the QVariant conversions are the
// rare path.
template <typename T>
const T *storedAs(const QVariant &value, int typeId, QMetaType::Type type)
{
    return typeId == type ? static_cast<const T *>(value.constData()) : nullptr;
}

// The text's bytes go straight into the packet: a length prefix, then the
// code-page form, encoded in place and cut to the width when it is longer.
void writeText(ByteWriter &out, const FieldDef &def, const QString &text)
{
    const int prefix = columnWidth(def);
    const qsizetype start = out.size();
    const qsizetype room = 2 * text.size();
    char *to = out.room(prefix + room);
    qsizetype length = gbk::encodeInto(text, to + prefix);
    if (length > def.size) {
        out.unused(prefix + room);
        const QByteArray cut = gbk::encode(fieldvalue::cutToWidth(text, def.size));
        out.unsignedOf(quint64(cut.size()), prefix);
        out.append(cut.constData(), cut.size());
        return;
    }
    out.unused(room - length);
    char *lengthAt = out.at(start);
    for (int i = 0; i < prefix; ++i)
        lengthAt[i] = char((quint64(length) >> (8 * i)) & 0xff);
}

void writeValue(ByteWriter &out, const FieldDef &def, const QVariant &value, int typeId)
{
    switch (def.type) {
    case FieldType::Text: {
        const QString *stored = storedAs<QString>(value, typeId, QMetaType::QString);
        writeText(out, def, stored ? *stored : value.toString());
        break;
    }
    case FieldType::Integer: {
        const int *stored = storedAs<int>(value, typeId, QMetaType::Int);
        out.u32(quint32(stored ? *stored : value.toInt()));
        break;
    }
    case FieldType::Boolean: {
        const bool *stored = storedAs<bool>(value, typeId, QMetaType::Bool);
        out.u16((stored ? *stored : value.toBool()) ? 1 : 0);
        break;
    }
    case FieldType::Float: {
        const double *stored = storedAs<double>(value, typeId, QMetaType::Double);
        writeDouble(out, stored ? *stored : value.toDouble());
        break;
    }
    case FieldType::Extended: {
        const extendedfloat::Bytes raw = extendedfloat::fromDouble(value.toDouble());
        out.append(reinterpret_cast<const char *>(raw.data()), qsizetype(raw.size()));
        break;
    }
    case FieldType::Date: {
        const QDate *stored = storedAs<QDate>(value, typeId, QMetaType::QDate);
        writeDate(out, stored ? *stored : value.toDate());
        break;
    }
    case FieldType::DateTime:
        writeDateTime(out, value.toDateTime());
        break;
    }
}

// QVariant::isNull is a call into the library that looks at the type; the
// stored forms of values are known not to be null, so only other values ask it.
bool isAbsent(const QVariant &value, int typeId)
{
    switch (typeId) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return false;
    default:
        return value.isNull();
    }
}

// A value of a column that holds its field's type, read from the column's own
// array without building a variant.
void writeTyped(ByteWriter &out, const FieldDef &def, const RowTable::Column &column, std::size_t row)
{
    switch (def.type) {
    case FieldType::Text:
        writeText(out, def, column.texts[row]);
        return;
    case FieldType::Integer:
        out.u32(quint32(column.integers[row]));
        return;
    case FieldType::Boolean:
        out.u16(column.integers[row] != 0 ? 1 : 0);
        return;
    case FieldType::Float:
        writeDouble(out, column.numbers[row]);
        return;
    case FieldType::Extended: {
        const extendedfloat::Bytes raw = extendedfloat::fromDouble(column.numbers[row]);
        out.append(reinterpret_cast<const char *>(raw.data()), qsizetype(raw.size()));
        return;
    }
    case FieldType::Date:
        writeDate(out, column.dates[row]);
        return;
    case FieldType::DateTime:
        writeDateTime(out, column.dateTimes[row]);
        return;
    }
}

void writeRow(ByteWriter &out, const FieldDefs &fields, const RowTable &rows, std::size_t row)
{
    out.u8(0); // an unchanged row
    const qsizetype nullBytes = (2 * fields.size() + 7) / 8;
    const qsizetype nullStart = out.size();
    std::memset(out.room(nullBytes), 0, size_t(nullBytes));
    const int columns = rows.columnCount();
    for (qsizetype c = 0; c < fields.size(); ++c) {
        const FieldDef &def = fields[c];
        bool absent = c >= columns;
        if (!absent) {
            const RowTable::Column &column = rows.column(int(c));
            if (column.kind == RowTable::kindOf(def.type)) {
                absent = column.absent[row];
                if (!absent)
                    writeTyped(out, def, column, row);
            } else {
                const QVariant &value = column.kind == RowTable::Kind::Any ? column.values[row] : column.at(row);
                const int typeId = value.typeId();
                absent = isAbsent(value, typeId);
                if (!absent)
                    writeValue(out, def, value, typeId);
            }
        }
        if (absent) {
            char &bits = *out.at(nullStart + 2 * c / 8);
            bits = char(bits | (1 << (2 * c % 8)));
        }
    }
}

// A close upper guess of the packet's size from its first rows, so that the
// output buffer is allocated once instead of doubling through the rows.
qsizetype expectedSize(const FieldDefs &fields, const RowTable &rows, qsizetype metaSize)
{
    constexpr std::size_t sampleRows = 64;
    const std::size_t sampled = std::min(rows.size(), sampleRows);
    if (sampled == 0)
        return headerSize + metaSize;
    ByteWriter sample;
    for (std::size_t r = 0; r < sampled; ++r)
        writeRow(sample, fields, rows, r);
    const double perRow = double(sample.size()) / double(sampled);
    return headerSize + metaSize + qsizetype(perRow * 1.25 * double(rows.size())) + 64;
}

} // namespace

bool isBinaryPacket(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray(magic, 4));
}

namespace {

DataPacket readPacket(ByteReader &in)
{
    if (!isBinaryPacket(in.take(4)))
        bad(QStringLiteral("it does not begin with the packet signature"));
    in.i32(); // version
    if (in.i32() != headerSize)
        bad(QStringLiteral("the header size is not %1").arg(headerSize));
    const int columnCount = in.u16();
    const quint32 storedRows = in.u32();
    in.u32(); // packet attributes
    const int firstRow = in.u16();
    if (columnCount == 0)
        bad(QStringLiteral("it has no columns"));
    QList<Column> columns;
    QSet<QString> seen;
    for (int i = 0; i < columnCount; ++i)
        columns.append(readColumn(in, seen));
    const QList<qint64> changeLog = readDataSetProperties(in);
    if (in.position() != firstRow)
        bad(QStringLiteral("the rows do not begin where the header says"));
    DataPacket packet;
    std::vector<RowTable::Column> table;
    for (const Column &column : columns) {
        packet.fields.append(column.def);
        table.push_back(RowTable::Column::of(column.def.type));
    }
    // Every row takes at least its status byte and null bits, so a lying row
    // count cannot make this reserve more than the packet could hold.
    const auto smallestRow = std::size_t(1 + (2 * columnCount + 7) / 8);
    const std::size_t rowRoom = std::min<std::size_t>(storedRows, std::size_t(in.size() - in.position()) / smallestRow);
    for (RowTable::Column &column : table)
        column.reserve(rowRoom);
    for (quint32 r = 0; r < storedRows; ++r)
        readRow(in, columns, table);
    if (!in.atEnd())
        bad(QStringLiteral("there are bytes after the last row"));

    packet.rows = RowTable::fromColumns(std::move(table), storedRows);
    if (!changeLog.isEmpty()) // else every stored row shows
        packet.rows.keepRows(datapacket::visibleRows(storedRows, changeLog));
    return packet;
}

} // namespace

DataPacket read(const QByteArray &bytes)
{
    ByteReader in(bytes);
    return readPacket(in);
}

DataPacket read(QIODevice &device, qint64 size)
{
    ByteReader in(device, size);
    return readPacket(in);
}

QByteArray write(const FieldDefs &fields, const RowTable &rows)
{
    ByteWriter meta;
    for (const FieldDef &def : fields)
        writeColumn(meta, def);
    meta.u16(0); // no dataset properties: the rows are written without a change log
    if (fields.size() > 0xffff || headerSize + meta.size() > 0xffff)
        throw DataSetError(QStringLiteral("Cannot write a data packet: too many columns"));

    ByteWriter out(expectedSize(fields, rows, meta.size()));
    out.append(magic, 4);
    out.u32(1);
    out.u32(headerSize);
    out.u16(quint16(fields.size()));
    out.u32(quint32(rows.size()));
    out.u32(packetAttributes);
    out.u16(quint16(headerSize + meta.size()));
    out.append(meta.at(0), meta.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        writeRow(out, fields, rows, r);
    return out.take();
}

} // namespace binarypacket
