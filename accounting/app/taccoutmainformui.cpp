/*
 * Builds the main window from static tables. Every menu item, page button or side-bar entry that
 * does something is a QAction, created once in buildActions and found again by object name through
 * action(). Whatever matches no action is made inert. buildWindow runs in a fixed order: the
 * actions first, because buildMenu, buildGroupBar and buildModulePage all look them up, then the
 * menu, the sky strip, the two stacked areas, the status bar and the timer. The eight switch
 * actions carry their page index as data, and page buttons follow the enabled state of the action
 * they run.
 */
#include "taccoutmainform.h"
#include "editorcommit.h"
#include "inertcontrol.h"
#include "paths.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

// The window's layout, menu and module pages. The tables below are the
// system's menu and pages; everything that does something is an action.
namespace {

// One command: the object name by which menus and pages find it, its caption, and the member the
// triggered action runs.
struct ActionEntry
{
    const char *name;
    const char *caption;
    void (TaccoutmainForm::*execute)();
};

// Each entry becomes one QAction in buildActions, and names must be unique because action()
// returns the first match. Two entries share the caption 单据列表, so only their names tell them
// apart.
const ActionEntry actionEntries[] = {
        {"actNewAccountBook", "新建帐套", &TaccoutmainForm::actNewAccountBookExecute},
        {"actCloseAccountBook", "关闭帐套", &TaccoutmainForm::actCloseAccountBookExecute},
        {"actAccountSUB", "会计科目", &TaccoutmainForm::actAccountSUBExecute},
        {"actCurrencyandRate", "币种汇率", &TaccoutmainForm::actCurrencyandRateExecute},
        {"actVoucherKind", "凭证类型", &TaccoutmainForm::actVoucherKindExecute},
        {"actDepartment", "部门", &TaccoutmainForm::actDepartmentExecute},
        {"actPersonnel", "职员", &TaccoutmainForm::actPersonnelExecute},
        {"actArea", "地区", &TaccoutmainForm::actAreaExecute},
        {"actSupplier", "供应商", &TaccoutmainForm::actSupplierExecute},
        {"actClient", "客户", &TaccoutmainForm::actClientExecute},
        {"actPaymentMethod", "付款方式", &TaccoutmainForm::actPaymentMethodExecute},
        {"actPaymentClause", "付款条件", &TaccoutmainForm::actPaymentClauseExecute},
        {"actFixedAssetKind", "固定资产类别", &TaccoutmainForm::actFixedAssetKindExecute},
        {"actFixedAssetChange", "固定资产变动方式", &TaccoutmainForm::actFixedAssetChangeExecute},
        {"actInputVoucher", "填制凭证", &TaccoutmainForm::actInputVoucherExecute},
        {"actVoucherManager", "凭证管理", &TaccoutmainForm::actVoucherManagerExecute},
        {"actVoucherCheck", "凭证复核", &TaccoutmainForm::actVoucherCheckExecute},
        {"actVoucherCashier", "出纳签字", &TaccoutmainForm::actVoucherCashierExecute},
        {"actVoucherCharger", "凭证记账", &TaccoutmainForm::actVoucherChargerExecute},
        {"actVoucherCheckOut", "期末结账", &TaccoutmainForm::actVoucherCheckOutExecute},
        {"ACTCourseSetOut", "科目期初", &TaccoutmainForm::ACTCourseSetOutExecute},
        {"actNewDebit", "应收借项", &TaccoutmainForm::actNewDebitExecute},
        {"actDebitList", "单据列表", &TaccoutmainForm::actDebitListExecute},
        {"actDebitVoucher", "应收凭证", &TaccoutmainForm::actDebitVoucherExecute},
        {"actNewCredit", "应付贷项", &TaccoutmainForm::actNewCreditExecute},
        {"actCreditCDSList", "单据列表", &TaccoutmainForm::actCreditCDSListExecute},
        {"actCreditCDSVoucher", "应付凭证", &TaccoutmainForm::actCreditCDSVoucherExecute},
        {"actWageType", "工资项目", &TaccoutmainForm::actWageTypeExecute},
        {"actWageTableInput", "工资录入", &TaccoutmainForm::actWageTableInputExecute},
        {"actWageSheet", "工资表目录", &TaccoutmainForm::actWageSheetExecute},
        {"actWageSheetVoucher", "工资凭证", &TaccoutmainForm::actWageSheetVoucherExecute},
        {"actNewFixedAsset", "固定资产增加", &TaccoutmainForm::actNewFixedAssetExecute},
        {"actReduceFixedAsset", "固定资产减少", &TaccoutmainForm::actReduceFixedAssetExecute},
        {"actFixedAssetVoucher", "固定资产凭证", &TaccoutmainForm::actFixedAssetVoucherExecute},
        {"actFixedAssetDepreciation", "计提折旧", &TaccoutmainForm::actFixedAssetDepreciationExecute},
        {"actUserManager", "用户管理", &TaccoutmainForm::actUserManagerExecute},
};

// A page switch: its name and caption. Its position in switchEntries is its Tag and its data.
struct SwitchEntry
{
    const char *name;
    const char *caption;
};

// In the order of their Tag, which is the index of the page they show.
const SwitchEntry switchEntries[] = {
    {"Switch2zongzhang", "总账管理"},   {"Switch2yingshou", "应收管理"},  {"switch2yingfu", "应付管理"},
    {"switch2gongzi", "工资管理"},      {"switch2gudingzichan", "固定资产"}, {"switch2xitong", "系统管理"},
    {"switch2jichubianma", "基础编码"}, {"switch2qichushezhi", "期初设置"},
};
// With eight switches, mid(0, 5) gives 总账管理 through 固定资产 to 财务处理, and mid(5) gives 系统管理, 基础编码 and
// 期初设置 to 基础设置.
const int financeGroupSize = 5; // 财务处理 holds the first five, 基础设置 the rest

// Menu items: an action's name, "-" for a separator, or an inert caption.
struct MenuEntry
{
    const char *objectName;
    const char *title;
    QList<const char *> items;
};

// The menu bar shows these in this order after 系统, and moduleMenus keeps the same order, so
// moduleMenus[0] is N2 and the last is N8. An item that is no action name, such as 往来单位, becomes
// an inert entry.
const MenuEntry moduleMenuEntries[] = {
    {"N2", "基础编码",
     {"actAccountSUB", "actCurrencyandRate", "actVoucherKind", "-", "actDepartment", "职员类型", "actPersonnel", "-",
      "actArea", "单位类型", "往来单位", "actSupplier", "actClient", "-", "actPaymentMethod", "actPaymentClause", "-",
      "actFixedAssetKind", "actFixedAssetChange"}},
    {"N3", "总账",
     {"actInputVoucher", "actVoucherManager", "-", "actVoucherCheck", "actVoucherCashier", "actVoucherCharger", "-",
      "actVoucherCheckOut", "取消结账", "-", "ACTCourseSetOut", "财务报表"}},
    {"N4", "应收",
     {"actNewDebit", "往来核销", "票据管理", "收款单", "坏账处理", "actDebitList", "actDebitVoucher", "期末处理",
      "应收账款查询", "应收账龄分析", "应收期初"}},
    {"N5", "应付",
     {"actNewCredit", "往来核销", "票据管理", "付款单", "actCreditCDSList", "actCreditCDSVoucher", "期末处理",
      "应付账款查询", "应付账龄分析", "应付期初"}},
    {"N6", "工资",
     {"工资类别", "actWageType", "新建工资表", "actWageTableInput", "actWageSheet", "工资分摊", "actWageSheetVoucher",
      "期末结账", "工资表查询"}},
    {"N7", "固定资产",
     {"actNewFixedAsset", "actReduceFixedAsset", "-", "变动列表", "固定资产卡片", "工作量录入", "actFixedAssetVoucher",
      "actFixedAssetDepreciation", "-", "固定资产期初"}},
    {"N8", "设置", {"actUserManager", "-", "单位档案", "开户行", "会计期间"}},
};

// Page buttons: "actX" runs the action with its caption, "actX|text" with its
// own caption, "~text" is an inert button, "#name" an inert picture-only
// button (name is its tip and picture). A button's picture is
// Image/tools/<action or caption or name>.png in Dobrelo's folder.
struct PageEntry
{
    QList<const char *> buttons;
    QList<const char *> relatedSettings; // the side panel "关联设置", when the page has one
};

// Entry i is the page of switch i, and its heading is that switch's caption, so both tables must
// have the same length and order (eight each).
const PageEntry pageEntries[] = {
    {{"actInputVoucher", "actVoucherManager", "actVoucherCheck", "actVoucherCashier", "actVoucherCharger|记账",
      "actVoucherCheckOut", "~取消结账", "#总账查询", "#明细账", "#科目余额表"},
     {"会计科目", "币种汇率", "凭证类型", "部门", "职员"}},
    {{"actNewDebit", "~应收贷项", "actDebitList", "actDebitVoucher", "#应收账款查询", "#应收账龄分析"}, {}},
    {{"actNewCredit", "~应付借项", "actCreditCDSList", "actCreditCDSVoucher", "#应付账款查询", "#应付账龄分析"}, {}},
    {{"~新建工资表", "actWageTableInput", "actWageSheet", "actWageSheetVoucher", "#工资表查询", "#工资分摊"}, {}},
    {{"actNewFixedAsset|固资增加", "actReduceFixedAsset|固资减少", "~变动列表", "~固资卡片", "~工作量录入",
      "actFixedAssetVoucher|固资凭证", "actFixedAssetDepreciation", "#固定资产查询", "#折旧清单"},
     {"会计科目", "凭证类型", "固定资产类别", "固定资产变动方式", "部门"}},
    {{"actUserManager", "~单位档案", "~开户行", "~会计期间"}, {}},
    {{"actAccountSUB", "actCurrencyandRate", "actVoucherKind", "actDepartment", "~职员类型", "actPersonnel",
      "actArea", "~单位类型", "actSupplier", "actClient", "actPaymentMethod", "actPaymentClause",
      "actFixedAssetKind", "actFixedAssetChange|固定资产方式"},
     {}},
    {{"ACTCourseSetOut", "~固定资产期初"}, {}},
};

// Table literals are UTF-8, so the Chinese captions need this conversion rather than Latin-1.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// An empty caption gives an icon-only button, which is how the '#' entries show just a picture.
QToolButton *pageButton(QWidget *parent, const QString &caption, const QString &picture)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumSize(88, 72);
    button->setIconSize(QSize(48, 48));
    button->setIcon(QIcon(winpath::inProgramFolder(QStringLiteral("Image\\tools\\") + picture + QStringLiteral(".png"))));
    return button;
}

// The system's title on the sky-blue strip: its picture when the program
// folder has one, else the title as text.
QLabel *stripTitle(QWidget *strip)
{
    auto *title = new QLabel(strip);
    title->setObjectName(QStringLiteral("stripTitle"));
    const QPixmap picture(winpath::inProgramFolder(QStringLiteral("Image\\title.png")));
    if (!picture.isNull()) {
        title->setPixmap(picture);
    } else {
        title->setText(QStringLiteral("会计信息系统"));
        QFont font = title->font();
        // Six points above the default size, the same enlargement buildModulePage gives its page
        // headings.
        font.setPointSize(font.pointSize() + 6);
        font.setBold(true);
        title->setFont(font);
        title->setContentsMargins(12, 0, 0, 0);
    }
    return title;
}

} // namespace

// A linear search over the content actions, then the switch actions, comparing object names. A
// null result is how buildMenu tells live items from inert ones. The joined list is built anew on
// each call.
QAction *TaccoutmainForm::action(const QString &name) const
{
    for (QAction *candidate : menuActionList + switchActions)
        if (candidate->objectName() == name)
            return candidate;
    return nullptr;
}

// buildActions must come before buildMenu and buildModuleArea. Both look actions up by name, and
// the module area also needs switchActions for its group bar and page headings.
void TaccoutmainForm::buildWindow()
{
    buildActions();
    buildMenu();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    skyStrip = new QFrame(central);
    skyStrip->setObjectName(QStringLiteral("skyStrip"));
    skyStrip->setFixedHeight(41);
    skyStrip->setAutoFillBackground(true);
    QPalette sky = skyStrip->palette();
    sky.setColor(QPalette::Window, QColor(135, 206, 235));
    skyStrip->setPalette(sky);
    auto *stripLayout = new QHBoxLayout(skyStrip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addWidget(stripTitle(skyStrip));
    stripLayout->addStretch(1);
    layout->addWidget(skyStrip);

    // Index 0 is the module area with group bar and pages; index 1 is an empty widget.
    RzPageControl2 = new QStackedWidget(central);
    RzPageControl2->setObjectName(QStringLiteral("RzPageControl2"));
    RzPageControl2->addWidget(buildModuleArea());
    RzPageControl2->addWidget(new QWidget(RzPageControl2));
    layout->addWidget(RzPageControl2, 1);
    setCentralWidget(central);

    buildStatusBar();
    // The timer is only created and connected here, with a 1 ms interval. Nothing in this file
    // starts it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TaccoutmainForm::Timer1Timer);

    // The client area below the menu is 1008 x 576.
    resize(1008, 576 + menuBar()->sizeHint().height());
    // Subtracting the window's own centre from the screen's available centre centres it. For
    // example, a 1920 x 1040 area (centre 959,519) and a 1008 x 598 window (centre 503,298) give
    // position 456,221. With no screen, the window keeps its default position.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// Content actions come first, so their order in menuActionList follows actionEntries.
void TaccoutmainForm::buildActions()
{
    for (const ActionEntry &entry : actionEntries) {
        auto *item = new QAction(text(entry.caption), this);
        item->setObjectName(text(entry.name));
        // What the learner typed into a cell counts before any action reads it.
        connect(item, &QAction::triggered, this, [this, execute = entry.execute] {
            // When commitAllOpenEditors returns false, the member is not called and the click does
            // nothing.
            if (editorcommit::commitAllOpenEditors())
                (this->*execute)();
        });
        menuActionList.append(item);
    }
    // One member serves all eight switches: it receives the triggering action, whose data is its
    // index in switchEntries.
    for (int tag = 0; tag < int(std::size(switchEntries)); ++tag) {
        auto *item = new QAction(text(switchEntries[tag].caption), this);
        item->setObjectName(text(switchEntries[tag].name));
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, item] { Switch2zongzhangExecute(item); });
        switchActions.append(item);
    }
}

// N9 and N11 are the same QAction objects as the table's 新建帐套 and 关闭帐套, so enabling or disabling
// either one shows wherever that action appears. 打开帐套 and 退出系统 are created here with their own
// slots.
void TaccoutmainForm::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *system = bar->addMenu(QStringLiteral("系统"));
    system->setObjectName(QStringLiteral("N1"));
    N9 = action(QStringLiteral("actNewAccountBook"));
    system->addAction(N9);
    N10 = system->addAction(QStringLiteral("打开帐套"), this, &TaccoutmainForm::N10Click);
    N10->setObjectName(QStringLiteral("N10"));
    N11 = action(QStringLiteral("actCloseAccountBook"));
    system->addAction(N11);
    system->addSeparator();
    // 重新登录 has no handler and is made inert.
    inertcontrol::inert(system->addAction(QStringLiteral("重新登录")));
    system->addSeparator();
    N15 = system->addAction(QStringLiteral("退出系统"), this, &TaccoutmainForm::N15Click);
    N15->setObjectName(QStringLiteral("N15"));

    for (const MenuEntry &entry : moduleMenuEntries) {
        QMenu *menu = bar->addMenu(text(entry.title));
        menu->setObjectName(text(entry.objectName));
        for (const char *item : entry.items) {
            const QString name = text(item);
            if (name == QLatin1String("-"))
                menu->addSeparator();
            else if (QAction *bound = action(name))
                menu->addAction(bound);
            else
                inertcontrol::inert(menu->addAction(name)); // no handler
        }
        moduleMenus.append(menu);
    }
}

// The group bar sits on the left and the stacked module pages on the right, starting on page 0,
// the 总账管理 page.
QWidget *TaccoutmainForm::buildModuleArea()
{
    auto *area = new QWidget;
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildGroupBar());
    RzPageControl1 = new QStackedWidget(area);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    for (int index = 0; index < int(std::size(pageEntries)); ++index)
        RzPageControl1->addWidget(buildModulePage(index));
    RzPageControl1->setCurrentIndex(0);
    layout->addWidget(RzPageControl1, 1);
    return area;
}

// The buttons take the switch actions as default actions. Each one therefore shows the switch's
// caption and triggers it when clicked.
QWidget *TaccoutmainForm::buildGroupBar()
{
    RzGroupBar1 = new QToolBox;
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    RzGroupBar1->setFixedWidth(160);
    const QList<std::pair<QString, QList<QAction *>>> groups{
        {QStringLiteral("财务处理"), switchActions.mid(0, financeGroupSize)},
        {QStringLiteral("基础设置"), switchActions.mid(financeGroupSize)},
    };
    for (const auto &[title, items] : groups) {
        auto *group = new QWidget;
        auto *column = new QVBoxLayout(group);
        for (QAction *item : items) {
            auto *button = new QToolButton(group);
            button->setDefaultAction(item);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            column->addWidget(button);
        }
        column->addStretch(1);
        RzGroupBar1->addItem(group, title);
    }
    return RzGroupBar1;
}

// index selects both the pageEntries row and the switch whose caption becomes the heading. Object
// names run from TabSheet1 to TabSheet8.
QWidget *TaccoutmainForm::buildModulePage(int index)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet%1").arg(index + 1));
    auto *layout = new QHBoxLayout(page);
    auto *main = new QVBoxLayout;
    auto *heading = new QLabel(switchActions[index]->text(), page);
    QFont headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 6);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    main->addWidget(heading);

    auto *grid = new QGridLayout;
    int position = 0;
    for (const char *entry : pageEntries[index].buttons) {
        const QString spec = text(entry);
        QToolButton *button = nullptr;
        // A '#' button has no caption, and its name serves as both tip and picture. A '~' button
        // uses its text as both caption and picture. Both kinds are inert.
        if (spec.startsWith(QLatin1Char('#'))) {
            button = pageButton(page, QString(), spec.mid(1));
            button->setToolTip(spec.mid(1));
            inertcontrol::inert(button);
        } else if (spec.startsWith(QLatin1Char('~'))) {
            button = pageButton(page, spec.mid(1), spec.mid(1));
            inertcontrol::inert(button);
        } else {
            // The part before '|' names the action. "actVoucherCharger|记账" binds actVoucherCharger
            // with the caption 记账, while a plain "actVoucherCheck" takes the action's own caption
            // 凭证复核. In this branch the picture and the object name come from the action's name;
            // the object name adds the suffix Button.
            QAction *bound = action(spec.section(QLatin1Char('|'), 0, 0));
            const QString caption = spec.contains(QLatin1Char('|')) ? spec.section(QLatin1Char('|'), 1) : bound->text();
            button = pageButton(page, caption, bound->objectName());
            button->setObjectName(bound->objectName() + QStringLiteral("Button"));
            // Clicking triggers the action, so the button goes through the same commit-then-run
            // wrapper as the menu item.
            connect(button, &QToolButton::clicked, bound, &QAction::trigger);
            // The button looks as live as the action it runs.
            button->setEnabled(bound->isEnabled());
            connect(bound, &QAction::enabledChanged, button, &QWidget::setEnabled);
        }
        // Five buttons per row: position 9, the tenth button of page 0, lands at row 1, column 4.
        grid->addWidget(button, position / 5, position % 5);
        ++position;
    }
    main->addLayout(grid);
    main->addStretch(1);
    layout->addLayout(main, 1);

    // Only page 0 (总账管理) and page 4 (固定资产) list related settings, and these are plain labels.
    if (!pageEntries[index].relatedSettings.isEmpty()) {
        auto *panel = new QGroupBox(QStringLiteral("关联设置"), page);
        auto *list = new QVBoxLayout(panel);
        for (const char *item : pageEntries[index].relatedSettings)
            list->addWidget(new QLabel(text(item), panel));
        list->addStretch(1);
        layout->addWidget(panel);
    }
    return page;
}

// Four fixed-width panes, 828 pixels in all, named RzStatusPane1 to RzStatusPane4 in table order.
// Each member pointer is set through the address held in the table.
void TaccoutmainForm::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("RzStatusBar1"));
    const QList<std::pair<QLabel **, int>> panes{
        {&RzStatusPane1, 173}, {&RzStatusPane2, 172}, {&RzStatusPane3, 173}, {&RzStatusPane4, 310}};
    int number = 1;
    for (const auto &[pane, width] : panes) {
        *pane = new QLabel(bar);
        (*pane)->setObjectName(QStringLiteral("RzStatusPane%1").arg(number++));
        (*pane)->setFixedWidth(width);
        bar->addWidget(*pane);
    }
}
