#pragma once
#include <QStringList>
#include <QStyledItemDelegate>

struct FieldDef;

// The cell editor of a grid over a client dataset (DataSetTableModel): a text
// cell takes no more than its field's width in the system code page, so what
// the learner sees in the cell is what the field stores; a number cell reads
// what is typed or pasted by the amount rule (amounttext.h), the amount
// fields named as amounts, other numbers as numbers, and stores the number
// read.
class DataSetGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DataSetGridDelegate(QObject *parent, const QStringList &amountFields = {});

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    const FieldDef *fieldOf(const QModelIndex &index) const;
    bool isNumber(const FieldDef &def) const;

    QStringList amountFields_;
};
