/*
 * Field forwards each read and write to its dataset by column index and converts the stored value
 * on request through fieldvalue.
 */
#include "field.h"

#include "clientdataset.h"
#include "fieldvalue.h"

const FieldDef &Field::def() const
{
    return dataSet_->fields().at(index_);
}

QString Field::displayLabel() const
{
    return def().displayLabel.isEmpty() ? def().name : def().displayLabel;
}

QVariant Field::value() const
{
    return dataSet_->value(index_);
}

void Field::setValue(const QVariant &value)
{
    dataSet_->setValue(index_, value);
}

QString Field::asString() const
{
    return fieldvalue::toText(def(), value());
}

// A value already of the asked type is returned as stored. Anything else goes through coerce as if
// it were stored in a field of that type, so an empty value stays null and reads as 0, false or an
// invalid date, while text that does not convert throws DataSetError. Example: a Float 2.5 read by
// asInteger rounds to 3.
QVariant Field::valueAs(FieldType type) const
{
    const QVariant stored = value();
    if (def().type == type)
        return stored;
    return fieldvalue::coerce(FieldDef::of(name(), type), stored);
}

int Field::asInteger() const
{
    return valueAs(FieldType::Integer).toInt();
}

double Field::asFloat() const
{
    return valueAs(FieldType::Float).toDouble();
}

bool Field::asBoolean() const
{
    return valueAs(FieldType::Boolean).toBool();
}

QDate Field::asDate() const
{
    return valueAs(FieldType::Date).toDate();
}

QDateTime Field::asDateTime() const
{
    return valueAs(FieldType::DateTime).toDateTime();
}

QString Field::displayText() const
{
    return fieldvalue::displayText(def(), value());
}
