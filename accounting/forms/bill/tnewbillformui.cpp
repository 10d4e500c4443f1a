// The entry dialog's components, built in code and laid out like the paper
// bill: company and bill type above, the bill's fields, its lines, buttons.
#include "accountdropdown.h"
#include "accountlist.h"
#include "formcontrols.h"
#include "tnewbillform.h"
#include "toneamountledgergrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void TNewBillForm::buildHeader()
{
    RzComboBox3 = new QComboBox(this);
    RzComboBox3->addItems(kind_.companies);
    // Index -1 leaves the company box blank. activated fires only on a user's pick, so edtTName
    // stays empty until a company is chosen.
    RzComboBox3->setCurrentIndex(-1);
    RzComboBox3->setMinimumWidth(220);
    connect(RzComboBox3, &QComboBox::activated, this, &TNewBillForm::RzComboBox3Change);
    // appendLine stores this read-only text as each row's BillType.
    edtBillType = formcontrols::readOnlyEdit(kind_.billType, this);
}

void TNewBillForm::buildBillFields()
{
    billPanel = new QGroupBox(kind_.billType, this);
    edtTName = formcontrols::readOnlyEdit(QString(), billPanel);
    // The three date pickers start on the same day, but only this one is kept in a member; it is
    // stored as PayDate.
    dtpPayDate = formcontrols::datePicker(QDate(2015, 3, 16), billPanel);
    edtNo = formcontrols::readOnlyEdit(QStringLiteral("0001"), billPanel);
    cbbCouse = new QComboBox(billPanel);
    cbbCouse->setEditable(true);
    // The bill's account box offers the same accounts as the grid's drop-down list.
    cbbCouse->addItems(accountlist::billItems());
    cbbCouse->setCurrentIndex(-1);
    cbbPaymentClause = new QComboBox(billPanel);
    cbbPaymentClause->setEditable(true);
    cbbPaymentClause->addItems({QStringLiteral("30D"), QStringLiteral("15D"), QStringLiteral("7D"), QStringLiteral("1D")});
    cbbPaymentClause->setCurrentIndex(-1);
    // collectBill reads this text through amounttext::read and refuses the whole bill when it is
    // not an amount.
    nedtStandardCoinSum = formcontrols::amountEdit(QString(), billPanel);
    nedtStandardCoinSum->setAlignment(Qt::AlignRight);

    // Department, clerk, invoice date, due date and remark are kept in no member, so nothing reads
    // or stores what is typed there.
    auto *department = new QComboBox(billPanel);
    department->setEditable(true);
    auto *grid = new QGridLayout(billPanel);
    // Each field takes two layout columns, label then control. For example, col 2 puts the label
    // in column 4 and the control in column 5, which is why the rows added in layOut span six
    // columns.
    const auto place = [grid, this](int row, int col, const QString &label, QWidget *field) {
        grid->addWidget(new QLabel(label, billPanel), row, col * 2);
        grid->addWidget(field, row, col * 2 + 1);
    };
    place(0, 0, QStringLiteral("单位名称："), edtTName);
    place(0, 1, QStringLiteral("日期："), dtpPayDate);
    place(0, 2, QStringLiteral("单据号："), edtNo);
    place(1, 0, kind_.accountLabel + QStringLiteral("："), cbbCouse);
    place(1, 1, QStringLiteral("部门："), department);
    place(1, 2, QStringLiteral("职员："), new QLineEdit(billPanel));
    place(2, 0, QStringLiteral("付款条件："), cbbPaymentClause);
    place(2, 1, QStringLiteral("开票日："), formcontrols::datePicker(QDate(2015, 3, 16), billPanel));
    place(2, 2, QStringLiteral("到期日："), formcontrols::datePicker(QDate(2015, 3, 16), billPanel));
    place(3, 0, QStringLiteral("本币金额："), nedtStandardCoinSum);
    place(3, 1, QStringLiteral("备注："), new QLineEdit(billPanel));
}

void TNewBillForm::buildGrid()
{
    OneAmountLedgerGrid1 = new TOneAmountLedgerGrid(billPanel);
    // Fixing it at its size hint keeps the panel's layout from stretching or squeezing the grid.
    OneAmountLedgerGrid1->setFixedSize(OneAmountLedgerGrid1->sizeHint());
    connect(OneAmountLedgerGrid1, &LedgerGrid::Click, this, &TNewBillForm::OneAmountLedgerGrid1Click);

    // The drop-down list is a child of the form rather than of the panel; follow maps the cell
    // rectangle into this parent to place the list over the cell.
    ComboBox1 = accountdropdown::create(this, accountlist::billItems());
    connect(ComboBox1, &QComboBox::activated, this, &TNewBillForm::ComboBox1Change);
}

void TNewBillForm::buildButtons()
{
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    // With auto-default off, a focused button does not become the default, so Enter pressed in a
    // field presses neither button.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TNewBillForm::btnOKClick);
    // 放弃 closes with result 2 without touching lines_ or any dataset.
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
}

void TNewBillForm::layOut()
{
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("单位："), this));
    header->addWidget(RzComboBox3);
    header->addSpacing(24);
    header->addWidget(new QLabel(QStringLiteral("单据类型："), this));
    header->addWidget(edtBillType);
    header->addStretch();

    // This cast relies on buildBillFields having already given billPanel a QGridLayout, so the
    // constructor must call that method before layOut.
    auto *panel = static_cast<QGridLayout *>(billPanel->layout());
    // The ledger grid and the signature line go below the last field row and span all six columns.
    const int gridRow = panel->rowCount();
    panel->addWidget(OneAmountLedgerGrid1, gridRow, 0, 1, 6);
    auto *signatures = new QHBoxLayout;
    signatures->addWidget(new QLabel(QStringLiteral("审核："), billPanel));
    signatures->addStretch();
    signatures->addWidget(new QLabel(QStringLiteral("制单："), billPanel));
    signatures->addStretch();
    panel->addLayout(signatures, gridRow + 1, 0, 1, 6);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto *page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addWidget(billPanel);
    page->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    page->setSizeConstraint(QLayout::SetFixedSize);
}
