/*
 * Creates a module-page action button with four picture states, a 120 by 36 starting size that
 * autosizing to the picture replaces, and a pointing-hand cursor; the parent owns it.
 */
#include "actionbutton.h"

#include "bitmapbutton.h"
#include "view.h"

TBitmapButton *newActionButton(QWidget *parent, const char *objectName, const QString &picture)
{
    auto *button = new TBitmapButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->resize(120, 36);
    button->setGlyphCount(4);
    button->setAutoSize(true);
    button->setCursor(Qt::PointingHandCursor);
    Tview::assignPicToBitmapBtn(button, picture);
    return button;
}
