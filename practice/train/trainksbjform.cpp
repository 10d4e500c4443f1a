/*
 * Runs the framed note dialog: a title strip, a text box and two buttons. The constructor records
 * the instance in trainKsbjForm, and the destructor clears it only if it still points here. Save
 * ends the dialog with 1; cancel and the title's close button both end it with 2.
 */
#include "trainksbjform.h"

#include "dialogtitle.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TtrainKsbjForm *trainKsbjForm = nullptr;

TtrainKsbjForm::TtrainKsbjForm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    // The global is overwritten by each new instance, so it names the one built last.
    trainKsbjForm = this;
    setObjectName(QStringLiteral("trainKsbjForm"));
    // The child widgets below are placed at fixed pixel positions that fit this fixed size.
    setFixedSize(426, 233);
    setStyleSheet(QStringLiteral("TtrainKsbjForm { background: #F0FFFF; }")); // 16776176
    const DialogTitle title = buildDialogTitle(this, QStringLiteral("笔记记录"));
    imgtop = title.imgtop;
    lbl1 = title.lbl1;
    closeBtn = title.closeBtn;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(8, 36, 410, 151);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bcBtn = new QPushButton(QStringLiteral("保存"), this);
    bcBtn->setGeometry(250, 197, 76, 28);
    qxBtn = new QPushButton(QStringLiteral("取消"), this);
    qxBtn->setGeometry(338, 197, 76, 28);
    connect(bcBtn, &QPushButton::clicked, this, &TtrainKsbjForm::bcBtnClick);
    connect(qxBtn, &QPushButton::clicked, this, &TtrainKsbjForm::qxBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &TtrainKsbjForm::closeBtnClick);
}

TtrainKsbjForm::~TtrainKsbjForm()
{
    // The check keeps a later instance's pointer from being cleared when an older one is
    // destroyed.
    if (trainKsbjForm == this)
        trainKsbjForm = nullptr;
}

// The learner opens the editor to write: the keys go to the note at once,
// each time it opens, whatever button had the focus the time before.
void TtrainKsbjForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is set after the base handler has shown the dialog, so it is not lost to the
    // dialog's default focus.
    Memo1->setFocus(Qt::OtherFocusReason);
}

void TtrainKsbjForm::bcBtnClick()
{
    done(1);
}

void TtrainKsbjForm::qxBtnClick()
{
    done(2);
}

void TtrainKsbjForm::closeBtnClick()
{
    // Closing from the title bar gives the same result as cancel.
    done(2);
}
