#pragma once
#include <QHBoxLayout>
#include <QPushButton>

// The 确认 / 放弃 row under a fixed-asset edit dialog's inputs, on the right:
// 确认 is the default button and runs the dialog's btnOKClick, 放弃 rejects
// as the close box does. Sets the dialog's btnOK and btnCancel.
template <class Dialog>
QHBoxLayout *confirmRow(Dialog *dialog)
{
    dialog->btnOK = new QPushButton(QStringLiteral(u"确认"), dialog);
    dialog->btnOK->setDefault(true);
    dialog->btnCancel = new QPushButton(QStringLiteral(u"放弃"), dialog);
    QObject::connect(dialog->btnOK, &QPushButton::clicked, dialog, &Dialog::btnOKClick);
    QObject::connect(dialog->btnCancel, &QPushButton::clicked, dialog, &Dialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(dialog->btnOK);
    row->addWidget(dialog->btnCancel);
    return row;
}
