#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>

class ClientDataSet;

// A field of a dataset as answer scripts see it: its value in the dataset's
// current row at the moment a reader is used, as text, number, date or Boolean.
class ScriptField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ fieldName CONSTANT)
    Q_PROPERTY(QString DisplayLabel READ displayLabel CONSTANT)
    Q_PROPERTY(QString AsString READ asString)
    Q_PROPERTY(int AsInteger READ asInteger)
    Q_PROPERTY(double AsFloat READ asFloat)
    Q_PROPERTY(bool AsBoolean READ asBoolean)
    Q_PROPERTY(QDateTime AsDateTime READ asDateTime)
    Q_PROPERTY(bool IsNull READ isNull)
    Q_PROPERTY(QVariant Value READ value)

public:
    ScriptField(ClientDataSet *dataSet, int index);

    QString fieldName() const;
    QString displayLabel() const;
    QString asString() const;
    int asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    // A date as a script date at local midnight, so its calendar day survives
    // the trip through the script's time zone; invalid for an empty value.
    QDateTime asDateTime() const;
    bool isNull() const;
    QVariant value() const;

private:
    template <typename Action>
    auto guarded(Action action) const -> decltype(action());

    QPointer<ClientDataSet> dataSet_;
    int index_;
};
