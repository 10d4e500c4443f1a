#pragma once
#include <QStringList>
#include <QStyledItemDelegate>

// A grid column edited in a drop-down box: the learner picks one of the
// listed texts or types another.
class PickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    PickListDelegate(const QStringList &pickList, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QStringList pickList_;
};
