/*
 * Turns a JSON description of a dataset packet into packet bytes. build parses the document and
 * takes the field definitions either from its "fields" array or from the same-named dataset
 * declared in the data module. It then creates an empty dataset with those fields, appends and
 * posts one record per "rows" entry, and saves the result as XML or binary. Every problem is
 * reported by throwing DataSetError with a message.
 */
#include "packetsource.h"

#include "clientdataset.h"
#include "datasetexception.h"
#include "tdm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace packetsource {

namespace {

FieldType typeNamed(const QString &name)
{
    // Only these seven names are accepted, compared exactly. Any other type name throws.
    static const QList<std::pair<const char *, FieldType>> types = {
        {"text", FieldType::Text},         {"integer", FieldType::Integer}, {"float", FieldType::Float},
        {"extended", FieldType::Extended}, {"boolean", FieldType::Boolean}, {"date", FieldType::Date},
        {"datetime", FieldType::DateTime},
    };
    for (const auto &[text, type] : types)
        if (name == QLatin1String(text))
            return type;
    throw DataSetError(QStringLiteral("unknown field type '%1'").arg(name));
}

FieldDefs fieldsOf(const QJsonObject &source)
{
    const QString name = source.value(QStringLiteral("dataset")).toString();
    // The presence of the "fields" member alone decides the source, even when its array is empty;
    // in that case the data module is never consulted.
    if (source.contains(QStringLiteral("fields"))) {
        FieldDefs fields;
        for (const QJsonValue &value : source.value(QStringLiteral("fields")).toArray()) {
            const QJsonObject field = value.toObject();
            FieldDef def = FieldDef::of(field.value(QStringLiteral("name")).toString(),
                                        typeNamed(field.value(QStringLiteral("type")).toString()),
                                        field.value(QStringLiteral("label")).toString());
            // A missing width gives text fields 20 and all other types 0. A width that is given is
            // used as is.
            def.size = field.value(QStringLiteral("width")).toInt(def.type == FieldType::Text ? 20 : 0);
            fields.append(def);
        }
        return fields;
    }
    // A data module is constructed only to read one dataset's declared fields. That dataset must
    // be a direct child named as "dataset", and it must declare at least one field.
    TDM dm;
    auto *declared = dm.findChild<ClientDataSet *>(name, Qt::FindDirectChildrenOnly);
    if (!declared)
        throw DataSetError(QStringLiteral("the data module has no dataset '%1'").arg(name));
    if (declared->fields().isEmpty())
        throw DataSetError(QStringLiteral("'%1' declares no fields: give \"fields\"").arg(name));
    return declared->fields();
}

} // namespace

QByteArray build(const QByteArray &json, bool xml)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject())
        throw DataSetError(QStringLiteral("not a JSON object: %1").arg(error.errorString()));
    const QJsonObject source = document.object();
    ClientDataSet packet(source.value(QStringLiteral("dataset")).toString());
    packet.setFieldDefs(fieldsOf(source));
    packet.createDataSet();
    // Rows are counted from 1, so an error message names the row the way a reader of the JSON
    // counts it.
    int number = 0;
    for (const QJsonValue &value : source.value(QStringLiteral("rows")).toArray()) {
        ++number;
        const QJsonObject row = value.toObject();
        packet.append();
        for (auto member = row.begin(); member != row.end(); ++member) {
            // Each member is checked before it is set, so one unknown member stops the whole build
            // and no bytes are returned.
            if (packet.findField(member.key()) < 0)
                throw DataSetError(QStringLiteral("row %1: no field '%2'").arg(number).arg(member.key()));
            // toVariant hands the field a string, double or bool QVariant, matching the JSON
            // value's kind.
            packet.fieldByName(member.key()).setValue(member.value().toVariant());
        }
        packet.post();
    }
    return packet.saveToBytes(xml ? PacketFormat::Xml : PacketFormat::Binary);
}

} // namespace packetsource
