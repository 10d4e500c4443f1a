#pragma once
#include "clientdataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class QItemSelectionModel;

// Shows a client dataset in a grid: one column per field (or the chosen
// fields), titled by the display labels, one row per row the dataset shows
// (so a filter or index order in force is what the grid shows). Cell edits go
// through the dataset's edit and post; a selection model bound with
// followCurrentRow keeps the grid's current row and the dataset's in step.
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetTableModel(ClientDataSet *dataSet, QObject *parent = nullptr);

    ClientDataSet *dataSet() const { return dataSet_; }
    // The fields shown, in order; empty shows every field.
    void setColumns(const QStringList &fieldNames);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void followCurrentRow(QItemSelectionModel *selection);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Inserts through the dataset (its after-insert event may cancel the row).
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;

signals:
    // A dataset error while editing through the grid, for the form to show.
    void dataSetError(const QString &message);

private:
    int fieldOf(int column) const;
    void reset();
    void showCurrentRow();
    void currentIndexChanged(const QModelIndex &current);

    QPointer<ClientDataSet> dataSet_;
    QStringList columns_;
    bool readOnly_ = false;
    QPointer<QItemSelectionModel> selection_;
    bool syncing_ = false;
};
