#include "datasettablemodel.h"

#include "datasetexception.h"
#include "fieldvalue.h"

#include <QItemSelectionModel>

DataSetTableModel::DataSetTableModel(ClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), dataSet_(dataSet)
{
    connect(dataSet, &ClientDataSet::contentChanged, this, &DataSetTableModel::reset);
    connect(dataSet, &ClientDataSet::currentChanged, this, &DataSetTableModel::showCurrentRow);
}

void DataSetTableModel::setColumns(const QStringList &fieldNames)
{
    beginResetModel();
    columns_ = fieldNames;
    endResetModel();
}

void DataSetTableModel::followCurrentRow(QItemSelectionModel *selection)
{
    selection_ = selection;
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { currentIndexChanged(current); });
    showCurrentRow();
}

int DataSetTableModel::fieldOf(int column) const
{
    if (!dataSet_)
        return -1;
    if (columns_.isEmpty())
        return column < dataSet_->fields().size() ? column : -1;
    return column < columns_.size() ? dataSet_->findField(columns_[column]) : -1;
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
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

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    const int field = fieldOf(index.column());
    if (!index.isValid() || field < 0)
        return {};
    const FieldDef &def = dataSet_->fields().at(field);
    const QVariant value = dataSet_->valueAt(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        return fieldvalue::displayText(def, value);
    case Qt::EditRole:
        return fieldvalue::toText(def, value);
    case Qt::TextAlignmentRole: {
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
    return Field(dataSet_, field).displayLabel();
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    const int field = fieldOf(index.column());
    if (!readOnly_ && field >= 0 && !dataSet_->fields().at(field).calculated)
        result |= Qt::ItemIsEditable;
    return result;
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int field = fieldOf(index.column());
    if (role != Qt::EditRole || field < 0 || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        dataSet_->setRecNo(index.row() + 1);
        dataSet_->edit();
        dataSet_->setValue(field, value);
        dataSet_->post();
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
            if (!dataSet_->isEmpty())
                dataSet_->setRecNo(row + 1);
            dataSet_->insert();
            if (dataSet_->state() == ClientDataSet::State::Insert) {
                dataSet_->post();
                inserted = true;
            }
        }
    } catch (const DataSetError &e) {
        dataSet_->cancel();
        emit dataSetError(e.message());
    }
    return inserted;
}

void DataSetTableModel::reset()
{
    beginResetModel();
    endResetModel();
    showCurrentRow();
}

void DataSetTableModel::showCurrentRow()
{
    if (!selection_ || !dataSet_ || syncing_)
        return;
    const int row = dataSet_->recNo() - 1;
    if (row < 0 || row >= rowCount()) {
        selection_->clearCurrentIndex();
        return;
    }
    const int column = selection_->currentIndex().isValid() ? selection_->currentIndex().column() : 0;
    syncing_ = true;
    selection_->setCurrentIndex(index(row, column),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncing_ = false;
}

void DataSetTableModel::currentIndexChanged(const QModelIndex &current)
{
    if (syncing_ || !current.isValid() || !dataSet_ || current.row() == dataSet_->recNo() - 1)
        return;
    syncing_ = true;
    try {
        dataSet_->setRecNo(current.row() + 1);
    } catch (const DataSetError &e) {
        emit dataSetError(e.message());
    }
    syncing_ = false;
}
