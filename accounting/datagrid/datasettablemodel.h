#pragma once
#include "clientdataset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

class QItemSelectionModel;

// Shows a client dataset in a grid: one column per field (or the chosen
// fields), titled by the display labels (or a title of the form's own), one
// row per row the dataset shows (so a filter or index order in force is what
// the grid shows). Cell edits go through the dataset's edit and post, or,
// with setPostOnEdit(false), leave the row in edit until the form posts it or
// the grid moves to another row; Boolean fields chosen as check-box columns
// show and take a check mark. A selection model bound with followCurrentRow
// keeps the grid's current row and the dataset's in step.
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetTableModel(ClientDataSet *dataSet, QObject *parent = nullptr);

    ClientDataSet *dataSet() const { return dataSet_; }
    // The fields shown, in order; empty shows every field.
    void setColumns(const QStringList &fieldNames);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // A column title instead of the field's display label.
    void setColumnTitle(const QString &fieldName, const QString &title);
    // These Boolean fields show as check boxes instead of text.
    void setCheckBoxFields(const QStringList &fieldNames);
    // false: an edited cell leaves its row in edit, unposted.
    void setPostOnEdit(bool post) { postOnEdit_ = post; }
    void followCurrentRow(QItemSelectionModel *selection);
    // The definition of the field a column shows; nullptr for no such column.
    const FieldDef *fieldAt(int column) const;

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
    bool isCheckBox(int field) const;
    bool writeCell(const QModelIndex &index, int field, const QVariant &value);
    void reset();
    void showCurrentRow();
    void currentIndexChanged(const QModelIndex &current);

    QPointer<ClientDataSet> dataSet_;
    QStringList columns_;
    bool readOnly_ = false;
    bool postOnEdit_ = true;
    QHash<QString, QString> titles_;
    QStringList checkBoxFields_;
    QPointer<QItemSelectionModel> selection_;
    bool syncing_ = false;
    bool postingCell_ = false; // a cell's own edit is being posted
    int shownRows_ = 0;        // the rows the view was last told of
};
