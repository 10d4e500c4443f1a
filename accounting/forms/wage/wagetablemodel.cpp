/*
 * Grid model for a wage table that keeps the base model's flags but lets only the named editable
 * columns be changed.
 */
#include "wagetablemodel.h"

WageTableModel::WageTableModel(ClientDataSet *dataSet, const QStringList &columns, const QStringList &editableFields,
                               QObject *parent)
    : DataSetTableModel(dataSet, parent), columns_(columns), editableFields_(editableFields)
{
    setColumns(columns);
}

Qt::ItemFlags WageTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = DataSetTableModel::flags(index);
    // Editing is refused for an invalid index, a column past the column list, or a column whose
    // name is not in the editable list (exact match); with columns {A, B, C} and editable {B},
    // only column 1 can be edited.
    if (!index.isValid() || index.column() >= columns_.size() || !editableFields_.contains(columns_.at(index.column())))
        result &= ~Qt::ItemIsEditable;
    return result;
}
