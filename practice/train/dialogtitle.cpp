/*
 * Builds the title strip from the dialog's current width, so the strip and the close button only
 * fit when the size is already set. The close button sits 22 pixels from the right edge.
 */
#include "dialogtitle.h"

#include "desktop.h"
#include "windowdrag.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

DialogTitle buildDialogTitle(QDialog *dialog, const QString &caption)
{
    DialogTitle title;
    title.imgtop = new QLabel(dialog);
    title.imgtop->setGeometry(0, 0, dialog->width(), 30);
    title.imgtop->setStyleSheet(QStringLiteral("background: #2B7BC4;"));
    title.lbl1 = new QLabel(caption, dialog);
    title.lbl1->setGeometry(10, 0, 200, 30);
    title.lbl1->setStyleSheet(QStringLiteral("color: white;"));
    title.closeBtn = new QPushButton(QStringLiteral("×"), dialog);
    title.closeBtn->setGeometry(dialog->width() - 22, 7, 15, 15);
    WindowDrag::attach(title.imgtop);
    WindowDrag::attach(title.lbl1);
    // Centring is registered for every showing, not done once.
    desktop::centreOnEveryShow(dialog);
    return title;
}
