/*
 * Runs a seven-page wage-sheet wizard over the TDM datasets. The name page edits the current
 * WageSheetCDS row, and the item page moves rows from OptionalWageTypeCDS into WageTypeCDS. The
 * formula page builds WageComputationalItemCDS rows and saves them to a file, while the remaining
 * pages mostly hold inert controls. Each show made by the program snapshots the three row sets;
 * done restores them for any result other than 1 and, for result 1, first checks the typed date.
 * Every close also drops formula rows left entirely empty, and instance keeps at most one wizard
 * alive.
 */
#include "teditwagesheetform.h"
#include "paths.h"

#include "datasetgriddelegate.h"
#include "datasettablemodel.h"
#include "dialogs.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "picklistdelegate.h"
#include "rowwrite.h"
#include "tdm.h"
#include "typeddateedit.h"
#include "teditwagetypeform.h"
#include "wizardpages.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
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
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Name of the file in the program folder to which 保存公式 writes the whole formula dataset as a
// binary packet.
const QString kFormulaFile = QStringLiteral("WageComputationalItemCDS.cds");

// The wage items a formula can calculate, in the order the pick list shows them.
QStringList calculatedItems()
{
    // The same list fills the pick list of the formula grid's first column and follows the four
    // fixed entries in ListBox1, so changing it changes both.
    return {QStringLiteral("应发合计"), QStringLiteral("上次扣零"), QStringLiteral("病假天数"),
            QStringLiteral("工龄"),     QStringLiteral("病假扣款"), QStringLiteral("工资账号"),
            QStringLiteral("物价补贴"), QStringLiteral("岗位津贴"), QStringLiteral("洗理费"),
            QStringLiteral("书报费"),   QStringLiteral("实发合计"), QStringLiteral("扣款合计"),
            QStringLiteral("基本工资"), QStringLiteral("交通费"),   QStringLiteral("代扣税额"),
            QStringLiteral("事假天数"), QStringLiteral("本次扣零"), QStringLiteral("事假扣款")};
}

// A dataset's rows as the screen shows them now (a row being edited with its
// new values), to be put back when the wizard is cancelled.
QByteArray rowsOf(const ClientDataSet &dataSet)
{
    // An inactive dataset yields an empty array, which putBackRows reads as nothing to restore.
    if (!dataSet.active())
        return {};
    // Both the snapshot and the later comparison use this same binary form, so equal bytes mean
    // unchanged rows.
    return dataSet.contentCopy()->saveToBytes(PacketFormat::Binary);
}

void putBackRows(ClientDataSet &dataSet, const QByteArray &rows)
{
    // An empty snapshot means the dataset was closed when the wizard opened; it is left as it is
    // now.
    if (rows.isEmpty() || !dataSet.active())
        return;
    // A pending edit is dropped first, so it is neither compared nor kept.
    if (dataSet.state() == ClientDataSet::State::Edit || dataSet.state() == ClientDataSet::State::Insert)
        dataSet.cancel();
    // When nothing changed, no reload happens and the cursor stays where it is.
    if (rowsOf(dataSet) == rows)
        return;
    // The record number is kept across the reload when it still exists. For example, row 5 of 7
    // stays on row 5 if the restored set has 5 or more rows, and moves to the first row if it has
    // only 3.
    const int current = dataSet.recNo();
    dataSet.loadFromBytes(rows);
    if (current > 0 && current <= dataSet.recordCount())
        dataSet.setRecNo(current);
    else
        dataSet.first();
}

// The four columns copied when an item moves to the sheet; they match the columns wageTypeGrid
// shows.
const char *const kWageTypeFields[] = {"WageTypeName", "WageTypeSize", "WageTypeModel", "WageTypeDe"};

QTableWidget *emptyTable(const QStringList &headings, QWidget *parent)
{
    // Starts with zero rows and nothing fills it, so the pages that use it show headings only.
    auto *table = new QTableWidget(0, int(headings.size()), parent);
    table->setHorizontalHeaderLabels(headings);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QGroupBox *hintPanel(const QString &text, QWidget *parent)
{
    auto *panel = new QGroupBox(QStringLiteral("操作提示"), parent);
    auto *label = new QLabel(text, panel);
    label->setWordWrap(true);
    (new QVBoxLayout(panel))->addWidget(label);
    return panel;
}

QPushButton *plainButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    // In a QDialog, auto-default buttons would react to Enter typed in a field; turning that off
    // leaves Enter to the controls that handle it.
    button->setAutoDefault(false);
    return button;
}

bool isPlainEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Keypad Enter carries KeypadModifier, which is masked out, so both Enter keys count; Shift,
    // Ctrl or Alt with Enter does not.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TEditWageSheetForm::TEditWageSheetForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("TEditWageSheetForm"));
    setWindowTitle(QStringLiteral("工资表"));
    // One item dialog, bound to the optional items, is built once and reused by both 新增 and 修改.
    itemDialog_ = new TEditWageTypeForm(DM_->OptionalWageTypeCDS, this);

    // The pages' indices in the stack follow the order of these additions, which the NamePage and
    // FormulaPage selections depend on.
    RzPageControl1 = new QStackedWidget(this);
    RzPageControl1->addWidget(namePage());
    RzPageControl1->addWidget(historyPage());
    RzPageControl1->addWidget(itemPage());
    RzPageControl1->addWidget(clearedPage());
    RzPageControl1->addWidget(staffPage());
    RzPageControl1->addWidget(formulaPage());
    RzPageControl1->addWidget(servicePage());
    navigation_ = buildChrome(this, RzPageControl1);
    resize(760, 500);
}

TEditWageSheetForm *TEditWageSheetForm::instance(TDM *DM, QWidget *owner)
{
    // The QPointer turns null once the wizard is destroyed, so the next call builds a new one.
    // While it lives, the DM and owner passed to later calls are ignored.
    static QPointer<TEditWageSheetForm> wizard;
    if (!wizard)
        wizard = new TEditWageSheetForm(DM, owner);
    return wizard;
}

QWidget *TEditWageSheetForm::namePage()
{
    auto *content = new QWidget(this);
    auto *form = new QFormLayout(content);
    edtWageSheetName = new QLineEdit(content);
    edtWageSheetDate = new QLineEdit(content);
    form->addRow(QStringLiteral("工资表名称"), edtWageSheetName);
    form->addRow(QStringLiteral("工资表建立日期"), edtWageSheetDate);
    return titledPage(this, QStringLiteral("1工资表名称"), content);
}

QWidget *TEditWageSheetForm::historyPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    // There is no earlier wage sheet to copy from.
    auto *copyHistory = new QCheckBox(QStringLiteral("复制历史数据"), content);
    inertcontrol::inert(copyHistory);
    layout->addWidget(copyHistory);
    layout->addWidget(emptyTable({QStringLiteral("工资表名称"), QStringLiteral("建表人"), QStringLiteral("建表日期")},
                                 content),
                      1);
    layout->addWidget(hintPanel(QStringLiteral("选择一张历史工资表，可把它的工资数据复制到新工资表中。"), content));
    return titledPage(this, QStringLiteral("复制历史数据"), content);
}

// Both item lists use this builder; followCurrentRow keeps the dataset's current row on the
// selected grid row, so the item buttons act on what the learner selected.
QTableView *TEditWageSheetForm::wageTypeGrid(ClientDataSet *dataSet)
{
    auto *grid = new QTableView(this);
    auto *model = new DataSetTableModel(dataSet, grid);
    // The model is read-only; rows change only through the item dialog and the move button.
    model->setColumns({QStringLiteral("WageTypeName"), QStringLiteral("WageTypeSize"), QStringLiteral("WageTypeModel"),
                       QStringLiteral("WageTypeDe")});
    model->setReadOnly(true);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    makeSelectionGrid(grid);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 96);
    for (int column = 1; column < 4; ++column)
        grid->setColumnWidth(column, 52);
    model->followCurrentRow(grid->selectionModel());
    return grid;
}

QWidget *TEditWageSheetForm::itemPage()
{
    auto *content = new QWidget(this);
    optionalGrid = wageTypeGrid(DM_->OptionalWageTypeCDS);
    sheetItemGrid = wageTypeGrid(DM_->WageTypeCDS);
    // The grids were made with the dialog as parent and are now moved under the page so the grid
    // layout places them.
    optionalGrid->setParent(content);
    sheetItemGrid->setParent(content);

    RzBitBtn4 = plainButton(QStringLiteral("新增"), content);
    RzBitBtn7 = plainButton(QStringLiteral("修改"), content);
    auto *deleteButton = plainButton(QStringLiteral("删除"), content);
    inertcontrol::inert(deleteButton);
    connect(RzBitBtn4, &QPushButton::clicked, this, &TEditWageSheetForm::RzBitBtn4Click);
    connect(RzBitBtn7, &QPushButton::clicked, this, &TEditWageSheetForm::RzBitBtn7Click);
    auto *itemButtons = new QHBoxLayout;
    for (QPushButton *button : {RzBitBtn4, RzBitBtn7, deleteButton})
        itemButtons->addWidget(button);
    itemButtons->addStretch();

    // Only this arrow does anything; it moves the current optional item into the sheet through
    // RzBitBtn8Click.
    RzBitBtn8 = plainButton(QStringLiteral(">"), content);
    RzBitBtn8->setMaximumWidth(48);
    RzBitBtn8->setToolTip(QStringLiteral("选入当前项目"));
    connect(RzBitBtn8, &QPushButton::clicked, this, &TEditWageSheetForm::RzBitBtn8Click);
    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(RzBitBtn8);
    // The other three arrows are shown with tooltips but made inert.
    const char *const inertArrows[][2] = {{">>", "Move All Right"}, {"<", "Move Left"}, {"<<", "Move All Left"}};
    for (const auto &arrow : inertArrows) {
        QPushButton *button = plainButton(QLatin1String(arrow[0]), content);
        button->setToolTip(QLatin1String(arrow[1]));
        button->setMaximumWidth(48);
        inertcontrol::inert(button);
        arrows->addWidget(button);
    }
    arrows->addStretch();

    auto *grids = new QGridLayout(content);
    grids->addWidget(new QLabel(QStringLiteral("可选择的工资项目"), content), 0, 0);
    grids->addWidget(new QLabel(QStringLiteral("本次发放的工资项目"), content), 0, 2);
    grids->addWidget(optionalGrid, 1, 0);
    grids->addLayout(arrows, 1, 1);
    grids->addWidget(sheetItemGrid, 1, 2);
    grids->addLayout(itemButtons, 2, 0);
    return titledPage(this, QStringLiteral("工资项目"), content);
}

QWidget *TEditWageSheetForm::clearedPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(emptyTable({QStringLiteral("选择"), QStringLiteral("项目名称"), QStringLiteral("类型"),
                                  QStringLiteral("长度"), QStringLiteral("小数")},
                                 content),
                      1);
    layout->addWidget(hintPanel(QStringLiteral("勾选每次发放工资前需要清零的工资项目。"), content));
    return titledPage(this, QStringLiteral("清零的项目"), content);
}

QWidget *TEditWageSheetForm::staffPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(emptyTable({QStringLiteral("选择"), QStringLiteral("职员编号"), QStringLiteral("职员名称"),
                                  QStringLiteral("所属部门"), QStringLiteral("职务"), QStringLiteral("性别")},
                                 content),
                      1);
    auto *buttons = new QHBoxLayout;
    QPushButton *selectAll = plainButton(QStringLiteral("全部选择"), content);
    inertcontrol::inert(selectAll);
    buttons->addWidget(selectAll);
    btnClearSelection = plainButton(QStringLiteral("取消选择"), content);
    // This button leaves the wizard as 取消 does.
    connect(btnClearSelection, &QPushButton::clicked, this, [this] { done(2); });
    buttons->addWidget(btnClearSelection);
    buttons->addStretch();
    layout->addLayout(buttons);
    return titledPage(this, QStringLiteral("发放工资的职员列表"), content);
}

QWidget *TEditWageSheetForm::formulaPage()
{
    auto *content = new QWidget(this);
    auto *model = new DataSetTableModel(DM_->WageComputationalItemCDS, content);
    model->setColumns({QStringLiteral("ItemName"), QStringLiteral("Formula"), QStringLiteral("Scope")});
    // A formula row stays open while the learner builds it; 保存公式 posts it.
    model->setPostOnEdit(false);
    formulaGrid = new QTableView(content);
    formulaGrid->setModel(model);
    formulaGrid->setItemDelegate(new DataSetGridDelegate(formulaGrid));
    formulaGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the item list and the buttons, as on every page.
    formulaGrid->setTabKeyNavigation(false);
    // The first column, the calculated item, is edited through the pick list; the other columns
    // keep the general grid delegate.
    formulaGrid->setItemDelegateForColumn(0, new PickListDelegate(calculatedItems(), formulaGrid));
    formulaGrid->setColumnWidth(0, 80);
    formulaGrid->setColumnWidth(1, 213);
    formulaGrid->horizontalHeader()->setStretchLastSection(true);
    model->followCurrentRow(formulaGrid->selectionModel());
    showDataSetErrors(model, this);

    ListBox1 = new QListWidget(content);
    ListBox1->addItems(QStringList{QStringLiteral("部门名称"), QStringLiteral("员工姓名"), QStringLiteral("职员类型"),
                                   QStringLiteral("员工编号")}
                       + calculatedItems());
    // Mouse double-clicks arrive at the viewport, while key presses arrive at the list itself, so
    // both are filtered.
    ListBox1->viewport()->installEventFilter(this);
    ListBox1->installEventFilter(this); // Enter on an entry takes it, as a double-click does
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("可用项目（双击引用）"), content), 0, 0);
    lists->addWidget(ListBox1, 1, 0);
    lists->addWidget(new QLabel(QStringLiteral("可用项目（双击引用）"), content), 0, 1);
    lists->addWidget(new QListWidget(content), 1, 1); // ListBox2: nothing fills it
    lists->addWidget(new QCheckBox(content), 2, 1);

    auto *layout = new QHBoxLayout(content);
    auto *left = new QVBoxLayout;
    left->addWidget(formulaGrid, 1);
    left->addWidget(formulaButtons());
    layout->addLayout(left, 3);
    layout->addLayout(lists, 1);
    return titledPage(this, QStringLiteral("计算公式"), content);
}

QWidget *TEditWageSheetForm::formulaButtons()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    const auto operatorButton = [box](const char *caption) {
        QPushButton *button = plainButton(QString::fromUtf8(caption), box);
        button->setMinimumWidth(44);
        button->setMaximumWidth(56);
        return button;
    };
    // Only + - * / are wired; each click appends its own caption to the formula.
    int column = 0;
    for (const char *caption : {"+", "-", "*", "/"}) {
        QPushButton *button = operatorButton(caption);
        connect(button, &QPushButton::clicked, this, [this, button] { RzButton1Click(button->text()); });
        operatorButtons << button;
        grid->addWidget(button, 0, column++);
    }
    // Comparisons and conditions have no work behind them.
    for (const char *caption : {"(", ")"}) {
        inertFormulaButtons << operatorButton(caption);
        grid->addWidget(inertFormulaButtons.last(), 0, column++);
    }
    // The column count restarts at 0 for the second row of six comparison buttons. 并且 and 或者 then
    // continue row 0 at columns 6 and 7, leaving column at 8, so column 8 stretches and the row of
    // buttons below spans 9 columns.
    column = 0;
    for (const char *caption : {"<", "=", ">", ">:", "<:", "<:"}) {
        inertFormulaButtons << operatorButton(caption);
        grid->addWidget(inertFormulaButtons.last(), 1, column++);
    }
    for (const char *caption : {"并且", "或者"}) {
        inertFormulaButtons << plainButton(QString::fromUtf8(caption), box);
        grid->addWidget(inertFormulaButtons.last(), 0, column++);
    }
    grid->setColumnStretch(column, 1);

    auto *rowButtons = new QHBoxLayout;
    RzButton15 = plainButton(QStringLiteral("新增公式"), box);
    RzButton17 = plainButton(QStringLiteral("保存公式"), box);
    connect(RzButton15, &QPushButton::clicked, this, &TEditWageSheetForm::RzButton15Click);
    connect(RzButton17, &QPushButton::clicked, this, &TEditWageSheetForm::RzButton17Click);
    rowButtons->addWidget(RzButton15);
    rowButtons->addWidget(RzButton17);
    for (const char *caption : {"放弃编辑", "下移公式", "上移公式"}) {
        inertFormulaButtons << plainButton(QString::fromUtf8(caption), box);
        rowButtons->addWidget(inertFormulaButtons.last());
    }
    rowButtons->addStretch();
    grid->addLayout(rowButtons, 2, 0, 1, column + 1);
    // Every button gathered in inertFormulaButtons is made inert only after all of them exist.
    for (QPushButton *button : inertFormulaButtons)
        inertcontrol::inert(button);
    return box;
}

QWidget *TEditWageSheetForm::servicePage()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    auto *group = new QGroupBox(QStringLiteral("工龄计算"), content);
    auto *radios = new QVBoxLayout(group);
    serviceByYear = new QRadioButton(QStringLiteral("按年计算（Y）"), group);
    serviceByYear->setChecked(true);
    radios->addWidget(serviceByYear);
    radios->addWidget(new QRadioButton(QStringLiteral("按月计算（M）"), group));
    radios->addWidget(new QRadioButton(QStringLiteral("按天计算（D）"), group));
    // The formula is free text with a default; nothing in this dialog evaluates it.
    serviceFormula = new QPlainTextEdit(QStringLiteral("Year(发放日期)-Year(入职日期)+1"), content);
    serviceFormula->setTabChangesFocus(true); // Tab goes on to the wizard's buttons
    layout->addWidget(group);
    layout->addWidget(serviceFormula, 1);
    layout->addWidget(hintPanel(QStringLiteral("选择工龄的计算单位，并可修改工龄的计算公式。"), content));
    return titledPage(this, QStringLiteral("工龄"), content);
}

// The formula page alone has no 上一步 and 下一步, and 取消 takes the place of
// 下一步; the whole wizard puts them back, so a wizard opened from the sheet
// directory after the formula button can still be walked through.
void TEditWageSheetForm::showNavigation(bool shown)
{
    rzbtbtnPre->setVisible(shown);
    rzbtbtnNext->setVisible(shown);
    // The button is removed first and then put back either at the end or just before the hidden
    // 下一步, so 取消 takes that button's place; the index is read after the removal, so it is valid.
    buttonRow->removeWidget(btnCancel);
    if (shown)
        buttonRow->addWidget(btnCancel);
    else
        buttonRow->insertWidget(buttonRow->indexOf(rzbtbtnNext), btnCancel);
    // The tab order is rebuilt because the button order in the row has changed.
    orderButtonTabs();
}

void TEditWageSheetForm::openAtNamePage()
{
    RzPageControl1->setCurrentIndex(NamePage);
    showNavigation(true);
}

void TEditWageSheetForm::openFormulaPageOnly()
{
    RzPageControl1->setCurrentIndex(FormulaPage);
    showNavigation(false);
}

void TEditWageSheetForm::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, for example restoring a minimized window;
    // skipping them keeps an un-minimize from overwriting the snapshot with edited rows.
    if (!event->spontaneous())
        keepRowsForCancel();
    // The name and date fields are reloaded from the current sheet row on every show.
    FormShow();
    QDialog::showEvent(event);
}

void TEditWageSheetForm::FormShow()
{
    ClientDataSet *sheets = DM_->WageSheetCDS;
    edtWageSheetName->setText(sheets->fieldByName(QStringLiteral("WageSheetName")).asString());
    edtWageSheetDate->setText(sheets->fieldByName(QStringLiteral("WageSheetDate")).asString());
    navigation_->updateButtons();
}

void TEditWageSheetForm::keepRowsForCancel()
{
    itemsBefore_ = rowsOf(*DM_->WageTypeCDS);
    optionalBefore_ = rowsOf(*DM_->OptionalWageTypeCDS);
    formulasBefore_ = rowsOf(*DM_->WageComputationalItemCDS);
}

// 取消 (or 取消选择, or Escape) leaves the sheet as it was when the wizard
// opened: items moved or edited go back, and so do formula rows not saved
// with 保存公式.
void TEditWageSheetForm::putBackRowsOnCancel()
{
    putBackRows(*DM_->WageTypeCDS, itemsBefore_);
    putBackRows(*DM_->OptionalWageTypeCDS, optionalBefore_);
    putBackRows(*DM_->WageComputationalItemCDS, formulasBefore_);
}

bool TEditWageSheetForm::storeSheet()
{
    ClientDataSet *sheets = DM_->WageSheetCDS;
    // The result is what guardHandler reports for writing the name and the trimmed date into the
    // current sheet row.
    return guardHandler(this, [&] {
        rowwrite::editRow(*sheets, [&] {
            sheets->fieldByName(QStringLiteral("WageSheetName")).setAsString(edtWageSheetName->text());
            sheets->fieldByName(QStringLiteral("WageSheetDate")).setAsString(edtWageSheetDate->text().trimmed());
        });
    });
}

int TEditWageSheetForm::showItemDialog()
{
    // The result is reset first, so a 1 left from an earlier run cannot count as a new
    // confirmation.
    itemDialog_->setResult(0);
    return dialogs::showModal(itemDialog_);
}

// The dialog opens on the new, empty optional item; what it returns on 确认
// is posted whole, anything else drops the new row.
void TEditWageSheetForm::RzBitBtn4Click()
{
    ClientDataSet *optional = DM_->OptionalWageTypeCDS;
    guardHandler(this, [&] {
        rowwrite::appendRow(*optional, [&] {
            if (showItemDialog() == 1)
                itemDialog_->writeFields(*optional);
            else
                optional->cancel();
        });
    });
}

void TEditWageSheetForm::RzBitBtn7Click()
{
    ClientDataSet *optional = DM_->OptionalWageTypeCDS;
    // The dialog runs before any edit starts; on anything but 确认, a pending edit of the optional
    // row is cancelled and nothing is written.
    if (showItemDialog() != 1) {
        optional->cancel();
        return;
    }
    guardHandler(this, [&] { rowwrite::editRow(*optional, [&] { itemDialog_->writeFields(*optional); }); });
}

// With no optional item left there is nothing to move: no empty item is
// added to the sheet.
void TEditWageSheetForm::RzBitBtn8Click()
{
    ClientDataSet *optional = DM_->OptionalWageTypeCDS;
    ClientDataSet *sheetItems = DM_->WageTypeCDS;
    if (optional->isEmpty())
        return;
    guardHandler(this, [&] {
        // The optional row is deleted only after its four fields have been copied into a new sheet
        // row.
        rowwrite::appendRow(*sheetItems, [&] {
            for (const char *field : kWageTypeFields) {
                const QString name = QLatin1String(field);
                sheetItems->fieldByName(name).setAsString(optional->fieldByName(name).asString());
            }
        });
        optional->deleteRecord();
    });
}

bool TEditWageSheetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick)
        ListBox1DblClick();
    if (watched == ListBox1 && isPlainEnter(event)) {
        ListBox1DblClick();
        // Consuming Enter keeps it from reaching the list and the dialog, so it cannot also press
        // a dialog button.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A double-click where no entry is selected adds nothing.
void TEditWageSheetForm::ListBox1DblClick()
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected entry is taken.
    appendToFormula(selected.first()->text());
}

void TEditWageSheetForm::RzButton1Click(const QString &caption)
{
    appendToFormula(caption);
}

// The text goes right after what the formula holds; the row must be open
// (新增公式, or a cell of it edited), else the data layer refuses it.
void TEditWageSheetForm::appendToFormula(const QString &text)
{
    ClientDataSet *formulas = DM_->WageComputationalItemCDS;
    guardHandler(this, [&] {
        Field formula = formulas->fieldByName(QStringLiteral("Formula"));
        // The text is appended with no separator. For example, a formula 基本工资 followed by +
        // becomes 基本工资+.
        formula.setAsString(formula.asString() + text);
    });
    // The field is changed on the dataset, not through the grid's model, so the viewport is
    // repainted to show the new text.
    formulaGrid->viewport()->update();
}

// The new row is shown at once and stays open for its item and formula. A
// new row left empty before is dropped, so pressing twice leaves one row.
void TEditWageSheetForm::RzButton15Click()
{
    ClientDataSet *formulas = DM_->WageComputationalItemCDS;
    guardHandler(this, [&] {
        // Earlier empty rows are cleared first, leaving the cursor on the last row before the new
        // one is appended at the end.
        dropEmptyFormulaRows();
        formulas->append();
        // Posting at once puts the row in the grid; edit then reopens it so typed cells and
        // operator buttons can fill it.
        formulas->post();
        formulas->edit();
    });
    formulaGrid->setFocus();
}

void TEditWageSheetForm::RzButton17Click()
{
    ClientDataSet *formulas = DM_->WageComputationalItemCDS;
    guardHandler(this, [&] {
        if (isEmptyFormula(*formulas))
            dropEmptyFormulaRows(); // an empty new row is not saved
        else
            formulas->post();
        // The whole dataset is written, including rows saved earlier, replacing the file each
        // time.
        formulas->saveToFile(winpath::inProgramFolder(kFormulaFile), PacketFormat::Binary);
        // What is saved stays, whatever closes the wizard.
        formulasBefore_ = rowsOf(*formulas);
    });
}

bool TEditWageSheetForm::isEmptyFormula(ClientDataSet &formulas)
{
    // An empty dataset has no current row, so it is not counted as an empty formula.
    if (formulas.isEmpty())
        return false;
    // Only the current row is checked, and whitespace counts as nothing: a row whose Scope holds
    // only spaces and whose other cells are blank is empty.
    for (const char *field : {"ItemName", "Formula", "Scope"})
        if (!formulas.fieldByName(QLatin1String(field)).asString().trimmed().isEmpty())
            return false;
    return true;
}

// A formula row with nothing in it is one 新增公式 added and the learner never
// filled; it has no meaning and no control removes it, so it is dropped
// rather than stored. A row the learner is filling in stays open.
void TEditWageSheetForm::dropEmptyFormulaRows()
{
    ClientDataSet &formulas = *DM_->WageComputationalItemCDS;
    if (formulas.state() == ClientDataSet::State::Edit || formulas.state() == ClientDataSet::State::Insert) {
        if (!isEmptyFormula(formulas))
            return;
        // Cancel drops an unposted insert. For a row reopened with edit, as 新增公式 leaves it, cancel
        // restores the posted values, which are still empty, so the row is then deleted.
        formulas.cancel();
        if (!formulas.isEmpty() && isEmptyFormula(formulas))
            formulas.deleteRecord();
    }
    // The sweep advances only past kept rows, because it relies on deleteRecord moving to the
    // following row.
    formulas.first();
    while (!formulas.eof()) {
        if (isEmptyFormula(formulas))
            formulas.deleteRecord();
        else
            formulas.next();
    }
    // The cursor ends on the last row, where 新增公式 expects to append.
    formulas.last();
}

// Whatever closes the wizard, an empty formula row does not outlive it.
void TEditWageSheetForm::done(int result)
{
    // A bad date stops 确认 before anything else happens, leaving the wizard open with its rows
    // unchanged.
    if (result == 1 && !takeSheetDate())
        return;
    guardHandler(this, [this, result] {
        // Only results other than 1 restore the snapshot; a confirmed close keeps the edits.
        if (result != 1)
            putBackRowsOnCancel();
        dropEmptyFormulaRows();
    });
    QDialog::done(result);
}

// The sheet's date as the learner wrote it ("2014-12-31", "2014/12/31",
// "20141231") is put back as the date field reads it. Text that is no date
// keeps the wizard open on it with the reason, rather than failing once the
// wizard has closed and dropping what was typed.
bool TEditWageSheetForm::takeSheetDate()
{
    const QString typed = edtWageSheetDate->text().trimmed();
    // An empty date is accepted as it is.
    if (typed.isEmpty())
        return true;
    const QDate date = TypedDateEdit::parseTyped(typed);
    if (date.isValid()) {
        // Valid input is rewritten in one form; for example, 20141231 becomes 2014-12-31.
        edtWageSheetDate->setText(date.toString(QStringLiteral("yyyy-MM-dd")));
        return true;
    }
    RzPageControl1->setCurrentIndex(NamePage);
    navigation_->updateButtons();
    edtWageSheetDate->setFocus();
    edtWageSheetDate->selectAll();
    dialogs::messageBox(this,
                        QStringLiteral("“%1”不是有效的日期，请按“2014-10-31”或“20141031”的格式输入工资表建立日期。")
                            .arg(typed),
                        windowTitle(), dialogs::MB_OK | dialogs::MB_ICONWARNING);
    // Focus is set again because the message box takes it while it is open.
    edtWageSheetDate->setFocus();
    return false;
}
