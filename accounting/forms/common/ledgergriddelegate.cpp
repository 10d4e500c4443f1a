#include "ledgergriddelegate.h"

#include "amounttext.h"
#include "gbkwidthvalidator.h"
#include "ledgergrid.h"

#include <QLineEdit>
#include <QPainter>

namespace {

// Place names of the digit cells, highest first, ending with yuan, jiao and
// fen; a grid with n digit cells uses the last n.
QString placeNames(int digitCells)
{
    static const QString names = QStringLiteral("十万千百十亿千百十万千百十元角分");
    return names.right(digitCells);
}

const QColor kRuleColor(170, 200, 170);
const QColor kGroupRuleColor(60, 110, 200);
const QColor kDecimalRuleColor(210, 40, 40);
const QColor kFrameColor(40, 120, 60);

} // namespace

LedgerGridDelegate::LedgerGridDelegate(LedgerGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

int LedgerGridDelegate::digitLeft(const QRect &rect, int place) const
{
    return rect.left() + rect.width() * place / grid_->digitCells();
}

void LedgerGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const QRect rect = option.rect;
    const bool current = option.state & QStyle::State_Selected;
    painter->fillRect(rect, current ? QColor(220, 235, 255) : QColor(Qt::white));
    if (index.row() == 0)
        paintTitle(painter, rect, index);
    else if (grid_->isAmountCol(index.column()))
        paintAmount(painter, rect, index.data().toString());
    else
        paintText(painter, option, index);
    painter->setPen(kFrameColor);
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

void LedgerGridDelegate::paintTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    painter->setPen(Qt::black);
    if (index.column() == LedgerGrid::DebitCol)
        paintAmountTitle(painter, rect);
    else
        painter->drawText(rect, Qt::AlignCenter, index.data().toString());
}

// "金额" over the whole amount area; with two amount columns "借方" and "贷方"
// below it; the place names of the digit cells at the bottom.
void LedgerGridDelegate::paintAmountTitle(QPainter *painter, const QRect &rect) const
{
    const int columns = grid_->layout().amountColumns;
    const int band = columns > 1 ? rect.height() / 3 : rect.height() / 2;
    const QRect top(rect.left(), rect.top(), rect.width(), band);
    painter->drawText(top, Qt::AlignCenter, LedgerGrid::tr("金额"));
    painter->setPen(kFrameColor);
    painter->drawLine(top.bottomLeft(), top.bottomRight());
    if (columns == 1) {
        paintPlaceNames(painter, QRect(rect.left(), top.bottom() + 1, rect.width(), rect.bottom() - top.bottom()));
        return;
    }
    const int half = rect.width() / 2;
    const QStringList sides = {LedgerGrid::tr("借方"), LedgerGrid::tr("贷方")};
    for (int side = 0; side < 2; ++side) {
        const QRect column(rect.left() + side * half, top.bottom() + 1, half, rect.bottom() - top.bottom());
        const QRect caption(column.left(), column.top(), column.width(), band);
        painter->setPen(Qt::black);
        painter->drawText(caption, Qt::AlignCenter, sides[side]);
        painter->setPen(kFrameColor);
        painter->drawLine(caption.bottomLeft(), caption.bottomRight());
        if (side == 1)
            painter->drawLine(column.topLeft() - QPoint(1, 0), column.bottomLeft() - QPoint(1, 0));
        paintPlaceNames(painter,
                        QRect(column.left(), caption.bottom() + 1, column.width(), column.bottom() - caption.bottom()));
    }
}

void LedgerGridDelegate::paintPlaceNames(QPainter *painter, const QRect &places) const
{
    const QString names = placeNames(grid_->digitCells());
    QFont small = painter->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    painter->setFont(small);
    painter->setPen(Qt::black);
    for (int place = 0; place < grid_->digitCells(); ++place) {
        const QRect cell(digitLeft(places, place), places.top(),
                         digitLeft(places, place + 1) - digitLeft(places, place), places.height());
        painter->drawText(cell, Qt::AlignCenter, names.mid(place, 1));
    }
    painter->setFont(QFont());
    paintDigitRules(painter, places, true);
}

void LedgerGridDelegate::paintAmount(QPainter *painter, const QRect &rect, const QString &text) const
{
    bool ok = false;
    const double amount = amounttext::parse(text, &ok);
    const QString digits = ok ? amounttext::centDigits(amount) : QString();
    painter->setPen(ok && amount < 0 ? QColor(Qt::red) : QColor(Qt::black));
    if (!ok || digits.size() > grid_->digitCells()) {
        // Text that is no amount, or too long for the digit cells, shows as it is.
        painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        return;
    }
    const int first = grid_->digitCells() - int(digits.size());
    for (int i = 0; i < digits.size(); ++i) {
        const int place = first + i;
        const QRect cell(digitLeft(rect, place), rect.top(), digitLeft(rect, place + 1) - digitLeft(rect, place),
                         rect.height());
        painter->drawText(cell, Qt::AlignCenter, digits.mid(i, 1));
    }
    // The rules go on last: a glyph's box must not hide them.
    paintDigitRules(painter, rect, false);
}

// Thin rules between the digit cells, blue ones between the thousands groups
// of the yuan and a red one between yuan and jiao, as on ledger paper.
void LedgerGridDelegate::paintDigitRules(QPainter *painter, const QRect &rect, bool titleRow) const
{
    const int decimalPlace = grid_->digitCells() - 2; // the first place after the yuan
    for (int place = 1; place < grid_->digitCells(); ++place) {
        QColor color = kRuleColor;
        if (place == decimalPlace)
            color = kDecimalRuleColor;
        else if (place < decimalPlace && (decimalPlace - place) % 3 == 0)
            color = kGroupRuleColor;
        painter->setPen(color);
        const int x = digitLeft(rect, place);
        painter->drawLine(x, rect.top() + (titleRow ? 0 : 1), x, rect.bottom());
    }
}

void LedgerGridDelegate::paintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->setPen(Qt::black);
    const bool total = index.row() == index.model()->rowCount() - 1;
    const Qt::Alignment align = total ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    QString text = index.data().toString();
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QRect inner = option.rect.adjusted(4, 0, -4, 0);
    painter->drawText(inner, align, option.fontMetrics.elidedText(text, Qt::ElideRight, inner.width()));
}

QWidget *LedgerGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line && grid_->isAmountCol(index.column())) {
        // The places of the yuan and two decimals: what the digit cells hold.
        line->setValidator(amounttext::validator(line, amounttext::Rule::ledger(grid_->digitCells())));
        line->setAlignment(Qt::AlignRight);
    } else if (line && grid_->textWidth(index.column()) > 0) {
        line->setValidator(new GbkWidthValidator(grid_->textWidth(index.column()), line));
    }
    return editor;
}

// An amount of "0" opens empty, so the learner types the amount straight in.
void LedgerGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line && grid_->isAmountCol(index.column()) && index.data().toString() == QLatin1String("0")) {
        line->clear();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void LedgerGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || !grid_->isAmountCol(index.column())) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // A refused amount never reaches here (the shared input rules hold it in
    // the editor); should one, the cell keeps what it had.
    const amounttext::Reading amount = amounttext::read(line->text(), amounttext::Rule::ledger(grid_->digitCells()));
    if (amount.ok)
        model->setData(index, amounttext::format(amount.value));
}
