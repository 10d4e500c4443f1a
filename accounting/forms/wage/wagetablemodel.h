#pragma once
#include "datasettablemodel.h"

#include <QStringList>

// A wage table's grid model over the given columns; only the editable ones
// can be changed in the grid.
class WageTableModel : public DataSetTableModel
{
    Q_OBJECT

public:
    WageTableModel(ClientDataSet *dataSet, const QStringList &columns, const QStringList &editableFields,
                   QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList columns_;
    QStringList editableFields_;
};
