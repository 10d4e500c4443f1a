#pragma once
#include "fielddef.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

class ClientDataSet;

// A field of a dataset's current row (or of the row being calculated), reached
// through ClientDataSet::fieldByName. A light handle: copy it freely while the
// dataset keeps its fields.
class Field
{
public:
    Field(ClientDataSet *dataSet, int index) : dataSet_(dataSet), index_(index) {}

    const FieldDef &def() const;
    QString name() const { return def().name; }
    // The column title: the declared label, else the name.
    QString displayLabel() const;
    FieldType dataType() const { return def().type; }
    int index() const { return index_; }

    QVariant value() const;
    // Converts to the field's type (text is cut to its width); throws
    // DataSetError when the dataset is not editing or the value does not fit.
    void setValue(const QVariant &value);
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(QVariant()); }

    // The field's own text of its value ("" for an empty value).
    QString asString() const;
    void setAsString(const QString &text) { setValue(text); }
    // Empty values read as 0, False or an invalid date.
    int asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QString displayText() const;

private:
    QVariant valueAs(FieldType type) const;

    ClientDataSet *dataSet_;
    int index_;
};
