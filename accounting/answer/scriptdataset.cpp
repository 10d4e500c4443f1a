/*
 * Wraps a ClientDataSet for answer scripts. Most readers and movers send their dataset call
 * through guarded, which uses guardedForScript so that a vanished dataset or a DataSetError
 * reaches the script as an exception instead of a C++ exception. The dataset is held by a
 * QPointer, so a deleted dataset shows as gone rather than dangling. Filter writes run
 * refuseWhenReadOnly inside that guard. The field accessors hand out new ScriptField objects bound
 * to the same dataset and a field number. Locate turns script values and option names into the
 * dataset's value list and flags.
 */
#include "scriptdataset.h"
#include "clientdataset.h"
#include "datasetexception.h"
#include "scriptguard.h"
#include "scriptfield.h"


ScriptDataSet::ScriptDataSet(ClientDataSet *dataSet, QObject *parent, Access access)
    : QObject(parent), dataSet_(dataSet), access_(access)
{
}

// The throw lands in the guard around the caller, so the script gets the read-only message as its
// exception and the filter is left as it was.
void ScriptDataSet::refuseWhenReadOnly() const
{
    if (access_ == ReadOnly)
        throw DataSetError(QStringLiteral("Dataset %1 is read only").arg(name()));
}

template <typename Action>
auto ScriptDataSet::guarded(Action action) const -> decltype(action())
{
    return guardedForScript(this, !dataSet_.isNull(), "The dataset no longer exists", action);
}

// Not guarded: a dataset that is gone gives the empty name instead of a script error.
QString ScriptDataSet::name() const
{
    return dataSet_ ? dataSet_->objectName() : QString();
}

// Like name, this answers without an exception when the dataset is gone: false.
bool ScriptDataSet::active() const
{
    return dataSet_ && dataSet_->active();
}

bool ScriptDataSet::eof() const
{
    return guarded([this] { return dataSet_->eof(); });
}

bool ScriptDataSet::bof() const
{
    return guarded([this] { return dataSet_->bof(); });
}

int ScriptDataSet::recordCount() const
{
    return guarded([this] { return dataSet_->recordCount(); });
}

int ScriptDataSet::recNo() const
{
    return guarded([this] { return dataSet_->recNo(); });
}

QString ScriptDataSet::filter() const
{
    return guarded([this] { return dataSet_->filter(); });
}

void ScriptDataSet::setFilter(const QString &text)
{
    // The read-only check sits inside the guard so that its DataSetError also becomes a script
    // exception.
    guarded([this, &text] {
        refuseWhenReadOnly();
        dataSet_->setFilter(text);
    });
}

bool ScriptDataSet::filtered() const
{
    return guarded([this] { return dataSet_->filtered(); });
}

void ScriptDataSet::setFiltered(bool on)
{
    guarded([this, on] {
        refuseWhenReadOnly();
        dataSet_->setFiltered(on);
    });
}

int ScriptDataSet::fieldCount() const
{
    return guarded([this] { return int(dataSet_->fields().size()); });
}

void ScriptDataSet::First()
{
    guarded([this] { dataSet_->first(); });
}

void ScriptDataSet::Next()
{
    guarded([this] { dataSet_->next(); });
}

void ScriptDataSet::Prior()
{
    guarded([this] { dataSet_->prior(); });
}

void ScriptDataSet::Last()
{
    guarded([this] { dataSet_->last(); });
}

bool ScriptDataSet::IsEmpty() const
{
    return guarded([this] { return dataSet_->isEmpty(); });
}

QObject *ScriptDataSet::FieldByName(const QString &fieldName) const
{
    return guarded(
        [this, &fieldName]() -> QObject * {
            const Field field = dataSet_->fieldByName(fieldName);
            // The field object keeps only the dataset and the number, so its readers see whatever
            // row is current when they are used.
            return new ScriptField(dataSet_, field.index());
        });
}

QObject *ScriptDataSet::Fields(int index) const
{
    return guarded([this, index]() -> QObject * {
        // An out-of-range number is a script error before any field object is made: with 3 fields,
        // 2 is the last valid number and 3 fails.
        if (index < 0 || index >= dataSet_->fields().size())
            throw DataSetError(QStringLiteral("List index out of bounds (%1)").arg(index));
        return new ScriptField(dataSet_, index);
    });
}

QObject *ScriptDataSet::FindField(const QString &fieldName) const
{
    return guarded([this, &fieldName]() -> QObject * {
        const int index = dataSet_->findField(fieldName);
        // Null reaches the script, so a script can test for an absent field without catching an
        // exception.
        return index < 0 ? nullptr : new ScriptField(dataSet_, index);
    });
}

namespace {

// One value, or the elements of an array.
QVariantList listOf(const QJSValue &value)
{
    // A non-array value gives one element and undefined gives none. Locate("Code", "A01") thus
    // searches one key, and omitted options yield no flags.
    if (!value.isArray())
        return value.isUndefined() ? QVariantList() : QVariantList{value.toVariant()};
    QVariantList list;
    // Elements are read by index from 0 to length − 1, which keeps their order.
    const int length = value.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i)
        list.append(value.property(quint32(i)).toVariant());
    return list;
}

int locateOptions(const QJSValue &options)
{
    int flags = 0;
    for (const QVariant &option : listOf(options)) {
        const QString name = option.toString();
        // Names compare without letter case, and a repeated option only sets its flag again. Any
        // other name makes the whole Locate fail.
        if (name.compare(QLatin1String("loCaseInsensitive"), Qt::CaseInsensitive) == 0)
            flags |= ClientDataSet::CaseInsensitive;
        else if (name.compare(QLatin1String("loPartialKey"), Qt::CaseInsensitive) == 0)
            flags |= ClientDataSet::PartialKey;
        else
            throw DataSetError(QStringLiteral("Unknown locate option '%1'").arg(name));
    }
    return flags;
}

} // namespace

bool ScriptDataSet::Locate(const QString &keyFields, const QJSValue &values, const QJSValue &options) const
{
    // locateOptions runs inside the guard, so an unknown option becomes a script exception before
    // any search starts.
    return guarded([&]() { return dataSet_->locate(keyFields, listOf(values), locateOptions(options)); });
}
