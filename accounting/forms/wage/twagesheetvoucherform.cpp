/*
 * Builds the four wizard pages on the shared chrome and refreshes pages two to four from the
 * current wage sheet each time one is shown. The current row of WageSheetCDS, moved by the sheet
 * grid, is the one state the pages read, through sheetName. The formula grows only by appending
 * list entries and operator captions, and it can be cleared. formulaMatches alone decides both the
 * preview lines and the amounts fillVoucher books, so the preview and the voucher agree.
 */
#include "twagesheetvoucherform.h"

#include "accountlist.h"
#include "datasettablemodel.h"
#include "inertcontrol.h"
#include "tdm.h"
#include "voucherbuilder.h"
#include "wizardpages.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The one amount this wizard books: the month's net wages of the sheet.
const QString kWageAmount = QStringLiteral("6000");
// The same amount as kWageAmount, written with two decimals for the preview; the two have to be
// kept equal by hand.
const QString kWageAmountShown = QStringLiteral("6000.00");

} // namespace

TWageSheetVoucherForm::TWageSheetVoucherForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setWindowTitle(QStringLiteral("工资凭证向导"));
    RzPageControl1 = new QStackedWidget(this);
    RzPageControl1->addWidget(sheetPage());
    RzPageControl1->addWidget(formulaPage());
    RzPageControl1->addWidget(accountPage());
    RzPageControl1->addWidget(summaryPage());
    navigation_ = buildChrome(this, RzPageControl1);
    // pageShown drives the per-page refresh in onPageShown.
    connect(navigation_, &WizardPages::pageShown, this, &TWageSheetVoucherForm::onPageShown);
    resize(640, 460);
}

QWidget *TWageSheetVoucherForm::sheetPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    auto *period = new QHBoxLayout;
    // The year is fixed and cannot be edited.
    edtYear = new QLineEdit(QStringLiteral("2014"), content);
    edtYear->setReadOnly(true);
    cbbPeriod = new QComboBox(content);
    for (int month = 1; month <= 12; ++month)
        cbbPeriod->addItem(QString::number(month));
    // The voucher is dated and numbered by itself: the period is not read.
    cbbPeriod->setEnabled(false);
    period->addWidget(new QLabel(QStringLiteral("会计年度"), content));
    period->addWidget(edtYear);
    period->addWidget(new QLabel(QStringLiteral("会计期间"), content));
    period->addWidget(cbbPeriod);
    period->addStretch();
    layout->addLayout(period);

    auto *model = new DataSetTableModel(DM_->WageSheetCDS, this);
    model->setReadOnly(true);
    sheetGrid = new QTableView(content);
    sheetGrid->setModel(model);
    sheetGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    sheetGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    makeSelectionGrid(sheetGrid);
    sheetGrid->horizontalHeader()->setStretchLastSection(true);
    // The row chosen in the grid is the sheet the voucher is made for.
    model->followCurrentRow(sheetGrid->selectionModel());
    layout->addWidget(sheetGrid, 1);
    return titledPage(this, QStringLiteral("（1/4）选择工资表"), content);
}

QWidget *TWageSheetVoucherForm::formulaPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QGridLayout(content);
    layout->addWidget(new QLabel(QStringLiteral("请输入工资计提公式"), content), 0, 0, 1, 2);
    mmo1 = new QPlainTextEdit(content);
    // Read-only, so the formula changes only through appendToFormula and 公式清除, never by typing.
    mmo1->setReadOnly(true);
    mmo1->setMaximumHeight(80);
    layout->addWidget(mmo1, 1, 0, 1, 2);

    lstWitem = new QListWidget(content);
    connect(lstWitem, &QListWidget::itemDoubleClicked, this, [this] { lstWitemDblClick(); });
    lstWitem->installEventFilter(this); // Enter on an entry takes it, as a double-click does
    layout->addWidget(lstWitem, 2, 0);

    auto *side = new QVBoxLayout;
    btnCheckFormula = new QPushButton(QStringLiteral("公式检测"), content);
    RzBitBtn3 = new QPushButton(QStringLiteral("公式清除"), content);
    connect(RzBitBtn3, &QPushButton::clicked, this, &TWageSheetVoucherForm::RzBitBtn3Click);
    // 公式清除 acts while there is a formula to clear.
    RzBitBtn3->setEnabled(false);
    // textChanged also fires for setPlainText and clear, so the button follows both appends and
    // clears.
    connect(mmo1, &QPlainTextEdit::textChanged, RzBitBtn3,
            [this] { RzBitBtn3->setEnabled(!mmo1->toPlainText().isEmpty()); });
    inertcontrol::inert(btnCheckFormula); // nothing checks the formula
    auto *operators = new QGroupBox(QStringLiteral("运算符"), content);
    auto *grid = new QGridLayout(operators);
    const QStringList captions = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                  QStringLiteral("/"), QStringLiteral("("), QStringLiteral(")")};
    for (const QString &caption : captions) {
        auto *button = new QPushButton(caption, operators);
        // Not auto-default, so Enter in the dialog does not press an operator through the
        // default-button handling.
        button->setAutoDefault(false);
        // The captured button is passed on, and its caption becomes the appended text.
        connect(button, &QPushButton::clicked, this, [this, button] { RzButton1Click(button); });
        // The size is read before the append, giving two buttons per row. For example, "(" is
        // index 4: row 2, column 0.
        grid->addWidget(button, int(operatorButtons.size()) / 2, int(operatorButtons.size()) % 2);
        operatorButtons.append(button);
    }
    for (QPushButton *button : {btnCheckFormula, RzBitBtn3}) {
        button->setAutoDefault(false);
        side->addWidget(button);
    }
    side->addWidget(operators);
    side->addStretch();
    layout->addLayout(side, 2, 1);
    return titledPage(this, QStringLiteral("（2/4）工资计提公式"), content);
}

QComboBox *TWageSheetVoucherForm::accountBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    // The list is fixed: a typed account is used as typed, not added to it.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(accountlist::assetItems());
    // No account is preselected: currentText stays empty until one is chosen or typed, and an
    // empty account goes into the preview and the voucher as it is.
    box->setCurrentIndex(-1);
    box->setMinimumWidth(260);
    return box;
}

QWidget *TWageSheetVoucherForm::accountPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    auto *accounts = new QFormLayout;
    cbbCredit = accountBox(content);
    cbbDebit = accountBox(content);
    accounts->addRow(QStringLiteral("贷方科目"), cbbCredit);
    accounts->addRow(QStringLiteral("借方科目"), cbbDebit);
    layout->addLayout(accounts);
    ListView1 = new QTreeWidget(content);
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("类型编码"), QStringLiteral("职员类型"), QStringLiteral("借方科目")});
    ListView1->setColumnWidth(0, 80);
    ListView1->setColumnWidth(1, 100);
    ListView1->setColumnWidth(2, 250);
    layout->addWidget(ListView1, 1);
    return titledPage(this, QStringLiteral("（3/4）科目设置"), content);
}

QWidget *TWageSheetVoucherForm::summaryPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QFormLayout(content);
    cbbVoucherType = new QComboBox(content);
    // Two kinds are listed, but the box is disabled.
    cbbVoucherType->addItems({QStringLiteral("记 记账凭证"), QStringLiteral("转 转账凭证")});
    // The voucher is always a 记 voucher: the kind is not read.
    cbbVoucherType->setEnabled(false);
    edtEXP = new QLineEdit(content);
    // What the learner types stays: going back and forth no longer puts the
    // sheet's name over it.
    connect(edtEXP, &QLineEdit::textEdited, this, [this] { summaryTyped_ = true; });
    mmopreview = new QPlainTextEdit(content);
    mmopreview->setReadOnly(true);
    layout->addRow(QStringLiteral("贷方类型"), cbbVoucherType);
    layout->addRow(QStringLiteral("凭证摘要"), edtEXP);
    layout->addRow(QStringLiteral("凭证预览"), mmopreview);
    return titledPage(this, QStringLiteral("（4/4）凭证预览"), content);
}

// Every showing starts on the first page; the formula, the accounts and the
// summary stay as the learner left them.
void TWageSheetVoucherForm::showEvent(QShowEvent *event)
{
    // Restarting before the base show makes the first page current when the window appears.
    navigation_->restart();
    QDialog::showEvent(event);
}

void TWageSheetVoucherForm::onPageShown(int index)
{
    // Indices follow the order the pages were added. The sheet page (0) has nothing to refresh.
    if (index == 1)
        TabSheet2Show();
    else if (index == 2)
        TabSheet3Show();
    else if (index == 3)
        TabSheet4Show();
}

QString TWageSheetVoucherForm::sheetName() const
{
    ClientDataSet *sheets = DM_->WageSheetCDS;
    // Without an active, non-empty sheet the name is "". The list entries then start with ":", and
    // the matching formula is ":实发合计".
    if (!sheets->active() || sheets->isEmpty())
        return {};
    return sheets->fieldByName(QStringLiteral("WageSheetName")).asString();
}

bool TWageSheetVoucherForm::formulaMatches() const
{
    // The texts must be equal exactly. For sheet "一月" the formula must be "一月:实发合计"; "一月:实发合计+" or
    // added spaces do not match.
    return mmo1->toPlainText() == sheetName() + QStringLiteral(":实发合计");
}

void TWageSheetVoucherForm::TabSheet2Show()
{
    // The list is cleared first so revisits do not pile up entries. The formula is not rebuilt, so
    // one made for a previously chosen sheet stays and no longer matches.
    lstWitem->clear();
    const QString sheet = sheetName();
    // The six item names are fixed here, not read from the sheet's items.
    for (const char *item : {"应发合计", "实发合计", "基本工资", "物价补贴", "岗位津贴", "交通费"})
        lstWitem->addItem(sheet + QLatin1Char(':') + QString::fromUtf8(item));
}

void TWageSheetVoucherForm::TabSheet3Show()
{
    ListView1->clear();
    // A single row with an empty third column, rebuilt on every showing.
    new QTreeWidgetItem(ListView1, {QStringLiteral("001"), QStringLiteral("无类型"), QString()});
}

// The summary proposes the sheet's name until the learner types one.
void TWageSheetVoucherForm::TabSheet4Show()
{
    // Nothing here sets summaryTyped_ back, so once the learner has typed, later showings keep the
    // typed summary.
    if (!summaryTyped_)
        edtEXP->setText(sheetName());
    // Cleared on every showing; a formula that does not match leaves the preview empty.
    mmopreview->clear();
    if (!formulaMatches())
        return;
    // The credit line comes first, then the debit line, each with the shown amount.
    mmopreview->appendPlainText(QStringLiteral("   贷  ") + cbbCredit->currentText() + QStringLiteral("       ") +
                                kWageAmountShown);
    mmopreview->appendPlainText(QStringLiteral("       借  ") + cbbDebit->currentText() + QStringLiteral("        ") +
                                kWageAmountShown);
}

void TWageSheetVoucherForm::appendToFormula(const QString &piece)
{
    // Appends at the end with no separator, whatever the cursor: "A:实发合计" followed by "+" gives
    // "A:实发合计+".
    mmo1->setPlainText(mmo1->toPlainText() + piece);
}

// A double-click that chose no entry adds nothing.
void TWageSheetVoucherForm::lstWitemDblClick()
{
    const QListWidgetItem *item = lstWitem->currentItem();
    // The current item can be unselected, for example after a ctrl-click; then nothing is added.
    if (item && item->isSelected())
        appendToFormula(item->text());
}

bool TWageSheetVoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstWitem && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // Either Enter key counts. KeypadModifier is masked out because the keypad Enter carries
        // it, and any other modifier leaves the key to the list.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            lstWitemDblClick();
            // Consumed, so the dialog does not also act on the Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TWageSheetVoucherForm::RzButton1Click(QAbstractButton *button)
{
    appendToFormula(button->text());
}

void TWageSheetVoucherForm::RzBitBtn3Click()
{
    // Emptying the formula also disables 公式清除 through textChanged.
    mmo1->clear();
}

void TWageSheetVoucherForm::fillVoucher(TvoucherForm &editor)
{
    // The builder empties the nine lines first: a formula that does not match
    // books no amount, and none of an earlier voucher may stand in its place.
    VoucherBuilder builder(editor);
    // Read once, so both lines book an amount or neither does.
    const bool matches = formulaMatches();
    const QString summary = edtEXP->text();
    builder.setCredit(1, summary, cbbCredit->currentText(), matches ? kWageAmount : QString());
    builder.setDebit(2, summary, cbbDebit->currentText(), matches ? kWageAmount : QString());
    // The header values are fixed and do not come from the period or kind boxes, which are
    // disabled for that reason.
    builder.setHeader(QStringLiteral("工资结转"), QStringLiteral("记"), QStringLiteral("0001"), QDate(2014, 1, 1), 1);
}
