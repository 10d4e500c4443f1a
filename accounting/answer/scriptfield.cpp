/*
 * Gives answer scripts one field of a dataset by its number. Each reader builds a Field on the
 * dataset and number at the moment it is called, so the values follow the dataset's current row.
 * Each reader also runs through guardedForScript, so a vanished dataset or a dataset error reaches
 * the script as an exception. The date readers rebuild their values in local time.
 */
#include "scriptfield.h"
#include "clientdataset.h"
#include "datasetexception.h"
#include "scriptguard.h"


ScriptField::ScriptField(ClientDataSet *dataSet, int index) : dataSet_(dataSet), index_(index) {}

template <typename Action>
auto ScriptField::guarded(Action action) const -> decltype(action())
{
    return guardedForScript(this, !dataSet_.isNull(), "The dataset of this field no longer exists", action);
}

QString ScriptField::fieldName() const
{
    return guarded([this] { return dataSet_->fields().at(index_).name; });
}

QString ScriptField::displayLabel() const
{
    return guarded([this] { return Field(dataSet_, index_).displayLabel(); });
}

QString ScriptField::asString() const
{
    return guarded([this] { return Field(dataSet_, index_).asString(); });
}

int ScriptField::asInteger() const
{
    return guarded([this] { return Field(dataSet_, index_).asInteger(); });
}

double ScriptField::asFloat() const
{
    return guarded([this] { return Field(dataSet_, index_).asFloat(); });
}

bool ScriptField::asBoolean() const
{
    return guarded([this] { return Field(dataSet_, index_).asBoolean(); });
}

QDateTime ScriptField::asDateTime() const
{
    return guarded(
        [this] {
            // A stored pure date becomes local midnight.
            const Field field(dataSet_, index_);
            const QVariant stored = field.value();
            if (stored.typeId() == QMetaType::QDate)
                return QDateTime(stored.toDate(), QTime(0, 0), Qt::LocalTime);
            const QDateTime dateTime = field.asDateTime();
            // An empty or unreadable value gives an invalid QDateTime, not an error.
            if (!dateTime.isValid())
                return QDateTime();
            // The date and clock reading are kept but relabelled as local time, so a value held in
            // another time spec keeps its wall-clock reading instead of being shifted.
            return QDateTime(dateTime.date(), dateTime.time(), Qt::LocalTime);
        });
}

bool ScriptField::isNull() const
{
    return guarded([this] { return Field(dataSet_, index_).isNull(); });
}

QVariant ScriptField::value() const
{
    return guarded(
        [this]() -> QVariant {
            const Field field(dataSet_, index_);
            const QVariant stored = field.value();
            // Dates go through asDateTime so that Value and AsDateTime give the same local date;
            // other types pass through as stored.
            if (stored.typeId() == QMetaType::QDate || stored.typeId() == QMetaType::QDateTime)
                return asDateTime();
            return stored;
        });
}
