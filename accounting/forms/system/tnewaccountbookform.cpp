/*
 * Runs the five-step 新建帐套 wizard in a stacked widget driven by WizardPages: name, accounting
 * standard, preset chart, home currency and accounting periods. Each code-driven showing redraws
 * the chart tree from AccountSUBCDS under a borrowed filter and refills the twelve monthly periods
 * for the chosen year. The name is checked against AccountingCDS when the name step is left and
 * again on 完成, so result 1 means a new, non-empty name. SaveAccountBook, run by the owner after
 * result 1, appends the set to SOBCDS, writes that dataset to a file and appends the name to
 * AccountingCDS.
 */
#include "tnewaccountbookform.h"
#include "paths.h"

#include "dialogs.h"
#include "formcontrols.h"
#include "gbkwidthvalidator.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "rowwrite.h"
#include "tdm.h"
#include "wizardpages.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// These are the SubCategory values the chart is filtered by; the tree shows one node for each, in
// this order.
const char *const kCategories[] = {"资产", "负债", "共同", "权益", "成本", "损益"};

} // namespace

TNewAccountBookForm::TNewAccountBookForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("NewAccountBookForm"));
    setWindowTitle(QStringLiteral("新建帐套"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    RzPageControl1 = new QStackedWidget(this);
    // The order fixes the page indexes: pageShown treats index 1 as the step after the name, so
    // the name page must stay first.
    for (QWidget *step : {buildNamePage(), buildStandardPage(), buildChartPage(), buildCurrencyPage(),
                          buildPeriodPage()})
        RzPageControl1->addWidget(step);

    btnFinish = new QPushButton(QStringLiteral("完成"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    rzbtbtnPre = new QPushButton(QStringLiteral("上一步"), this);
    rzbtbtnNext = new QPushButton(QStringLiteral("下一步"), this);
    connect(btnFinish, &QPushButton::clicked, this, &TNewAccountBookForm::btnFinishClick);
    connect(btnCancel, &QPushButton::clicked, this, &TNewAccountBookForm::reject);
    // The shared row shows 上一步 下一步 完成 取消 and Tab walks it so: from
    // the name, Tab reaches 下一步 before 完成.
    pages_ = layOutChrome(this, RzPageControl1);
    connect(pages_, &WizardPages::pageShown, this, &TNewAccountBookForm::pageShown);
    setFixedSize(600, 460);
}

// A step: the heading strip with its title and hint over the step's controls.
QWidget *TNewAccountBookForm::page(const QString &title, const QString &hint, QLayout *content)
{
    // The step is made without a parent; the constructor's addWidget gives it one.
    auto *step = new QWidget;
    auto *strip = new QWidget(step);
    strip->setAutoFillBackground(true);
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    strip->setStyleSheet(QStringLiteral("background: white;"));
    auto *heading = new QVBoxLayout(strip);
    auto *titleLabel = new QLabel(title, strip);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    heading->addWidget(titleLabel);
    heading->addWidget(new QLabel(hint, strip));
    auto *layout = new QVBoxLayout(step);
    layout->addWidget(strip);
    layout->addLayout(content);
    return step;
}

QWidget *TNewAccountBookForm::buildNamePage()
{
    edtSOBName = new QLineEdit;
    // The name is listed by the chooser and the login from AccountingCDS: it
    // takes no more than that field holds, so the name checked for being new
    // is the name that is stored.
    const ClientDataSet &sets = *DM_->AccountingCDS;
    // The limit is counted in GBK bytes, the same width the stored accountingName field has.
    edtSOBName->setValidator(
        new GbkWidthValidator(sets.fields().at(sets.findField(QStringLiteral("accountingName"))).size, edtSOBName));
    auto *content = new QFormLayout;
    content->addRow(QStringLiteral("新建帐套名称:"), edtSOBName);
    return page(QStringLiteral("（1/5）帐套名称"), QStringLiteral("请输入新建帐套名称，帐套名称不能重复"), content);
}

QWidget *TNewAccountBookForm::buildStandardPage()
{
    lstAccountingStandard = new QListWidget;
    lstAccountingStandard->addItems({QStringLiteral("采用企业会计准则的单位"), QStringLiteral("采用小企业会计准则的单位")});
    auto *content = new QFormLayout;
    content->addRow(QStringLiteral("会计准则:"), lstAccountingStandard);
    return page(QStringLiteral("（2/5）会计准则"), QStringLiteral("选择帐套采用的会计准则"), content);
}

QWidget *TNewAccountBookForm::buildChartPage()
{
    chkPreset = new QCheckBox(QStringLiteral("生成预设科目"));
    chkPreset->setChecked(true);
    // The chart below is the one every account set gets; nothing else is made.
    inertcontrol::inert(chkPreset);
    RzTreeView1 = new QTreeWidget;
    RzTreeView1->setHeaderHidden(true);
    auto *content = new QVBoxLayout;
    content->addWidget(chkPreset);
    content->addWidget(RzTreeView1);
    return page(QStringLiteral("（3/5）科目预置"),
                QStringLiteral("根据需要系统可以依据的会计准则特点自动建立会计科目"), content);
}

QWidget *TNewAccountBookForm::buildCurrencyPage()
{
    edtStandardCoinCode = new QLineEdit;
    edtStandardCoinCode->setMaxLength(10);
    edtStandardCoin = new QLineEdit;
    edtStandardCoin->setMaxLength(10);
    auto *content = new QFormLayout;
    content->addRow(QStringLiteral("本位币编码:"), edtStandardCoinCode);
    content->addRow(QStringLiteral("本位币名称:"), edtStandardCoin);
    return page(QStringLiteral("（4/5）本位币"), QStringLiteral("指定本帐套使用的本位币"), content);
}

QWidget *TNewAccountBookForm::buildPeriodPage()
{
    seAccountingYear = new QSpinBox;
    seAccountingYear->setRange(2010, 2050);
    seAccountingYear->setValue(2014);
    edtBegingDate = formcontrols::readOnlyEdit(QStringLiteral("2014-01-01"), nullptr);
    edtEndDate = formcontrols::readOnlyEdit(QStringLiteral("2014-12-31"), nullptr);
    dtpStartDate = formcontrols::datePicker(QDate(2015, 4, 10), nullptr);
    ListView1 = new QTreeWidget;
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("期间"), QStringLiteral("开始日期"), QStringLiteral("结束日期")});
    // Connected after the initial setValue, so that first value fires nothing here; FormShow fills
    // the periods for it instead.
    connect(seAccountingYear, &QSpinBox::valueChanged, this, &TNewAccountBookForm::seAccountingYearChange);
    auto *content = new QFormLayout;
    content->addRow(QStringLiteral("会计年度"), seAccountingYear);
    content->addRow(QStringLiteral("起始日期"), edtBegingDate);
    content->addRow(QStringLiteral("结束日期"), edtEndDate);
    content->addRow(QStringLiteral("帐套启用日期"), dtpStartDate);
    content->addRow(ListView1);
    return page(QStringLiteral("（5/5）会计期间"), QStringLiteral("请指定会计期间的期间数和起止日期"), content);
}

void TNewAccountBookForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The chart and the periods are drawn afresh; the page and the inputs stay.
void TNewAccountBookForm::FormShow()
{
    guardHandler(this, [&] { buildChartTree(); });
    // The periods follow the year the spin box holds now; the year itself is not reset between
    // showings.
    fillPeriods(seAccountingYear->value());
    pages_->updateButtons();
    lstAccountingStandard->setCurrentRow(1);
}

// One node per category with its accounts. The chart's filter is borrowed
// and put back: other forms and the answers see the chart as they left it.
void TNewAccountBookForm::buildChartTree()
{
    RzTreeView1->clear();
    ClientDataSet &chart = *DM_->AccountSUBCDS;
    // An inactive chart leaves the tree empty and the filter untouched.
    if (!chart.active())
        return;
    const QString foundFilter = chart.filter();
    // Both the filter text and the filtered flag are saved, because other users of the chart may
    // have either set.
    const bool foundFiltered = chart.filtered();
    try {
        for (const char *category : kCategories) {
            const QString name = QString::fromUtf8(category);
            // Each pass narrows the chart to one category; the category names contain no quote, so
            // the quoted literal stays intact.
            chart.setFilter(QStringLiteral("SubCategory='%1'").arg(name));
            chart.setFiltered(true);
            auto *node = new QTreeWidgetItem(RzTreeView1, {name});
            for (chart.first(); !chart.eof(); chart.next())
                new QTreeWidgetItem(node, {chart.fieldByName(QStringLiteral("SubNo")).asString() + QLatin1Char(' ')
                                           + chart.fieldByName(QStringLiteral("SubTitle")).asString()});
        }
    } catch (const DataSetError &) {
        chart.setFilter(foundFilter);
        chart.setFiltered(foundFiltered);
        // On a dataset error the caller's filter is put back before the error travels on.
        throw;
    }
    chart.setFilter(foundFilter);
    chart.setFiltered(foundFiltered);
    // The first category is opened and made current, so the step opens showing accounts rather
    // than six closed nodes.
    if (QTreeWidgetItem *first = RzTreeView1->topLevelItem(0)) {
        first->setExpanded(true);
        RzTreeView1->setCurrentItem(first);
    }
}

void TNewAccountBookForm::fillPeriods(int year)
{
    ListView1->clear();
    for (int month = 1; month <= 12; ++month) {
        const QDate first(year, month, 1);
        // The end of a month is the day before the next month's first day: month 12 ends on the
        // 31st because the next first day falls in the following year, and February ends on its
        // 28th or 29th as the year requires.
        new QTreeWidgetItem(ListView1, {QString::number(month), first.toString(QStringLiteral("yyyy-MM-dd")),
                                        first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))});
    }
}

void TNewAccountBookForm::seAccountingYearChange(int year)
{
    // The texts stay in ISO form, which SaveAccountBook parses back with Qt::ISODate.
    edtBegingDate->setText(QStringLiteral("%1-01-01").arg(year));
    edtEndDate->setText(QStringLiteral("%1-12-31").arg(year));
    fillPeriods(year);
}

bool TNewAccountBookForm::nameIsNew()
{
    ClientDataSet &sets = *DM_->AccountingCDS;
    const QString name = edtSOBName->text().trimmed();
    // An inactive set or an empty name counts as new; btnFinishClick deals with the empty name on
    // its own.
    if (!sets.active() || name.isEmpty())
        return true;
    const int field = sets.findField(QStringLiteral("accountingName"));
    for (int row = 0; row < sets.recordCount(); ++row) {
        if (sets.valueAt(row, field).toString().trimmed() == name) {
            // The warning is shown here, so both pageShown and btnFinishClick get it without
            // repeating it.
            dialogs::messageBox(this, QStringLiteral("帐套名称“%1”已经存在，帐套名称不能重复。").arg(name),
                                windowTitle(), dialogs::MB_OK | dialogs::MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

// Leaving the name page with a name that is taken goes back to it.
void TNewAccountBookForm::pageShown(int index)
{
    // Index 1 is shown when 下一步 leaves the name page and also when 上一步 leaves step three; either
    // way, a taken name sends the wizard back to the name.
    if (index == 1 && !nameIsNew()) {
        pages_->previousPage();
        edtSOBName->setFocus();
    }
}

// Only a new, non-empty name makes a set; without a name 完成 cancels.
void TNewAccountBookForm::btnFinishClick()
{
    if (edtSOBName->text().trimmed().isEmpty()) {
        // An empty name gives 2, so the owner's after work, which saves and opens the set, does
        // not run.
        done(2);
        return;
    }
    if (!nameIsNew()) {
        // A taken name sends the wizard back to its first page, wherever 完成 was pressed.
        pages_->restart();
        edtSOBName->setFocus();
        return;
    }
    done(1);
}

void TNewAccountBookForm::reject()
{
    // The close button and Esc give 2, the same as 取消.
    done(2);
}

void TNewAccountBookForm::SaveAccountBook()
{
    ClientDataSet &sets = *DM_->SOBCDS;
    const QString name = edtSOBName->text().trimmed();
    rowwrite::appendRow(sets, [&] {
        sets.fieldByName(QStringLiteral("SOBName")).setValue(name);
        const QListWidgetItem *standard = lstAccountingStandard->currentItem();
        // With no standard selected, the field gets an empty string.
        sets.fieldByName(QStringLiteral("AccountingStandard")).setValue(standard ? standard->text() : QString());
        sets.fieldByName(QStringLiteral("StandardCoinCode")).setValue(edtStandardCoinCode->text());
        sets.fieldByName(QStringLiteral("StandardCoin")).setValue(edtStandardCoin->text());
        // The year is stored as the spin box's display text.
        sets.fieldByName(QStringLiteral("AccountingYear")).setValue(seAccountingYear->text());
        sets.fieldByName(QStringLiteral("BegingDate")).setValue(QDate::fromString(edtBegingDate->text(), Qt::ISODate));
        sets.fieldByName(QStringLiteral("EndDate")).setValue(QDate::fromString(edtEndDate->text(), Qt::ISODate));
        // The start date comes straight from the picker; the begin and end dates are parsed back
        // from their edit texts.
        sets.fieldByName(QStringLiteral("StartDate")).setValue(dtpStartDate->date());
    });
    // The set is made even when its file cannot be written: the learner is told.
    guardHandler(this, [&] { sets.saveToFile(winpath::inProgramFolder(QStringLiteral("SOBCDS.cds")), PacketFormat::Binary); });
    ClientDataSet &names = *DM_->AccountingCDS;
    // Once the name is in AccountingCDS, nameIsNew finds it the next time the wizard runs.
    rowwrite::appendRow(names, [&] { names.fieldByName(QStringLiteral("accountingName")).setValue(name); });
}
