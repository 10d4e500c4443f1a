/*
 * Wraps an exclusive QButtonGroup owned by this object. add creates a checkable, styled button on
 * the page and registers it under its view number. The group's idClicked is passed on as
 * clicked(view), and setDown and down set and read the checked id.
 */
#include "viewbuttons.h"

#include <QButtonGroup>
#include <QPushButton>

TViewButtons::TViewButtons(QWidget *page)
    : QObject(page)
    , page_(page)
    , group_(new QButtonGroup(this))
{
    group_->setExclusive(true);
    // Forwards signal to signal, so the view number arrives unchanged.
    connect(group_, &QButtonGroup::idClicked, this, &TViewButtons::clicked);
}

QPushButton *TViewButtons::add(const char *objectName, const QString &caption, int view)
{
    auto *button = new QPushButton(caption, page_);
    button->setObjectName(QLatin1String(objectName));
    button->setCheckable(true);
    // NoFocus lets a click switch views without taking keyboard focus from where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #20b2aa; border-radius: 3px; background: white; color: #1a7f7a; padding: 4px 12px; }"
        "QPushButton:checked { background: #20b2aa; color: white; }"
        "QPushButton:hover:!checked { background: #e6f7f6; }"));
    // The view number becomes the button's id in the group; setDown and down rely on it.
    group_->addButton(button, view);
    return button;
}

void TViewButtons::setDown(int view)
{
    // An unknown view leaves the buttons as they are.
    if (QAbstractButton *button = group_->button(view))
        button->setChecked(true);
}

int TViewButtons::down() const
{
    return group_->checkedId();
}
