#pragma once
#include <QString>

class QDialog;
class QLabel;
class QPushButton;

// The blue title strip of the practice window's dialogs: the strip picture, the
// caption and the close button across the dialog's width; dragging the strip or
// the caption moves the dialog. Every such dialog opens in the middle of the screen.
struct DialogTitle
{
    QLabel *imgtop = nullptr;
    QLabel *lbl1 = nullptr;
    QPushButton *closeBtn = nullptr;
};

// Call after the dialog has its size.
DialogTitle buildDialogTitle(QDialog *dialog, const QString &caption);
