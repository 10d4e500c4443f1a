/*
 * Tells the shared input rules where to stand back: Qt's ready-made dialogs, and drop-downs other
 * than menus.
 */
#include "inputrulescope.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QWidget>

namespace inputrulescope {

bool isStandardDialog(const QWidget *window)
{
    return qobject_cast<const QMessageBox *>(window) || qobject_cast<const QFileDialog *>(window) ||
           qobject_cast<const QInputDialog *>(window) || qobject_cast<const QColorDialog *>(window) ||
           qobject_cast<const QFontDialog *>(window) || qobject_cast<const QProgressDialog *>(window);
}

bool insidePopup(const QWidget *widget)
{
    const QWidget *window = widget->window();
    // Menus are popups too but are excluded, so a widget in a menu counts as outside a popup.
    return window->windowType() == Qt::Popup && !qobject_cast<const QMenu *>(window);
}

} // namespace inputrulescope
