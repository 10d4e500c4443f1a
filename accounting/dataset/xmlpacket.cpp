/*
 * Reads and writes data packets as XML: a DATAPACKET root holding METADATA and ROWDATA. METADATA
 * has FIELDS, with one FIELD per column, and PARAMS with a CHANGE_LOG; ROWDATA has one ROW element
 * per row, with each field as an attribute. Reader walks the document once with QXmlStreamReader,
 * collects the field definitions and parses each row's attributes into a typed RowTable. finish
 * keeps only the rows datapacket::visibleRows marks for the change log. write emits the same
 * layout with an empty PARAMS. Every read failure throws DataSetError, and names taken from the
 * bytes pass through messagetext::shown before reaching a message.
 */
#include "xmlpacket.h"

#include "datasetexception.h"
#include "fieldvalue.h"
#include "messagetext.h"

#include <QDateTime>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace xmlpacket {
namespace {

// Dates are eight digits of year, month and day. Date-times add a T, the time and three
// millisecond digits with no separator.
const QString dateFormat = QStringLiteral("yyyyMMdd");
const QString dateTimeFormat = QStringLiteral("yyyyMMdd'T'hh:mm:sszzz");

// Every read error goes through here, so all carry the same prefix.
[[noreturn]] void bad(const QString &what)
{
    throw DataSetError(QStringLiteral("Bad data packet: ") + what);
}

struct TypeName {
    FieldType type;
    const char *name;
};

// The first name of a type is the one written.
constexpr TypeName typeNames[] = {
    {FieldType::Text, "string"},    {FieldType::Text, "string.uni"}, {FieldType::Integer, "i4"},
    {FieldType::Float, "r8"},       {FieldType::Extended, "r10"},    {FieldType::Boolean, "boolean"},
    {FieldType::Date, "date"},      {FieldType::DateTime, "dateTime"},
};

// Returns the name of the type's first entry; a type with no entry gives an empty name.
QString typeName(FieldType type)
{
    for (const TypeName &t : typeNames) {
        if (t.type == type)
            return QLatin1String(t.name);
    }
    return {};
}

class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : xml_(bytes) {}

    DataPacket read()
    {
        // nextElement skips the prolog, comments and processing instructions, so the first element
        // found must be the root.
        if (!nextElement() || xml_.name() != QLatin1String("DATAPACKET"))
            fail(QStringLiteral("the root element is not DATAPACKET"));
        bool haveFields = false;
        // Unknown children are skipped whole. ROWDATA needs the fields read before it to know how
        // to parse its attributes.
        while (nextChild()) {
            if (xml_.name() == QLatin1String("METADATA")) {
                readMetadata();
                haveFields = true;
            } else if (xml_.name() == QLatin1String("ROWDATA")) {
                if (!haveFields)
                    fail(QStringLiteral("ROWDATA comes before the field list"));
                readRows();
            } else {
                xml_.skipCurrentElement();
            }
        }
        // Reads to the end of the document, so malformed XML after the root's children still fails
        // the read.
        while (!xml_.atEnd())
            xml_.readNext();
        if (xml_.hasError())
            fail(xml_.errorString());
        if (!haveFields)
            fail(QStringLiteral("it has no METADATA"));
        return finish();
    }

private:
    [[noreturn]] void fail(const QString &what)
    {
        // Adds the reader's current line so the spot can be found in the file.
        bad(QStringLiteral("%1 (XML line %2)").arg(what).arg(xml_.lineNumber()));
    }

    bool nextElement()
    {
        while (!xml_.atEnd()) {
            if (xml_.readNext() == QXmlStreamReader::StartElement)
                return true;
        }
        if (xml_.hasError())
            fail(xml_.errorString());
        return false;
    }

    bool nextChild()
    {
        // Returns false at the current element's end tag, which it consumes. An XML error also
        // gives false, so it is told apart here.
        const bool found = xml_.readNextStartElement();
        if (!found && xml_.hasError())
            fail(xml_.errorString());
        return found;
    }

    void readMetadata()
    {
        while (nextChild()) {
            if (xml_.name() == QLatin1String("FIELDS"))
                readFields();
            else if (xml_.name() == QLatin1String("PARAMS"))
                readParams();
            else
                xml_.skipCurrentElement();
        }
        // A METADATA without any FIELD is rejected, as rows could not be read against it.
        if (packet_.fields.isEmpty())
            fail(QStringLiteral("it has no fields"));
    }

    void readFields()
    {
        QSet<QString> seen;
        while (nextChild()) {
            if (xml_.name() != QLatin1String("FIELD"))
                fail(QStringLiteral("unexpected element %1 among the fields").arg(messagetext::shown(xml_.name().toString())));
            FieldDef def = readField();
            // Names are compared in lower case, so FDATE and fdate count as the same field.
            if (seen.contains(def.name.toLower()))
                fail(QStringLiteral("the field '%1' appears twice").arg(messagetext::shown(def.name)));
            seen.insert(def.name.toLower());
            packet_.fields.append(def);
        }
    }

    FieldDef readField()
    {
        const QXmlStreamAttributes attrs = xml_.attributes();
        FieldDef def;
        def.name = attrs.value(QLatin1String("attrname")).toString();
        if (def.name.isEmpty())
            fail(QStringLiteral("a field has no attrname"));
        const QString type = attrs.value(QLatin1String("fieldtype")).toString();
        bool known = false;
        // Entries have distinct names, so at most one matches; string and string.uni both give
        // Text.
        for (const TypeName &t : typeNames) {
            if (type == QLatin1String(t.name)) {
                def.type = t.type;
                known = true;
            }
        }
        if (!known)
            fail(QStringLiteral("the field '%1' has the unsupported type '%2'").arg(messagetext::shown(def.name), messagetext::shown(type)));
        if (def.type == FieldType::Text) {
            bool ok = true;
            const QStringView width = attrs.value(QLatin1String("WIDTH"));
            // A missing or empty WIDTH gives 20; a given one must be a whole number from 1 to
            // 65535.
            def.size = width.isEmpty() ? 20 : width.toInt(&ok);
            if (!ok || def.size <= 0 || def.size > 0xffff)
                fail(QStringLiteral("the field '%1' has an unreadable WIDTH").arg(messagetext::shown(def.name)));
        }
        // A FIELD must be empty. When it is, this call also consumes its end tag and leaves the
        // reader after the field.
        if (nextChild())
            fail(QStringLiteral("the field '%1' holds nested data, which is not supported").arg(messagetext::shown(def.name)));
        return def;
    }

    void readParams()
    {
        const QStringView log = xml_.attributes().value(QLatin1String("CHANGE_LOG"));
        // CHANGE_LOG is a space-separated list of 64-bit integers, and repeated spaces are
        // skipped. Entries from every PARAMS element are appended in order.
        for (const QStringView item : log.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            changeLog_.append(item.toLongLong(&ok));
            if (!ok)
                fail(QStringLiteral("the change log holds '%1'").arg(messagetext::shown(item.toString())));
        }
        // Skips any children and leaves the reader after PARAMS.
        xml_.skipCurrentElement();
    }

    void readRows()
    {
        // The table is made from the fields while it has no rows, so its columns take the field
        // types.
        if (stored_.empty())
            stored_ = RowTable(packet_.fields);
        while (nextChild()) {
            if (xml_.name() != QLatin1String("ROW"))
                fail(QStringLiteral("unexpected element %1 among the rows").arg(messagetext::shown(xml_.name().toString())));
            QVariantList row;
            const QXmlStreamAttributes attrs = xml_.attributes();
            // Attributes are looked up by exact field name, and an attribute for no field is
            // ignored. A field with no attribute gives an invalid variant, stored as an absent
            // value.
            for (const FieldDef &def : std::as_const(packet_.fields)) {
                if (!attrs.hasAttribute(def.name))
                    row.append(QVariant());
                else
                    row.append(parseValue(def, attrs.value(def.name).toString()));
            }
            stored_.push_back(row);
            // Child elements of a ROW are skipped.
            xml_.skipCurrentElement();
        }
    }

    QVariant parseValue(const FieldDef &def, const QString &text)
    {
        bool ok = true;
        QVariant result;
        switch (def.type) {
        case FieldType::Text:
            return fieldvalue::coerce(def, text);
        case FieldType::Integer:
            // The whole text must be an integer within int range; toInt reports anything else
            // through ok.
            result = text.toInt(&ok);
            break;
        case FieldType::Float:
        case FieldType::Extended:
            result = text.toDouble(&ok);
            break;
        case FieldType::Boolean:
            // Only TRUE or FALSE, in any letter case, are accepted.
            ok = text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
                 || text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
            result = text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
            break;
        case FieldType::Date:
            // fromString gives an invalid date for text that does not match the format or names no
            // real day.
            result = QDate::fromString(text, dateFormat);
            ok = result.toDate().isValid();
            break;
        case FieldType::DateTime:
            result = parseDateTime(text);
            ok = result.toDateTime().isValid();
            break;
        }
        if (!ok)
            fail(QStringLiteral("the value '%1' of field '%2' is not a valid %3")
                     .arg(messagetext::shown(text), messagetext::shown(def.name), describeFieldType(def)));
        return result;
    }

    static QDateTime parseDateTime(const QString &text)
    {
        // Tries the form with milliseconds first, then the form without, so both read.
        QDateTime dt = QDateTime::fromString(text, dateTimeFormat);
        if (!dt.isValid())
            dt = QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'hh:mm:ss"));
        if (!dt.isValid())
            return {};
        // The date and time read are taken as UTC, not converted from local time.
        return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }

    DataPacket finish()
    {
        // Drops the rows the change log hides, by the flags visibleRows gives for the row count
        // and the log, before the table moves into the packet.
        stored_.keepRows(datapacket::visibleRows(stored_.size(), changeLog_));
        packet_.rows = std::move(stored_);
        return std::move(packet_);
    }

    QXmlStreamReader xml_;
    DataPacket packet_;
    RowTable stored_;
    QList<qint64> changeLog_;
};

QString valueText(const FieldDef &def, const QVariant &value)
{
    switch (def.type) {
    case FieldType::Boolean:
        // Writes the same TRUE and FALSE the reader accepts. Dates and date-times use the read
        // formats, and date-times always carry milliseconds.
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Date:
        return value.toDate().toString(dateFormat);
    case FieldType::DateTime:
        return value.toDateTime().toString(dateTimeFormat);
    default:
        return fieldvalue::toText(def, value);
    }
}

} // namespace

DataPacket read(const QByteArray &bytes)
{
    return Reader(bytes).read();
}

QByteArray write(const FieldDefs &fields, const RowTable &rows)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (const FieldDef &def : fields) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), def.name);
        // A type with no table entry is written with an empty fieldtype, which matches no name
        // when read.
        xml.writeAttribute(QStringLiteral("fieldtype"), typeName(def.type));
        if (def.type == FieldType::Text)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(def.size));
    }
    xml.writeEndElement(); // FIELDS
    // PARAMS is written without CHANGE_LOG, so reading this packet back gives an empty change log.
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (qsizetype c = 0; c < fields.size(); ++c) {
            // Column c is read by the field's position; a column the table lacks gives a null
            // value and is left out.
            const QVariant value = rows.at(r, int(c));
            // Null values get no attribute, which the reader turns back into absent values.
            if (!value.isNull())
                xml.writeAttribute(fields[c].name, valueText(fields[c], value));
        }
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    xml.writeEndDocument();
    return bytes;
}

} // namespace xmlpacket
