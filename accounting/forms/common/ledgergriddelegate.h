#pragma once
#include <QStyledItemDelegate>

class LedgerGrid;

// Draws the ledger grid as a paper ledger: the title row with the digit place
// names, amounts in digit cells with the thousands and decimal rules, and the
// grid's own lines. Amount cells are edited as numbers with two decimals and
// store the amount's decimal text.
class LedgerGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LedgerGridDelegate(LedgerGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    void paintTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void paintAmountTitle(QPainter *painter, const QRect &rect) const;
    void paintPlaceNames(QPainter *painter, const QRect &places) const;
    void paintAmount(QPainter *painter, const QRect &rect, const QString &text) const;
    void paintDigitRules(QPainter *painter, const QRect &rect, bool titleRow) const;
    void paintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    int digitLeft(const QRect &rect, int place) const;

    LedgerGrid *grid_;
};
