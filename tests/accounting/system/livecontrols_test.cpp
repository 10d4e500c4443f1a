// Every control that looks live acts. One walk over Dobrelo's main window and
// every form its actions open, with every action switched on: each enabled
// push button, tool button and menu entry is pressed, and must change
// something the learner can see or that the answers read - a window or box
// opened, the window closed, a dataset or a saved file changed, a page, the
// focus, a selection or a control's text or state changed. A control that
// does none of these is dead and must be shown greyed.
#include "../support/questionfixture.h"
#include "clientdataset.h"
#include "datasetexception.h"
#include "wizardpages.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <functional>
#include <set>

namespace {

// The 35 actions that open a form; the wage input is walked with each of
// its two forms. The voucher steps come first, while the question's vouchers
// are there to stamp: the editor's 确定 replaces them with its own.
const char *const kActions[] = {
    "actVoucherManager", "actVoucherCheck", "actVoucherCashier", "actVoucherCharger", "actVoucherCheckOut",
    "actNewAccountBook", "actAccountSUB", "actCurrencyandRate", "actVoucherKind", "actDepartment",
    "actPersonnel", "actArea", "actSupplier", "actClient", "actPaymentMethod", "actPaymentClause",
    "actFixedAssetKind", "actFixedAssetChange", "actInputVoucher", "ACTCourseSetOut", "actDebitList",
    "actNewDebit", "actDebitVoucher", "actCreditCDSList", "actNewCredit", "actCreditCDSVoucher",
    "actWageType", "actWageTableInput", "actWageSheet", "actWageSheetVoucher", "actNewFixedAsset",
    "actReduceFixedAsset", "actFixedAssetVoucher", "actFixedAssetDepreciation", "actUserManager"};

QString everyActionOn(const char *wageInput)
{
    QString config = QStringLiteral("Step=0\r\nNeedLogin=0\r\nbaobiao=0\r\nloginname=张敏\r\n"
                                    "userloginDate=2025-01-31\r\naccountingName=北京恒远商贸有限公司\r\n"
                                    "VoucherCDS=VoucherCDS.cds\r\n");
    for (const char *action : kActions)
        config += QString::fromLatin1(action) + QLatin1Char('=') +
                  (qstrcmp(action, "actWageTableInput") == 0 ? QString::fromLatin1(wageInput) : QStringLiteral("1")) +
                  QStringLiteral("\r\n");
    return config;
}

// A control to press and the page of a stack it shows on; or another way a
// learner opens a form (a double-click on a row).
struct Press {
    QPointer<QWidget> stack; // a stacked widget or a tool box
    int page = -1;
    QPointer<QObject> control;
    QString name;
    std::function<bool()> act;
};

// The parts Qt builds into its own widgets (a list's arrow, a calendar's
// buttons, a toolbar's overflow) are not the form's controls.
bool isQtPart(const QWidget *widget, const QWidget *root)
{
    if (widget->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget *w = widget; w && w != root; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
            qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QTabBar *>(w))
            return true;
    }
    return false;
}

// Shows the page as the learner reaches it: the wizard's buttons follow it.
void showPage(QWidget *pages, int page)
{
    if (auto *box = qobject_cast<QToolBox *>(pages))
        box->setCurrentIndex(page);
    else
        static_cast<QStackedWidget *>(pages)->setCurrentIndex(page);
    for (WizardPages *navigation : pages->window()->findChildren<WizardPages *>())
        navigation->updateButtons();
    QCoreApplication::processEvents();
}

QString captionOf(const QObject *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        const auto *tool = qobject_cast<const QToolButton *>(button);
        if (tool && tool->defaultAction())
            return tool->defaultAction()->text();
        return button->text().isEmpty() ? button->toolTip() : button->text();
    }
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->text();
    return QString();
}

bool pressable(const QObject *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isVisible() && button->isEnabled();
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->isVisible() && action->isEnabled();
    return false;
}

// The push and tool buttons the learner sees, page by page, and the entries
// of the window's menus.
QList<Press> controlsOf(QWidget &window)
{
    QList<Press> found;
    std::set<const QObject *> seen;
    const auto collect = [&](QWidget *stack, int page) {
        QCoreApplication::processEvents();
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            if (seen.count(button) || isQtPart(button, &window) || !pressable(button) ||
                !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
                continue;
            seen.insert(button);
            found.append({stack, page, button, captionOf(button), {}});
        }
    };
    collect(nullptr, -1);
    for (QStackedWidget *stack : window.findChildren<QStackedWidget *>()) {
        if (isQtPart(stack, &window))
            continue;
        const int shown = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            showPage(stack, page);
            collect(stack, page);
        }
        showPage(stack, shown);
    }
    for (QToolBox *box : window.findChildren<QToolBox *>()) {
        const int shown = box->currentIndex();
        for (int item = 0; item < box->count(); ++item) {
            showPage(box, item);
            collect(box, item);
        }
        showPage(box, shown);
    }
    for (QMenuBar *bar : window.findChildren<QMenuBar *>())
        for (QAction *top : bar->window() == &window ? bar->actions() : QList<QAction *>())
            if (top->menu())
                for (QAction *entry : top->menu()->actions())
                    if (!entry->isSeparator() && !entry->menu() && pressable(entry))
                        found.append({nullptr, -1, entry, top->text() + QStringLiteral("→") + entry->text(), {}});
    return found;
}

// Brings the control before the learner: its page shown, and the focus a
// click gives a button (that alone is no change the press made).
bool prepare(const Press &p)
{
    if (p.act)
        return true;
    if (p.stack)
        showPage(p.stack, p.page);
    if (!p.control || !pressable(p.control))
        return false;
    if (auto *button = qobject_cast<QAbstractButton *>(p.control.data()); button && button->focusPolicy() & Qt::ClickFocus)
        button->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    return true;
}

// A real press: a click in the middle of a button, a menu entry chosen.
bool act(const Press &p)
{
    if (p.act)
        return p.act();
    if (auto *button = qobject_cast<QAbstractButton *>(p.control.data()))
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    else
        static_cast<QAction *>(p.control.data())->trigger();
    QCoreApplication::processEvents();
    return true;
}

bool press(const Press &p)
{
    return prepare(p) && act(p);
}

QString modelText(const QAbstractItemModel *model)
{
    QStringList cells;
    if (!model)
        return QString();
    cells << QString::number(model->rowCount()) << QString::number(model->columnCount());
    for (int row = 0; row < model->rowCount() && row < 200; ++row)
        for (int col = 0; col < model->columnCount(); ++col)
            cells << model->index(row, col).data().toString()
                  << model->index(row, col).data(Qt::CheckStateRole).toString();
    return cells.join(QLatin1Char('|'));
}

// What the learner sees of a window: every widget's visibility and state.
QString windowState(QWidget &window)
{
    QStringList parts{QString::number(window.isVisible())};
    for (QWidget *w : window.findChildren<QWidget *>()) {
        parts << QString::fromLatin1(w->metaObject()->className()) + QString::number(w->isVisible()) +
                     QString::number(w->isEnabled()) + w->styleSheet();
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            parts << button->text() + QString::number(button->isChecked());
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            parts << edit->text();
        if (auto *box = qobject_cast<QComboBox *>(w))
            parts << box->currentText() + QString::number(box->count());
        if (auto *stack = qobject_cast<QStackedWidget *>(w))
            parts << QString::number(stack->currentIndex());
        if (auto *text = qobject_cast<QPlainTextEdit *>(w))
            parts << text->toPlainText();
        if (auto *label = qobject_cast<QLabel *>(w))
            parts << label->text();
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            parts << modelText(view->model());
            parts << QString::number(view->currentIndex().row()) + QLatin1Char(',') +
                         QString::number(view->currentIndex().column());
            if (view->selectionModel())
                parts << QString::number(view->selectionModel()->selectedIndexes().size());
        }
    }
    for (QAction *action : window.findChildren<QAction *>())
        parts << action->text() + QString::number(action->isEnabled()) + QString::number(action->isChecked());
    if (QWidget *focus = QApplication::focusWidget())
        parts << QStringLiteral("focus ") + focus->metaObject()->className() + focus->objectName();
    return parts.join(QLatin1Char('\n'));
}

QString dataState(TDM &dm, const QString &program)
{
    QStringList parts;
    for (ClientDataSet *dataSet : dm.findChildren<ClientDataSet *>()) {
        parts << dataSet->objectName() + QString::number(dataSet->active());
        if (!dataSet->active())
            continue;
        parts << dataSet->filter() + QString::number(dataSet->filtered()) + QString::number(dataSet->recNo()) +
                     QString::number(int(dataSet->state()));
        if (dataSet->state() == ClientDataSet::State::Edit || dataSet->state() == ClientDataSet::State::Insert) {
            // Saving would post the open row, which the press under test may
            // still post or cancel: its values are read instead.
            for (const auto &field : dataSet->fields())
                parts << dataSet->fieldByName(field.name).asString();
            continue;
        }
        try {
            parts << QString::fromLatin1(dataSet->saveToBytes(PacketFormat::Binary).toBase64());
        } catch (const DataSetError &) {
            parts << QStringLiteral("unsaveable");
        }
    }
    for (const QFileInfo &file : QDir(program).entryInfoList(QDir::Files))
        parts << file.fileName() + QString::number(file.size()) +
                     QString::number(file.lastModified().toMSecsSinceEpoch());
    return parts.join(QLatin1Char('\n'));
}

// The presses that are answered with a box, by where they are pressed
// (action's form › control › ...), and the box's text.
const std::map<QString, QString> kBoxes = {
    {QStringLiteral("actAccountSUB › 新增 › 确认"), QStringLiteral("请填写科目编码。")},
    {QStringLiteral("actCurrencyandRate › 新增 › 确认"), QStringLiteral("请填写币种编码。")},
    {QStringLiteral("actVoucherKind › 新增 › 确认"), QStringLiteral("请填写类型编码。")},
    {QStringLiteral("actDepartment › 新增 › 确认"), QStringLiteral("请填写部门编码。")},
    {QStringLiteral("actPersonnel › 新增 › 确认"), QStringLiteral("请填写职员编码。")},
    {QStringLiteral("actArea › 新增 › 确认"), QStringLiteral("请填写地区编码。")},
    {QStringLiteral("actSupplier › 新增 › 确认"), QStringLiteral("请填写单位编码。")},
    {QStringLiteral("actClient › 新增 › 确认"), QStringLiteral("请填写单位编码。")},
    {QStringLiteral("actPaymentMethod › 新增 › 确认"), QStringLiteral("请填写付款方式编码。")},
    {QStringLiteral("actPaymentClause › 新增 › 确认"), QStringLiteral("请填写付款条件编码。")},
    {QStringLiteral("actReduceFixedAsset › 确认"), QStringLiteral("请选择要减少的固定资产。")},
    // An operator goes into an open formula row only (新增公式, or a cell of it
    // edited); on a sheet with none open the data layer refuses it.
    {QStringLiteral("actWageTableInput › 计算公式 › +"), QStringLiteral("数据操作失败，本次操作未完成：WageComputationalItemCDS: 数据表不在编辑或新增状态。")},
    {QStringLiteral("actWageTableInput › 计算公式 › -"), QStringLiteral("数据操作失败，本次操作未完成：WageComputationalItemCDS: 数据表不在编辑或新增状态。")},
    {QStringLiteral("actWageTableInput › 计算公式 › *"), QStringLiteral("数据操作失败，本次操作未完成：WageComputationalItemCDS: 数据表不在编辑或新增状态。")},
    {QStringLiteral("actWageTableInput › 计算公式 › /"), QStringLiteral("数据操作失败，本次操作未完成：WageComputationalItemCDS: 数据表不在编辑或新增状态。")},
};

class LiveControls : public SystemQuestion
{
protected:
    // Everything a press can change.
    QString state(QWidget &window)
    {
        return windowState(window) + windowState(*form) + dataState(*dm, program) +
               QString::number(dialogs::testing::shown().size());
    }

    static int modalsShown()
    {
        int count = 0;
        for (const dialogs::testing::Shown &entry : dialogs::testing::shown())
            count += entry.kind == QLatin1String("modal");
        return count;
    }

    // Answers the modal forms the action opens and the presses of chain open,
    // one inside the other, and works the last one.
    void queueChain(const QList<Press> &chain, int at, const std::function<void(QDialog &)> &work)
    {
        dialogs::testing::queueModal([this, chain, at, work](QDialog *dialog) {
            dialog->setResult(0);
            dialog->show();
            QApplication::setActiveWindow(dialog);
            if (at == chain.size()) {
                work(*dialog);
            } else {
                queueChain(chain, at + 1, work);
                EXPECT_TRUE(press(chain[at])) << chain[at].name.toStdString();
            }
            const int result = dialog->result();
            dialog->hide();
            return result;
        });
    }

    // Opens the action's form, and the nested form chain leads to, and works it.
    bool open(const char *action, const QList<Press> &chain, const std::function<void(QDialog &)> &work)
    {
        bool worked = false;
        queueChain(chain, 0, [&](QDialog &dialog) {
            work(dialog);
            worked = true;
        });
        trigger(action);
        dialogs::testing::clear(); // an answer left by a chain that went elsewhere
        return worked;
    }

    // Presses every control of the form, one opening of the form per press,
    // and walks the forms the presses open.
    void walk(const char *action, const QList<Press> &chain, const QString &trace)
    {
        QList<Press> controls;
        QPointer<QDialog> window;
        ASSERT_TRUE(open(action, chain, [&](QDialog &dialog) {
            window = &dialog;
            controls = controlsOf(dialog);
        })) << trace.toStdString();
        if (walked_.count(window.data()))
            return;
        walked_.insert(window.data());
        walkedForms_ << QString::fromLatin1(window->metaObject()->className());
        for (const Press &control : controls) {
            const QString name = trace + QStringLiteral(" › ") + control.name;
            bool opened = false; // a form the press opens is seen, and left at once
            bool changed = false;
            open(action, chain, [&](QDialog &dialog) {
                // A choice of an exclusive group that is already on cannot change.
                if (auto *button = qobject_cast<QAbstractButton *>(control.control.data());
                    button && button->isChecked() && (button->autoExclusive() || button->group())) {
                    changed = true;
                    return;
                }
                if (!prepare(control)) {
                    changed = true; // another press made it unpressable: nothing to judge
                    return;
                }
                const QString before = state(dialog);
                const int formsBefore = modalsShown();
                const auto box = kBoxes.find(name);
                if (box != kBoxes.end())
                    dialogs::testing::queueAnswer(dialogs::IDOK);
                act(control);
                changed = state(dialog) != before;
                if (box != kBoxes.end())
                    EXPECT_EQ(dialogs::testing::messages().last(), box->second) << name.toStdString();
                opened = modalsShown() > formsBefore;
            });
            if (!changed)
                dead_ << name;
            if (opened && chain.size() < 3) {
                QList<Press> deeper = chain;
                deeper.append(control);
                walk(action, deeper, name);
            }
        }
        if (window && window->inherits("TCourseSetOutForm"))
            walk(action, chain + QList<Press>{detailOpener(window)}, trace + QStringLiteral(" › 1122"));
    }

    // The receivables' detail opens with a double-click on account 1122.
    static Press detailOpener(QDialog *balances)
    {
        Press opener;
        opener.name = QStringLiteral("1122");
        opener.act = [grid = QPointer<QAbstractItemView>(balances->findChild<QAbstractItemView *>())] {
            if (!grid)
                return false;
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QModelIndex cell = grid->model()->index(row, 0);
                if (cell.data().toString() != QLatin1String("1122"))
                    continue;
                grid->scrollTo(cell);
                const QPoint centre = grid->visualRect(cell).center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
                return true;
            }
            return false;
        };
        return opener;
    }

    std::set<const QDialog *> walked_;
    QStringList walkedForms_;
    QStringList dead_;
};

TEST_F(LiveControls, EveryEnabledControlOfEveryFormActs)
{
    for (const char *wageInput : {"3", "1"}) {
        start(QStringLiteral("workflow01"), everyActionOn(wageInput));
        walked_.clear();
        for (const char *action : kActions)
            if (qstrcmp(wageInput, "1") != 0 || qstrcmp(action, "actWageTableInput") == 0)
                walk(action, {}, QString::fromLatin1(action));
    }
    // The forms opened from other forms are walked too.
    for (const char *nested : {"TMasterEditForm", "TCourseSetOutdetailForm", "TvoucherForm", "TEditWageSheetForm",
                               "TEditWageTypeForm", "TEditFixedAssetChangeForm"})
        EXPECT_TRUE(walkedForms_.contains(QLatin1String(nested))) << nested;
    EXPECT_TRUE(dead_.isEmpty()) << "controls that look live and do nothing:\n"
                                 << dead_.join(QLatin1Char('\n')).toStdString();
}

// The main window's menu entries and buttons, each pressed on a fresh start.
TEST_F(LiveControls, EveryEnabledControlOfTheMainWindowActs)
{
    start(QStringLiteral("workflow01"), everyActionOn("1"));
    const QList<Press> controls = controlsOf(*form);
    ASSERT_FALSE(controls.isEmpty());
    for (int i = 0; i < controls.size(); ++i) {
        start(QStringLiteral("workflow01"), everyActionOn("1"));
        const QList<Press> fresh = controlsOf(*form);
        ASSERT_EQ(fresh.size(), controls.size());
        const Press &control = fresh[i];
        // A page switch is pressed while another page shows.
        if (auto *tool = qobject_cast<QToolButton *>(control.control.data());
            tool && tool->defaultAction() && tool->defaultAction()->data().isValid())
            form->RzPageControl1->setCurrentIndex(tool->defaultAction()->data().toInt() == 0 ? 1 : 0);
        ASSERT_TRUE(prepare(control)) << control.name.toStdString();
        const QString before = state(*form);
        act(control);
        if (state(*form) == before)
            dead_ << control.name;
        dialogs::testing::clear();
    }
    EXPECT_TRUE(dead_.isEmpty()) << "controls that look live and do nothing:\n"
                                 << dead_.join(QLatin1Char('\n')).toStdString();
}

// The menu entries of the main window's menus, with the menu's caption.
QList<std::pair<QString, QAction *>> menuEntries(QWidget &window)
{
    QList<std::pair<QString, QAction *>> entries;
    for (QMenuBar *bar : window.findChildren<QMenuBar *>())
        for (QAction *top : bar->actions())
            if (top->menu())
                for (QAction *entry : top->menu()->actions())
                    if (!entry->isSeparator() && !entry->menu())
                        entries.append({top->text(), entry});
    return entries;
}

// A module page's button and the menu entry that does the same are enabled
// alike: a button that runs an action agrees with that action's entry, a
// button without an action with the entry of its caption. Checked with every
// action switched on and with the question's own switches.
TEST_F(LiveControls, EveryPageButtonAgreesWithItsMenuEntry)
{
    for (const QString &config : {everyActionOn("1"), QString()}) {
        SCOPED_TRACE(config.isEmpty() ? "the question's own switches" : "every action on");
        start(QStringLiteral("workflow01"), config);
        const QList<std::pair<QString, QAction *>> entries = menuEntries(*form);
        int compared = 0;
        for (QToolButton *button : form->RzPageControl1->findChildren<QToolButton *>()) {
            const QString caption = button->text().isEmpty() ? button->toolTip() : button->text();
            bool bound = false;
            for (const auto &[menu, entry] : entries)
                if (!entry->objectName().isEmpty() && button->objectName() == entry->objectName() + QStringLiteral("Button"))
                    bound = true;
            for (const auto &[menu, entry] : entries) {
                const bool same = bound ? button->objectName() == entry->objectName() + QStringLiteral("Button")
                                        : entry->text() == caption;
                if (!same)
                    continue;
                ++compared;
                EXPECT_EQ(button->isEnabled(), entry->isEnabled())
                    << "page button " << caption.toStdString() << " and menu entry " << menu.toStdString() << "→"
                    << entry->text().toStdString();
            }
        }
        EXPECT_GE(compared, 20);
    }
}

} // namespace
