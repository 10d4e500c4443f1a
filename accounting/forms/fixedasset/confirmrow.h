#pragma once
#include <QHBoxLayout>
#include <QPushButton>

// The 确认 / 放弃 row under a fixed-asset edit dialog's inputs, on the right:
// 确认 runs the dialog's btnOKClick, 放弃 rejects as the close box does.
// Neither is a default button: Enter in a box does not accept the dialog
// half-filled. Sets the dialog's btnOK and btnCancel.
template <class Dialog>
QHBoxLayout *confirmRow(Dialog *dialog)
{
    dialog->btnOK = new QPushButton(QStringLiteral(u"确认"), dialog);
    dialog->btnCancel = new QPushButton(QStringLiteral(u"放弃"), dialog);
    for (QPushButton *button : {dialog->btnOK, dialog->btnCancel})
        button->setAutoDefault(false);
    QObject::connect(dialog->btnOK, &QPushButton::clicked, dialog, &Dialog::btnOKClick);
    QObject::connect(dialog->btnCancel, &QPushButton::clicked, dialog, &Dialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(dialog->btnOK);
    row->addWidget(dialog->btnCancel);
    return row;
}
