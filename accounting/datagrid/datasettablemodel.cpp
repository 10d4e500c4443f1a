/*
 * Adapts a ClientDataSet to a Qt table model. Columns map to dataset fields through fieldOf,
 * either by position or through a chosen list of field names, and rows map to record numbers
 * offset by one. Cell edits go through writeCell into the dataset's edit, setValue and optional
 * post. The dataset's contentChanged and currentChanged signals drive reset and showCurrentRow,
 * while a followed selection model's row changes move the dataset's record through
 * currentIndexChanged. The syncing_ flag stops a change on one side from echoing back from the
 * other.
 */
#include "datasettablemodel.h"

#include "datasetexception.h"
#include "fieldvalue.h"

#include <QItemSelectionModel>
#include <QScopeGuard>

DataSetTableModel::DataSetTableModel(ClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), dataSet_(dataSet)
{
    connect(dataSet, &ClientDataSet::contentChanged, this, &DataSetTableModel::reset);
    connect(dataSet, &ClientDataSet::currentChanged, this, &DataSetTableModel::showCurrentRow);
    // Starts at the current count so that the first reset after a cell's post has a row count to
    // compare with.
    shownRows_ = rowCount();
}

void DataSetTableModel::setColumns(const QStringList &fieldNames)
{
    beginResetModel();
    columns_ = fieldNames;
    endResetModel();
}

void DataSetTableModel::setColumnTitle(const QString &fieldName, const QString &title)
{
    // Keyed in lower case, as headerData looks titles up, so the case of the field name given does
    // not matter.
    titles_.insert(fieldName.toLower(), title);
    // The max keeps the announced range at 0 to 0 when there are no columns.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

void DataSetTableModel::setCheckBoxFields(const QStringList &fieldNames)
{
    beginResetModel();
    checkBoxFields_.clear();
    for (const QString &name : fieldNames)
        checkBoxFields_ << name.toLower();
    endResetModel();
}

bool DataSetTableModel::isCheckBox(int field) const
{
    // Takes a dataset field index, not a column; the -1 that fieldOf gives for no field counts as
    // no check box.
    return field >= 0 && checkBoxFields_.contains(dataSet_->fields().at(field).name.toLower());
}

void DataSetTableModel::followCurrentRow(QItemSelectionModel *selection)
{
    selection_ = selection;
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { currentIndexChanged(current); });
    // Puts the view on the dataset's current record at once instead of at its next move.
    showCurrentRow();
}

int DataSetTableModel::fieldOf(int column) const
{
    if (!dataSet_)
        return -1;
    if (columns_.isEmpty())
        return column < dataSet_->fields().size() ? column : -1;
    // With chosen columns, a column past the list has no field; otherwise the field is found by
    // the column's name.
    return column < columns_.size() ? dataSet_->findField(columns_[column]) : -1;
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    // An inactive dataset shows no rows, although its columns still count.
    if (parent.isValid() || !dataSet_ || !dataSet_->active())
        return 0;
    return dataSet_->recordCount();
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !dataSet_)
        return 0;
    return columns_.isEmpty() ? int(dataSet_->fields().size()) : int(columns_.size());
}

const FieldDef *DataSetTableModel::fieldAt(int column) const
{
    const int field = fieldOf(column);
    return field < 0 ? nullptr : &dataSet_->fields().at(field);
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    const int field = fieldOf(index.column());
    if (!index.isValid() || field < 0)
        return {};
    const FieldDef &def = dataSet_->fields().at(field);
    const QVariant value = dataSet_->valueAt(index.row(), field);
    // A check-box field answers only with a check state; its display and edit text are empty, so
    // the view draws the box alone.
    if (isCheckBox(field)) {
        if (role == Qt::CheckStateRole)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return fieldvalue::displayText(def, value);
    case Qt::EditRole:
        return fieldvalue::toText(def, value);
    case Qt::TextAlignmentRole: {
        // Integer, Float and Extended values are right-aligned; every other type is left-aligned.
        const bool number = def.type == FieldType::Integer || def.type == FieldType::Float
                            || def.type == FieldType::Extended;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int field = fieldOf(section);
    if (field < 0)
        return {};
    const auto title = titles_.constFind(dataSet_->fields().at(field).name.toLower());
    // Example: after setColumnTitle("Amount", "Sum"), a column showing field AMOUNT finds the key
    // "amount" and is titled "Sum"; without a title it uses the field's display label.
    return title != titles_.constEnd() ? *title : Field(dataSet_, field).displayLabel();
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    const int field = fieldOf(index.column());
    // A read-only model, a column without a field and a calculated field keep only the base flags,
    // so setData refuses them.
    if (readOnly_ || field < 0 || dataSet_->fields().at(field).calculated)
        return result;
    return result | (isCheckBox(field) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int field = fieldOf(index.column());
    if (field < 0)
        return false;
    if (role == Qt::CheckStateRole && (flags(index) & Qt::ItemIsUserCheckable))
        return writeCell(index, field, value.toInt() == Qt::Checked);
    if (role == Qt::EditRole && (flags(index) & Qt::ItemIsEditable))
        return writeCell(index, field, value);
    return false;
}

// A failed write cancels the whole row: a half-written row left in edit would
// be posted by the next move of the cursor.
bool DataSetTableModel::writeCell(const QModelIndex &index, int field, const QVariant &value)
{
    try {
        // Moving to the row posts a row left in edit; staying on it keeps the edit.
        if (dataSet_->recNo() != index.row() + 1)
            dataSet_->setRecNo(index.row() + 1);
        dataSet_->edit();
        dataSet_->setValue(field, value);
        if (postOnEdit_) {
            // Tells reset that the coming content change is this cell's own post. The scope guard
            // clears the flag even when post throws.
            postingCell_ = true;
            const auto posted = qScopeGuard([this] { postingCell_ = false; });
            dataSet_->post();
        } else
            emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return true;
    } catch (const DataSetError &e) {
        dataSet_->cancel();
        emit dataSetError(e.message());
        return false;
    }
}

bool DataSetTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || readOnly_ || !dataSet_)
        return false;
    bool inserted = false;
    try {
        for (int i = 0; i < count; ++i) {
            // An empty dataset has no record to move to. Otherwise the cursor moves to the record
            // at row first, for example record 3 for insertRows(2, 1).
            if (!dataSet_->isEmpty())
                dataSet_->setRecNo(row + 1);
            dataSet_->insert();
            // Only a row still in Insert state after insert is posted and counted.
            if (dataSet_->state() == ClientDataSet::State::Insert) {
                dataSet_->post();
                inserted = true;
            }
        }
    } catch (const DataSetError &e) {
        dataSet_->cancel();
        emit dataSetError(e.message());
    }
    // True when any row was posted, even if a later one failed and was cancelled.
    return inserted;
}

// While the view resets it may move its own current cell (a cell editor that
// had the focus passes it on to the first cell); that must not move the
// dataset: a refused edit of the third row would leave the first one current.
void DataSetTableModel::reset()
{
    // A cell's edit posted in place changes values only: the view keeps its
    // current cell and its editor, so Tab or Enter moves on from that cell.
    if (postingCell_ && rowCount() == shownRows_) {
        // With no rows there is no valid index range to report.
        if (shownRows_ > 0)
            emit dataChanged(index(0, 0), index(shownRows_ - 1, columnCount() - 1));
        return;
    }
    // Saved and restored rather than cleared, so a reset that happens during a sync leaves
    // syncing_ set for that sync.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    beginResetModel();
    shownRows_ = rowCount();
    endResetModel();
    syncing_ = wasSyncing;
    // Runs after syncing_ is restored so the selection returns to the dataset's record.
    showCurrentRow();
}

void DataSetTableModel::showCurrentRow()
{
    if (!selection_ || !dataSet_ || syncing_)
        return;
    // recNo counts from 1; a recNo of 0 gives row -1 and clears the view's current cell.
    const int row = dataSet_->recNo() - 1;
    if (row < 0 || row >= rowCount()) {
        selection_->clearCurrentIndex();
        return;
    }
    // Keeps the column the user was in and only moves the row.
    const int column = selection_->currentIndex().isValid() ? selection_->currentIndex().column() : 0;
    // Makes currentIndexChanged ignore the selection change this call causes.
    syncing_ = true;
    selection_->setCurrentIndex(index(row, column),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncing_ = false;
}

void DataSetTableModel::currentIndexChanged(const QModelIndex &current)
{
    // A move within the same row, such as to another column, does not call setRecNo, so a row left
    // in edit is not posted.
    if (syncing_ || !current.isValid() || !dataSet_ || current.row() == dataSet_->recNo() - 1)
        return;
    syncing_ = true;
    try {
        dataSet_->setRecNo(current.row() + 1);
    } catch (const DataSetError &e) {
        // The failure reaches the form through dataSetError; the exception does not propagate into
        // the view.
        emit dataSetError(e.message());
    }
    syncing_ = false;
}
