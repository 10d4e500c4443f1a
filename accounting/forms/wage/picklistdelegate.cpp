/*
 * Gives a grid column an editable combo box holding a fixed list of texts. It moves the text
 * between that box and the model's EditRole, and commits a picked entry as soon as it is chosen.
 */
#include "picklistdelegate.h"

#include <QComboBox>

PickListDelegate::PickListDelegate(const QStringList &pickList, QObject *parent)
    : QStyledItemDelegate(parent), pickList_(pickList)
{
}

QWidget *PickListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    // Typed text becomes the edit text only; it is never added to the list, so the list stays the
    // same for every cell.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(pickList_);
    // As many rows are shown as there are texts, so the whole list opens without a scroll bar.
    box->setMaxVisibleItems(pickList_.size());
    // A choice from the list is the cell's new value at once.
    auto *self = const_cast<PickListDelegate *>(this);
    connect(box, &QComboBox::activated, self, [self, box] { emit self->commitData(box); });
    return box;
}

void PickListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // findText gives -1 for a value that is not listed, which clears the selection; the next line
    // then puts the value back as the box's text, so typed values survive reopening.
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
    box->setEditText(index.data(Qt::EditRole).toString());
}

void PickListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}
