/*
 * Keeps every row in rows_ in stored order, and in view_ the stored indexes that pass the filter,
 * sorted by the index fields; current_ is a position in view_. Edits and inserts collect in
 * buffer_ and reach rows_ only at post, after the calculated fields are filled by the calc handler
 * while state_ is CalcFields and calcRow_ points at the row. Most changes to rows, filter or order
 * go through rebuildView, which emits contentChanged and sets the cursor again with moveTo.
 * Loading binds a packet's columns to the declared fields and changes nothing until calculation
 * and filter binding have succeeded. Saving writes a temporary file beside the target and renames
 * it into place.
 */
#include "clientdataset.h"

#include "datasetexception.h"
#include "fieldvalue.h"
#include "filterexpression.h"

#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Restores the dataset state after a calculation, even when the handler throws.
class CalcScope
{
public:
    // Points the dataset's calcRow_ at row for the scope's lifetime; the destructor puts back the
    // previous pointer, so a handler that throws still leaves calcRow_ as it found it.
    CalcScope(QVariantList *&slot, QVariantList &row) : slot_(slot), saved_(slot) { slot_ = &row; }
    ~CalcScope() { slot_ = saved_; }
    // Copying is deleted because two scopes holding one slot would each restore it.
    CalcScope(const CalcScope &) = delete;
    CalcScope &operator=(const CalcScope &) = delete;

private:
    // A reference to the dataset's own member, not a copy of its value.
    QVariantList *&slot_;
    QVariantList *saved_;
};

// Splits on ';', trims each name and drops the blank ones, so "a; ;b;" gives "a" and "b".
QStringList splitNames(const QString &names)
{
    QStringList result;
    for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            result.append(name.trimmed());
    }
    return result;
}

} // namespace

ClientDataSet::ClientDataSet(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

ClientDataSet::~ClientDataSet() = default;

// Every error of this class carries the dataset's object name as a prefix.
void ClientDataSet::fail(const QString &message) const
{
    throw DataSetError(objectName() + QStringLiteral(": ") + message);
}

void ClientDataSet::checkActive() const
{
    if (!active())
        fail(QStringLiteral("数据表未打开，不能进行此操作。"));
}

// Leaves edit or insert by posting, as navigation does in the framework.
void ClientDataSet::checkBrowseMode()
{
    checkActive();
    // If post throws, the exception propagates and the navigation that called this never happens.
    if (state_ == State::Edit || state_ == State::Insert)
        post();
}

// Both copies are set, so fields() reports the new declaration at once, before any open.
void ClientDataSet::setFieldDefs(const FieldDefs &declared)
{
    if (active())
        fail(QStringLiteral("Cannot change the fields of an open dataset"));
    declared_ = declared;
    fields_ = declared;
}

// The name is matched without regard to case, and the first match wins.
int ClientDataSet::findField(const QString &name) const
{
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

Field ClientDataSet::fieldByName(const QString &name)
{
    const int index = findField(name);
    if (index < 0)
        fail(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, index);
}

void ClientDataSet::createDataSet()
{
    if (declared_.isEmpty())
        fail(QStringLiteral("Cannot create a dataset without declared fields"));
    // The filter is bound on a throwaway expression first, so a filter that does not fit the
    // declared fields throws before anything changes.
    if (filterExpr_) {
        try {
            FilterExpression(filterText_).bind(declared_);
        } catch (const DataSetError &e) {
            fail(e.message());
        }
    }
    fields_ = declared_;
    rows_ = RowTable(fields_);
    buffer_.clear();
    state_ = State::Browse;
    // The real expression is bound here, after fields_ holds the declared fields.
    requireFilterBound();
    // The view is empty, so moveTo leaves current_ at -1.
    current_ = -1;
    rebuildView(-1);
    bof_ = eof_ = true;
}

void ClientDataSet::emptyDataSet()
{
    // Keeps the fields in effect; a pending edit or insert is dropped without posting.
    checkActive();
    state_ = State::Browse;
    rows_ = RowTable(fields_);
    rebuildView(-1);
}

void ClientDataSet::close()
{
    if (!active())
        return;
    state_ = State::Inactive;
    rows_ = RowTable();
    view_.clear();
    buffer_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    // With no declared fields, the last packet's fields stay in effect after closing.
    if (!declared_.isEmpty())
        fields_ = declared_;
    emit contentChanged();
    emit currentChanged();
}

int ClientDataSet::recordCount() const
{
    checkActive();
    return int(view_.size());
}

int ClientDataSet::recNo() const
{
    // current_ is -1 on an empty view, so an open, empty dataset also reports 0.
    return active() ? current_ + 1 : 0;
}

bool ClientDataSet::isEmpty() const
{
    return !active() || view_.empty();
}

void ClientDataSet::moveTo(int position)
{
    // Clamps into the shown rows: with 3 rows, 5 gives 2 and -4 gives 0; an empty view gives -1.
    // currentChanged is emitted even when the position does not change.
    current_ = view_.empty() ? -1 : std::clamp(position, 0, int(view_.size()) - 1);
    emit currentChanged();
}

void ClientDataSet::first()
{
    checkBrowseMode();
    moveTo(0);
    bof_ = true;
    eof_ = view_.empty();
}

void ClientDataSet::last()
{
    checkBrowseMode();
    moveTo(int(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

void ClientDataSet::next()
{
    checkBrowseMode();
    // On the last row the cursor stays and only eof is set; bof keeps its value.
    if (current_ + 1 < int(view_.size())) {
        moveTo(current_ + 1);
        bof_ = eof_ = false;
    } else {
        eof_ = true;
    }
}

void ClientDataSet::prior()
{
    checkBrowseMode();
    if (current_ > 0) {
        moveTo(current_ - 1);
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

void ClientDataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    // Out-of-range numbers clamp to the first or last row instead of failing.
    moveTo(recNo - 1);
    bof_ = eof_ = view_.empty();
}

bool ClientDataSet::keyMatches(int storedRow, const std::vector<int> &keys, const QVariantList &values,
                               int options) const
{
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const FieldDef &def = fields_[keys[k]];
        const QVariant have = rows_.at(std::size_t(storedRow), keys[k]);
        const QVariant &want = values[qsizetype(k)];
        // A non-text key is compared in the field's own type after coercing the wanted value,
        // which throws DataSetError when it cannot be converted.
        if (def.type != FieldType::Text) {
            if (fieldvalue::compare(def, have, fieldvalue::coerce(def, want)) != 0)
                return false;
            continue;
        }
        const Qt::CaseSensitivity cs = options & CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString text = have.toString();
        // A null wanted value becomes empty text, which matches only empty text, or every row
        // under PartialKey.
        const QString key = want.isNull() ? QString() : fieldvalue::toText(FieldDef::of({}, FieldType::Text), want);
        // options is a bitmask of LocateOption: with PartialKey|CaseInsensitive, "ab" matches
        // "ABC".
        const bool match = options & PartialKey ? text.startsWith(key, cs) : text.compare(key, cs) == 0;
        if (!match)
            return false;
    }
    return true;
}

bool ClientDataSet::locate(const QString &keyFields, const QVariantList &values, int options)
{
    checkBrowseMode();
    std::vector<int> keys;
    // An unknown key name throws here, through fieldByName.
    for (const QString &name : splitNames(keyFields))
        keys.push_back(fieldByName(name).index());
    if (keys.empty() || keys.size() != std::size_t(values.size()))
        fail(QStringLiteral("Locate needs one value for each key field"));
    // Rows are searched in shown order, so the first match follows the index order and skips rows
    // the filter hides.
    for (std::size_t i = 0; i < view_.size(); ++i) {
        if (keyMatches(view_[i], keys, values, options)) {
            moveTo(int(i));
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

void ClientDataSet::startInsert(std::size_t storedPosition)
{
    // Remembered so that cancel can return the cursor to this row.
    currentBeforeInsert_ = current_;
    // The new row starts with every field null; only post stores it in rows_.
    buffer_ = QVariantList(fields_.size());
    editStored_ = storedPosition;
    state_ = State::Insert;
    emit currentChanged();
    // The handler runs in Insert state, so its setValue calls fill buffer_.
    if (afterInsert_)
        afterInsert_(*this);
}

void ClientDataSet::append()
{
    checkBrowseMode();
    startInsert(rows_.size());
}

void ClientDataSet::insert()
{
    checkBrowseMode();
    // The new row takes the stored position of the current row. Under a filter or an index order,
    // its shown position is settled at post by rebuildView.
    startInsert(view_.empty() ? rows_.size() : std::size_t(view_[std::size_t(current_)]));
}

void ClientDataSet::edit()
{
    checkActive();
    // Calling edit while already editing or inserting does nothing and keeps the buffered values.
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (view_.empty()) {
        append();
        return;
    }
    editStored_ = std::size_t(view_[std::size_t(current_)]);
    // The buffer is a separate list; rows_ keeps the old values until post.
    buffer_ = rows_.row(editStored_);
    state_ = State::Edit;
}

void ClientDataSet::post()
{
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert)
        fail(QStringLiteral("数据表不在编辑或新增状态。"));
    QVariantList row = buffer_;
    // The calculation runs on a copy before rows_ changes. A throwing handler leaves the rows, the
    // buffer and the Edit or Insert state as they were.
    calculate(row);
    const bool inserted = state_ == State::Insert;
    if (inserted)
        rows_.insertRow(editStored_, row);
    else
        rows_.setRow(editStored_, row);
    state_ = State::Browse;
    buffer_.clear();
    if (showsStoredOrder()) {
        // Every row shows in stored order, so the shown rows are 0..n-1 and
        // the posted row stays where it was stored: no need to walk them all,
        // which made filling a large dataset row by row quadratic.
        if (inserted)
            view_.push_back(int(view_.size()));
        emit contentChanged();
        // In stored order, the shown position equals the stored index: appending to 3 rows pushes
        // 3 onto view_ and moves to position 3.
        moveTo(int(editStored_));
    } else {
        // The posted row stays current if it still shows; otherwise the cursor keeps its position.
        rebuildView(std::ptrdiff_t(editStored_));
    }
    bof_ = eof_ = view_.empty();
}

bool ClientDataSet::showsStoredOrder() const
{
    // Index names that no field matches are ignored, so an index made only of unknown names still
    // counts as stored order.
    return (!filtered_ || !filterExpr_) && indexFields().empty();
}

void ClientDataSet::cancel()
{
    // Nothing was stored for an insert, so only the cursor goes back to where it was before the
    // insert.
    if (state_ == State::Insert) {
        state_ = State::Browse;
        buffer_.clear();
        moveTo(currentBeforeInsert_);
        emit contentChanged();
    } else if (state_ == State::Edit) {
        state_ = State::Browse;
        buffer_.clear();
        // contentChanged is emitted because value() now reads the stored row instead of the
        // buffer. In Browse state cancel does nothing and emits nothing.
        emit contentChanged();
    }
}

void ClientDataSet::deleteRecord()
{
    checkActive();
    // Deleting during an insert only cancels it, since the row was never stored.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (view_.empty())
        fail(QStringLiteral("数据表中没有数据，不能进行此操作。"));
    state_ = State::Browse;
    buffer_.clear();
    const int position = current_;
    rows_.eraseRow(std::size_t(view_[std::size_t(current_)]));
    rebuildView(-1);
    // Keeps the same position, clamped: deleting the last of 3 rows at position 2 leaves the
    // cursor at 1.
    moveTo(position);
    bof_ = eof_ = view_.empty();
}

void ClientDataSet::appendRecord(const QVariantList &values)
{
    append();
    // Values beyond the field count are ignored. Fields without a value keep what the buffer
    // holds, which is null unless afterInsert set them.
    for (qsizetype i = 0; i < values.size() && i < fields_.size(); ++i)
        setValue(int(i), values[i]);
    post();
}

void ClientDataSet::requireFilterBound()
{
    // Cleared first, so a bind that throws leaves the filter unbound, and passesFilter then hides
    // every row while filtering is on.
    filterBound_ = false;
    if (!filterExpr_ || !active())
        return;
    filterExpr_->bind(fields_);
    filterBound_ = true;
}

void ClientDataSet::setFilter(const QString &text)
{
    if (active())
        checkBrowseMode();
    std::unique_ptr<FilterExpression> parsed;
    // Blank text removes the filter expression.
    if (!text.trimmed().isEmpty()) {
        try {
            // The new text is parsed, and bound while open, before any member changes, so bad text
            // throws with the old filter in place. While closed, the text is only parsed; binding
            // happens at open.
            parsed = std::make_unique<FilterExpression>(text);
            if (active())
                parsed->bind(fields_);
        } catch (const DataSetError &e) {
            fail(e.message());
        }
    }
    filterText_ = text;
    filterExpr_ = std::move(parsed);
    filterBound_ = filterExpr_ && active();
    if (active())
        rebuildView(current_ >= 0 ? view_[std::size_t(current_)] : -1);
}

void ClientDataSet::setFiltered(bool on)
{
    if (active())
        checkBrowseMode();
    filtered_ = on;
    if (active())
        rebuildView(current_ >= 0 ? view_[std::size_t(current_)] : -1);
}

void ClientDataSet::setIndexFieldNames(const QString &names)
{
    if (active()) {
        checkBrowseMode();
        // While open, every index name must exist; while closed, unknown names are stored and
        // later ignored by indexFields.
        for (const QString &name : splitNames(names))
            fieldByName(name);
    }
    indexFieldNames_ = names;
    if (active())
        rebuildView(current_ >= 0 ? view_[std::size_t(current_)] : -1);
}

bool ClientDataSet::passesFilter(std::size_t stored) const
{
    if (!filtered_ || !filterExpr_)
        return true;
    // An active filter that is not bound shows no row at all.
    return filterBound_ && filterExpr_->matches(rows_, stored);
}

std::vector<int> ClientDataSet::indexFields() const
{
    std::vector<int> result;
    for (const QString &name : splitNames(indexFieldNames_)) {
        const int index = findField(name);
        if (index >= 0)
            result.push_back(index);
    }
    return result;
}

// Recomputes the shown rows; keeps the stored row keepStored current when it
// still shows, else the same position.
void ClientDataSet::rebuildView(std::ptrdiff_t keepStored)
{
    view_.clear();
    view_.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (passesFilter(i))
            view_.push_back(int(i));
    }
    const std::vector<int> keys = indexFields();
    if (!keys.empty()) {
        // A stable sort keeps stored order among equal keys. With stored values a = 2, 1, 2, the
        // view becomes stored rows 1, 0, 2.
        std::stable_sort(view_.begin(), view_.end(), [this, &keys](int a, int b) {
            for (int k : keys) {
                const int order = fieldvalue::compare(fields_[k], rows_.at(std::size_t(a), k), rows_.at(std::size_t(b), k));
                if (order != 0)
                    return order < 0;
            }
            return false;
        });
    }
    int position = current_;
    // Only a row to keep is looked for: after a load there is none, and a
    // search would walk every shown row for nothing.
    const auto found = keepStored >= 0 ? std::find(view_.begin(), view_.end(), int(keepStored)) : view_.end();
    if (found != view_.end())
        position = int(found - view_.begin());
    emit contentChanged();
    // A position of -1 becomes 0, and moveTo clamps it into the rebuilt view, or to -1 when the
    // view is empty.
    moveTo(position < 0 ? 0 : position);
}

void ClientDataSet::calculate(QVariantList &row)
{
    // Without a handler the row is left as it is, including any values in calculated fields.
    if (!onCalcFields_)
        return;
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        if (fields_[i].calculated)
            row[i] = QVariant();
    }
    const State before = state_;
    state_ = State::CalcFields;
    try {
        CalcScope scope(calcRow_, row);
        onCalcFields_(*this);
    } catch (...) {
        state_ = before;
        throw;
    }
    state_ = before;
}

std::unique_ptr<ClientDataSet> ClientDataSet::contentCopy(QObject *parent) const
{
    auto copy = std::make_unique<ClientDataSet>(objectName(), parent);
    copy->declared_ = declared_;
    copy->fields_ = fields_;
    copy->indexFieldNames_ = indexFieldNames_;
    // The copy gets neither the filter nor the after-insert handler, so all its stored rows show.
    copy->onCalcFields_ = onCalcFields_;
    if (!active())
        return copy;
    copy->rows_ = rows_;
    copy->state_ = State::Browse;
    QVariantList pending = buffer_;
    if (state_ == State::Edit) {
        // The copy is in Browse state, so the pending values are calculated as the copy's own.
        copy->calculate(pending);
        copy->rows_.setRow(editStored_, pending);
    } else if (state_ == State::Insert && !holdsNothing(pending)) {
        copy->calculate(pending);
        copy->rows_.insertRow(editStored_, pending);
    }
    copy->rebuildView(-1);
    copy->bof_ = true;
    copy->eof_ = copy->view_.empty();
    return copy;
}

// A row that was started but given no value: nothing the learner could see.
bool ClientDataSet::holdsNothing(const QVariantList &row) const
{
    for (qsizetype i = 0; i < row.size() && i < fields_.size(); ++i) {
        // Calculated fields are ignored. Any non-null value with non-empty text counts, so 0 (text
        // "0") holds something, but empty text does not.
        if (!fields_[i].calculated && !row[i].isNull() && !row[i].toString().isEmpty())
            return false;
    }
    return true;
}

QVariant ClientDataSet::value(int field) const
{
    if (field < 0 || field >= fields_.size())
        fail(QStringLiteral("There is no field number %1").arg(field));
    switch (state_) {
    case State::Inactive:
        return {};
    case State::CalcFields:
        // During a calculation, reads come from the row being calculated, not from the cursor.
        return calcRow_->value(field);
    case State::Edit:
    case State::Insert:
        // QList::value gives a null QVariant when the buffer is shorter than the field index.
        return buffer_.value(field);
    case State::Browse:
        break;
    }
    return current_ < 0 ? QVariant() : rows_.at(std::size_t(view_[std::size_t(current_)]), field);
}

void ClientDataSet::setValue(int field, const QVariant &value)
{
    checkActive();
    if (field < 0 || field >= fields_.size())
        fail(QStringLiteral("There is no field number %1").arg(field));
    const FieldDef &def = fields_[field];
    QVariant stored;
    try {
        // The value is converted to the field's type before the state check, so a bad value
        // reports its conversion error even in Browse state.
        stored = fieldvalue::coerce(def, value);
    } catch (const DataSetError &e) {
        fail(QStringLiteral("Field '%1': %2").arg(def.name, e.message()));
    }
    if (state_ == State::CalcFields) {
        // While fields are calculated, only calculated fields may be written, and only into the
        // row being calculated.
        if (!def.calculated)
            fail(QStringLiteral("Field '%1' cannot be modified while fields are calculated").arg(def.name));
        (*calcRow_)[field] = stored;
        return;
    }
    if (state_ != State::Edit && state_ != State::Insert)
        fail(QStringLiteral("数据表不在编辑或新增状态。"));
    buffer_[field] = stored;
}

QVariant ClientDataSet::valueAt(int row, int field) const
{
    // Out-of-range or closed access gives null rather than throwing.
    if (!active() || row < 0 || row >= int(view_.size()) || field < 0 || field >= fields_.size())
        return {};
    // Only an edited current row shows its buffered values; a row being inserted is not among the
    // shown rows.
    if (row == current_ && state_ == State::Edit)
        return buffer_.value(field);
    return rows_.at(std::size_t(view_[std::size_t(row)]), field);
}

// The packet's rows in the dataset's field order, one column per field. The
// rows are taken over, not copied: a packet read from a file is dropped right
// after, and when its columns are the declared fields in order (the usual
// case) the whole table moves.
RowTable ClientDataSet::bindPacket(DataPacket &&packet, FieldDefs &fields) const
{
    // With no declaration, the packet's own fields are adopted as they are.
    if (declared_.isEmpty()) {
        fields = packet.fields;
        RowTable rows = std::move(packet.rows);
        rows.setColumnCount(int(fields.size()));
        return rows;
    }
    fields = declared_;
    std::vector<int> source;
    bool inOrder = packet.fields.size() == declared_.size();
    for (const FieldDef &def : declared_) {
        int found = -1;
        // If the packet repeats a name, the last matching column wins.
        for (qsizetype j = 0; j < packet.fields.size(); ++j) {
            if (packet.fields[j].name.compare(def.name, Qt::CaseInsensitive) == 0)
                found = int(j);
        }
        // A calculated field may be missing from the packet; its source is then -1.
        if (found < 0 && !def.calculated)
            fail(QStringLiteral("Field '%1' not found in the data packet").arg(def.name));
        if (found >= 0) {
            const FieldDef &have = packet.fields[found];
            // Types must be equal, and text fields must also have the same size.
            if (have.type != def.type || (def.type == FieldType::Text && have.size != def.size))
                fail(QStringLiteral("Field '%1' does not match the data packet: declared %2, the packet has %3")
                         .arg(def.name, describeFieldType(def), describeFieldType(have)));
        }
        // The table is moved only when each declared field is the packet column with the same
        // index and the counts agree: packet (a, b) for declared (a, b) moves, while (b, a) is
        // copied.
        inOrder = inOrder && found == int(source.size());
        source.push_back(found);
    }
    if (!inOrder) // columns copied: two fields may name one column
        return packet.rows.selectColumns(source, declared_);
    RowTable rows = std::move(packet.rows);
    rows.setColumnCount(int(declared_.size()));
    return rows;
}

void ClientDataSet::loadFromPacket(const DataPacket &packet)
{
    takePacket(DataPacket(packet));
}

void ClientDataSet::takePacket(DataPacket &&packet)
{
    FieldDefs fields;
    RowTable rows = bindPacket(std::move(packet), fields);
    // Calculate and bind the filter against the new fields before anything of
    // the dataset changes, so that a failure leaves it as it was.
    std::swap(fields, fields_);
    const State before = state_;
    try {
        for (std::size_t r = 0; onCalcFields_ && r < rows.size(); ++r) {
            // Each row is calculated on a copy and written back.
            QVariantList row = rows.row(r);
            calculate(row);
            rows.setRow(r, row);
        }
        if (filterExpr_)
            FilterExpression(filterText_).bind(fields_);
    } catch (const DataSetError &e) {
        std::swap(fields, fields_);
        state_ = before;
        fail(e.message());
    } catch (...) {
        std::swap(fields, fields_);
        state_ = before;
        throw;
    }
    // Nothing below can fail on the packet's content, so this is where the load commits.
    rows_ = std::move(rows);
    buffer_.clear();
    state_ = State::Browse;
    requireFilterBound();
    current_ = -1;
    rebuildView(-1);
    bof_ = true;
    eof_ = view_.empty();
}

void ClientDataSet::loadFromBytes(const QByteArray &bytes)
{
    DataPacket packet;
    try {
        packet = datapacket::read(bytes);
    } catch (const DataSetError &e) {
        // Parse errors are thrown again with the dataset's name as a prefix.
        fail(e.message());
    }
    takePacket(std::move(packet));
}

void ClientDataSet::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("无法打开文件“%1”：%2").arg(path, file.errorString()));
    DataPacket packet;
    QString problem;
    try {
        packet = datapacket::read(file);
    } catch (const DataSetError &e) {
        problem = e.message();
    }
    // A failed read comes first: what was read of the file says nothing.
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("无法读取文件“%1”：%2").arg(path, file.errorString()));
    // Packet and binding errors get the file path appended, including those that fail throws
    // inside this try.
    try {
        if (!problem.isEmpty())
            fail(problem);
        takePacket(std::move(packet));
    } catch (const DataSetError &e) {
        throw DataSetError(e.message() + QStringLiteral(" (file \"%1\")").arg(path));
    }
}

QByteArray ClientDataSet::saveToBytes(PacketFormat format)
{
    // A pending edit or insert is posted first, so it is saved too.
    checkBrowseMode();
    try {
        return datapacket::write(fields_, rows_, format);
    } catch (const DataSetError &e) {
        fail(e.message());
    }
}

void ClientDataSet::saveToFile(const QString &path, PacketFormat format)
{
    const QByteArray bytes = saveToBytes(format);
    const QByteArray name = QFile::encodeName(path);
    // A link in the file's place was put there by someone else: writing
    // through it would replace whatever file it points to.
    struct stat existing;
    if (::lstat(name.constData(), &existing) == 0 && S_ISLNK(existing.st_mode))
        fail(QStringLiteral("无法创建文件“%1”：该位置是一个符号链接，不能写入。").arg(path));
    // Written whole beside it, then put in its place: the rename replaces
    // whatever is there and never follows a link.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        fail(QStringLiteral("无法创建文件“%1”：%2").arg(path, file.errorString()));
    // The permissions are set to read-write for the owner and read-only for everyone else.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    // A short write or a failed flush stops here; the temporary file is removed when it goes out
    // of scope.
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail(QStringLiteral("无法创建文件“%1”：%2").arg(path, file.errorString()));
    // The data is synced to disk before the name points at it; errno comes from whichever call
    // failed.
    if (::fsync(file.handle()) != 0 || ::rename(QFile::encodeName(file.fileName()).constData(), name.constData()) != 0)
        fail(QStringLiteral("无法创建文件“%1”：%2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // After the rename the temporary name no longer exists, so auto-removal is turned off.
    file.setAutoRemove(false);
}
