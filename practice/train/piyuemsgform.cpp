/*
 * A frameless fixed-size dialog that asks before leaving an ungraded run. Its confirm button
 * returns 1. The cancel and close buttons both return 2.
 */
#include "piyuemsgform.h"

#include "dialogtitle.h"

#include <QLabel>
#include <QPushButton>

TpiyueMsgForm *piyueMsgForm = nullptr;

TpiyueMsgForm::TpiyueMsgForm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    // The global points to this instance for as long as it exists.
    piyueMsgForm = this;
    setObjectName(QStringLiteral("piyueMsgForm"));
    setFixedSize(358, 143);
    setStyleSheet(QStringLiteral("TpiyueMsgForm { background: #F1F6FE; }")); // 16709873
    const DialogTitle title = buildDialogTitle(this, QStringLiteral("退出提示"));
    imgtop = title.imgtop;
    lbl1 = title.lbl1;
    closeBtn = title.closeBtn;
    lblMsg = new QLabel(QStringLiteral("您的练习未批阅，确定要离开吗？"), this);
    lblMsg->setGeometry(20, 45, 320, 30);
    bcBtn = new QPushButton(QStringLiteral("确定"), this);
    bcBtn->setGeometry(180, 100, 76, 28);
    qxBtn = new QPushButton(QStringLiteral("取消"), this);
    qxBtn->setGeometry(268, 100, 76, 28);
    connect(bcBtn, &QPushButton::clicked, this, &TpiyueMsgForm::bcBtnClick);
    connect(qxBtn, &QPushButton::clicked, this, &TpiyueMsgForm::qxBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &TpiyueMsgForm::closeBtnClick);
}

// The global is cleared only when it still names this instance, so destroying an older instance
// does not clear a newer one.
TpiyueMsgForm::~TpiyueMsgForm()
{
    if (piyueMsgForm == this)
        piyueMsgForm = nullptr;
}

void TpiyueMsgForm::bcBtnClick()
{
    done(1);
}

void TpiyueMsgForm::qxBtnClick()
{
    done(2);
}

void TpiyueMsgForm::closeBtnClick()
{
    // Closing from the title strip counts as staying, the same as cancel.
    done(2);
}
