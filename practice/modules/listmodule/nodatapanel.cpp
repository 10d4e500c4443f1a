/*
 * A white panel, hidden at first, holding one underlined label. The label is resized to fill the
 * whole panel, so the text centres in it. An event filter on the label turns a left-button click
 * release into the linkClicked signal.
 */
#include "nodatapanel.h"

#include "leftclick.h"

#include <QEvent>
#include <QLabel>

TNoDataPanel::TNoDataPanel(const QString &text, QWidget *parent)
    : QWidget(parent)
    , lbl1(new QLabel(text, this))
{
    setObjectName(QStringLiteral("pnlNoData"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setAlignment(Qt::AlignCenter);
    lbl1->setCursor(Qt::PointingHandCursor);
    lbl1->setStyleSheet(QStringLiteral("color: #1a7f7a; text-decoration: underline; font-size: 16px;"));
    lbl1->installEventFilter(this);
    // Starts hidden; the owning page shows it when there is nothing to list.
    hide();
}

bool TNoDataPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release inside the text completes a click, as on any link.
    if (watched == lbl1 && isLeftClickRelease(watched, event))
        emit linkClicked();
    // The event always goes on to the base class, so the filter never swallows the label's events.
    return QWidget::eventFilter(watched, event);
}

void TNoDataPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The label fills the panel, so a click anywhere on the panel's area is a click on the link.
    lbl1->setGeometry(rect());
}
