#pragma once
#include <QObject>
#include <QPointer>
#include <QJSValue>
#include <QVariant>

class ClientDataSet;

// A dataset of the data module as answer scripts see it: moving through the
// rows, counting them, fields by name or number, locate and filter. Every
// dataset error becomes a script exception with the dataset's message. A
// read-only one (another dataset than the script's own) refuses to change
// its filter.
class ScriptDataSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ name CONSTANT)
    Q_PROPERTY(bool Active READ active)
    Q_PROPERTY(bool Eof READ eof)
    Q_PROPERTY(bool Bof READ bof)
    Q_PROPERTY(int RecordCount READ recordCount)
    Q_PROPERTY(int RecNo READ recNo)
    Q_PROPERTY(int FieldCount READ fieldCount)
    Q_PROPERTY(QString Filter READ filter WRITE setFilter)
    Q_PROPERTY(bool Filtered READ filtered WRITE setFiltered)

public:
    enum Access { ReadWrite, ReadOnly };

    explicit ScriptDataSet(ClientDataSet *dataSet, QObject *parent = nullptr, Access access = ReadWrite);

    QString name() const;
    bool active() const;
    bool eof() const;
    bool bof() const;
    int recordCount() const;
    int recNo() const;
    int fieldCount() const;
    QString filter() const;
    void setFilter(const QString &text);
    bool filtered() const;
    void setFiltered(bool on);

    Q_INVOKABLE void First();
    Q_INVOKABLE void Next();
    Q_INVOKABLE void Prior();
    Q_INVOKABLE void Last();
    Q_INVOKABLE bool IsEmpty() const;
    // A new field object for the named field; scripts own it.
    Q_INVOKABLE QObject *FieldByName(const QString &fieldName) const;
    // The field with this 0-based number; an error beyond the last.
    Q_INVOKABLE QObject *Fields(int index) const;
    // The named field (letter case aside), or null when there is none.
    Q_INVOKABLE QObject *FindField(const QString &fieldName) const;
    // keyFields: names separated by ";"; values: one value, or an array of one
    // per key field; options: an array of "loCaseInsensitive" and "loPartialKey".
    Q_INVOKABLE bool Locate(const QString &keyFields, const QJSValue &values,
                            const QJSValue &options = QJSValue()) const;

private:
    template <typename Action>
    auto guarded(Action action) const -> decltype(action());

    void refuseWhenReadOnly() const;

    QPointer<ClientDataSet> dataSet_;
    Access access_;
};
