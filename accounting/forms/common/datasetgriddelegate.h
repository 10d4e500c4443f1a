#pragma once
#include <QStringList>
#include <QStyledItemDelegate>

// The cell editor of a grid over a client dataset (DataSetTableModel): a text
// cell takes no more than its field's width in the system code page, so what
// the learner sees in the cell is what the field stores; the amount fields
// named take only amounts the program holds (amounttext::validator).
class DataSetGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DataSetGridDelegate(QObject *parent, const QStringList &amountFields = {});

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    QStringList amountFields_;
};
