// The editor's components, built in code and laid out like the paper voucher:
// header, ledger grid, signatures and buttons.
#include "accountdropdown.h"
#include "accountlist.h"
#include "formcontrols.h"
#include "ledgergrid.h"
#include "tdm.h"
#include "tvoucherform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The red stamp shown over a voided voucher.
QPixmap voidStamp()
{
    // The stamp is drawn about its centre: the origin moves to (75, 40), the middle of the 150 by
    // 80 pixmap, so the -12 degree turn tilts the frame and the text about that point, and the 132
    // by 56 rectangle from (-66, -28) is centred on it.
    QPixmap stamp(150, 80);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(75, 40);
    painter.rotate(-12);
    const QColor red(210, 30, 30, 220);
    painter.setPen(QPen(red, 4));
    painter.drawRoundedRect(QRect(-66, -28, 132, 56), 8, 8);
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    // Ten pixels are added between the two characters so they fill the frame.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    painter.setFont(font);
    painter.setPen(red);
    painter.drawText(QRect(-66, -28, 132, 56), Qt::AlignCenter, QStringLiteral("作废"));
    return stamp;
}

} // namespace

void TvoucherForm::buildHeader()
{
    cbbFGROUP = new QComboBox(this);
    // Editable, so a voucher word that is not among the four items can be typed.
    cbbFGROUP->setEditable(true);
    cbbFGROUP->addItems({QStringLiteral("记"), QStringLiteral("现付"), QStringLiteral("银付"), QStringLiteral("转")});
    cbbFGROUP->setCurrentText(QStringLiteral("记"));
    edtFNUM = new QLineEdit(QStringLiteral("0001"), this);
    dtpFDATE = formcontrols::datePicker(QDate(2014, 10, 31), this);
    nedtFSERIALNO = new QSpinBox(this);
    // The attachment count takes 0 to 999999, typed only, shown right-aligned with group
    // separators.
    nedtFSERIALNO->setRange(0, 999999);
    nedtFSERIALNO->setGroupSeparatorShown(true);
    nedtFSERIALNO->setButtonSymbols(QAbstractSpinBox::NoButtons);
    nedtFSERIALNO->setAlignment(Qt::AlignRight);
    RzEdit2 = new QLineEdit(QStringLiteral("手工录入"), this);
    // The source is only shown; appendVoucherRow does not read this field.
    RzEdit2->setReadOnly(true);
}

void TvoucherForm::buildGrid()
{
    LedgerGrid1 = new LedgerGrid(this);
    // Fixing the grid at its size hint keeps the digit cells from stretching with the window.
    LedgerGrid1->setFixedSize(LedgerGrid1->sizeHint());
    LedgerGrid1->storesLinesIn(*DM_->VoucherCDS);
    connect(LedgerGrid1, &LedgerGrid::Click, this, &TvoucherForm::LedgerGrid1Click);
}

void TvoucherForm::buildAccountList()
{
    ComboBox1 = accountdropdown::create(this, accountlist::items());
    // activated fires only when the learner picks an item, so setting the box's text from code
    // does not call ComboBox1Change.
    connect(ComboBox1, &QComboBox::activated, this, &TvoucherForm::ComboBox1Change);
}

void TvoucherForm::buildAuxiliaryPanel()
{
    Panel4 = new QFrame(this);
    Panel4->setFrameShape(QFrame::Box);
    // A filled pale background lets the panel, raised over the grid, hide the cells beneath it.
    Panel4->setAutoFillBackground(true);
    Panel4->setPalette(QPalette(QColor(255, 250, 225)));
    RzLabel13 = new QLabel(Panel4);
    ComboBox2 = new QComboBox(Panel4);
    ComboBox2->setEditable(true);
    RzLabel14 = new QLabel(Panel4);
    ComboBox3 = new QComboBox(Panel4);
    ComboBox3->setEditable(true);
    // Both boxes get the same minimum width, so the two rows line up.
    for (QComboBox *box : {ComboBox2, ComboBox3})
        box->setMinimumWidth(170);
    auto *grid = new QGridLayout(Panel4);
    grid->addWidget(RzLabel13, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(RzLabel14, 1, 0);
    grid->addWidget(ComboBox3, 1, 1);
    // The panel is in no layout of the form, and showAuxiliaryPanel only moves it, so it takes its
    // size here.
    Panel4->adjustSize();
    Panel4->hide();
}

void TvoucherForm::buildFooter()
{
    imgZuoFei = new QLabel(this);
    imgZuoFei->setPixmap(voidStamp());
    imgZuoFei->adjustSize();
    // Clicks on the stamp pass through to the grid beneath it.
    imgZuoFei->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgZuoFei->hide();
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    btnZuoFei = new QPushButton(QStringLiteral("作废"), this);
    // 作废 starts hidden; nothing in this file shows it.
    btnZuoFei->hide();
    // With auto-default off, Enter in a cell or a box does not press a button.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    btnZuoFei->setAutoDefault(false);
    // Tab walks the buttons as the row shows them: 作废 (when shown), 确定, 放弃.
    setTabOrder(btnZuoFei, btnOK);
    setTabOrder(btnOK, btnCancel);
    connect(btnOK, &QPushButton::clicked, this, &TvoucherForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TvoucherForm::btnCancelClick);
    connect(btnZuoFei, &QPushButton::clicked, this, &TvoucherForm::btnZuoFeiClick);
}

void TvoucherForm::layOut()
{
    auto *title = new QLabel(QStringLiteral("记 账 凭 证"), this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("凭证字："), this));
    header->addWidget(cbbFGROUP);
    header->addWidget(new QLabel(QStringLiteral("凭证号："), this));
    header->addWidget(edtFNUM);
    header->addWidget(new QLabel(QStringLiteral("日期："), this));
    header->addWidget(dtpFDATE);
    header->addWidget(new QLabel(QStringLiteral("附单据数："), this));
    header->addWidget(nedtFSERIALNO);
    header->addStretch();
    header->addWidget(new QLabel(QStringLiteral("凭证来源："), this));
    header->addWidget(RzEdit2);

    auto *signatures = new QHBoxLayout;
    // A stretch after each caption spreads the five signatures across the width.
    for (const char *caption : {"主管", "记账", "复核", "出纳", "制单"}) {
        signatures->addWidget(new QLabel(QString::fromUtf8(caption) + QStringLiteral("："), this));
        signatures->addStretch();
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZuoFei);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto *page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addLayout(header);
    page->addWidget(LedgerGrid1);
    page->addLayout(signatures);
    page->addLayout(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized.
    page->setSizeConstraint(QLayout::SetFixedSize);
    // The stamp is in no layout; with a 150 px wide stamp it sits with its left edge 150 px short
    // of the grid's width, 20 px from the top, and btnZuoFeiClick raises it over the rest.
    imgZuoFei->move(LedgerGrid1->sizeHint().width() - imgZuoFei->width(), 20);
}
