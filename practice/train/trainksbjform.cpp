#include "trainksbjform.h"

#include "windowdrag.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TtrainKsbjForm *trainKsbjForm = nullptr;

TtrainKsbjForm::TtrainKsbjForm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    trainKsbjForm = this;
    setObjectName(QStringLiteral("trainKsbjForm"));
    setFixedSize(426, 233);
    setStyleSheet(QStringLiteral("TtrainKsbjForm { background: #F0FFFF; }")); // 16776176
    imgtop = new QLabel(this);
    imgtop->setGeometry(0, 0, 426, 30);
    imgtop->setStyleSheet(QStringLiteral("background: #2B7BC4;"));
    lbl1 = new QLabel(QStringLiteral("笔记记录"), this);
    lbl1->setGeometry(10, 0, 200, 30);
    lbl1->setStyleSheet(QStringLiteral("color: white;"));
    closeBtn = new QPushButton(QStringLiteral("×"), this);
    closeBtn->setGeometry(404, 7, 15, 15);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(8, 36, 410, 151);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bcBtn = new QPushButton(QStringLiteral("保存"), this);
    bcBtn->setGeometry(250, 197, 76, 28);
    qxBtn = new QPushButton(QStringLiteral("取消"), this);
    qxBtn->setGeometry(338, 197, 76, 28);
    WindowDrag::attach(imgtop);
    WindowDrag::attach(lbl1);
    connect(bcBtn, &QPushButton::clicked, this, &TtrainKsbjForm::bcBtnClick);
    connect(qxBtn, &QPushButton::clicked, this, &TtrainKsbjForm::qxBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &TtrainKsbjForm::closeBtnClick);
}

TtrainKsbjForm::~TtrainKsbjForm()
{
    if (trainKsbjForm == this)
        trainKsbjForm = nullptr;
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
    done(2);
}
