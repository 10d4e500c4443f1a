/*
 * Tests the main form's action gate: an action opens its form only when config.txt gives its key
 * an accepted value, which is exactly "1" for most actions and 1, 2 or 3 for actWageTableInput.
 * Actions that are switched off show disabled in the menus and on page buttons. Each test writes
 * config.txt, calls create() to build a new form, and may then register forms. Registered
 * factories make dialogs whose titles are the action names, so the modals recorded by
 * dialogs::testing show which gates opened. Other tests cover creating a form once and reusing it,
 * the before and after work around each showing, and turning dataset errors into messages.
 */
#include "mainformfixture.h"
#include "datasetexception.h"
#include "registerforms.h"
#include "tvoucherform.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// Gives every menu action a plain QDialog factory and reads back the captions of the modal dialogs
// shown, counting factory calls per action name.
class ActionGate : public MainFormFixture
{
protected:
    // Every action gets a test form, so that passing the gate shows something.
    void registerTestForms()
    {
        // Must run after create(), because it walks the menuActionList of the form that now
        // exists; a form built later has no factories.
        for (QAction *item : form->menuActionList) {
            const QString name = item->objectName();
            form->setActionForm(name, [this, name](QWidget *parent) {
                // Counts factory calls, so a test can tell a reused form from a newly built one.
                ++created[name];
                auto *dialog = new QDialog(parent);
                dialog->setWindowTitle(name);
                return dialog;
            });
        }
    }

    QStringList modalsShown() const
    {
        // Keeps only entries of kind "modal", so message boxes recorded in shown() never count as
        // opened forms.
        QStringList captions;
        for (const dialogs::testing::Shown &entry : dialogs::testing::shown())
            if (entry.kind == QLatin1String("modal"))
                captions << entry.caption;
        return captions;
    }

    // Maps action names to creation counts; an action that was never created reads 0 through
    // operator[].
    std::map<QString, int> created;
};

TEST_F(ActionGate, OnlyTheExactValueOneOpensAnAction)
{
    struct Case
    {
        const char *action;
        const char *value; // nullptr: no key at all
        bool opens;
    };
    // Only "1" opens: trailing or leading spaces, "0", an empty value, a missing key and other
    // digits all stay shut. ACTCourseSetOut is matched as spelled.
    const Case cases[] = {
        {"actArea", "1", true},
        {"actClient", "1 ", false},
        {"actSupplier", " 1", false},
        {"actDepartment", "0", false},
        {"actPersonnel", "", false},
        {"actVoucherKind", nullptr, false},
        {"actAccountSUB", "2", false},
        {"ACTCourseSetOut", "1", true},
        {"actWageTableInput", "1", true},
        {"actWageType", "3", false},
    };
    // Lines end in CR LF, and cases with a null value add no line, so actVoucherKind has no key at
    // all rather than an empty value.
    QString config = QStringLiteral("Step=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\n");
    for (const Case &c : cases)
        if (c.value)
            config += QLatin1String(c.action) + QLatin1Char('=') + QString::fromUtf8(c.value) + QStringLiteral("\r\n");
    write(QStringLiteral("config.txt"), config);
    create();
    registerTestForms();
    for (const Case &c : cases) {
        // Cleared before each trigger so that modalsShown holds only this action's dialog.
        dialogs::testing::clear();
        form->action(QLatin1String(c.action))->trigger();
        EXPECT_EQ(modalsShown(), c.opens ? QStringList{QLatin1String(c.action)} : QStringList()) << c.action;
        // A shut gate never creates the form, so actionForm stays null; an open gate keeps the
        // created dialog.
        EXPECT_EQ(form->actionForm(QLatin1String(c.action)) != nullptr, c.opens) << c.action;
    }
    // A gate that stays shut shows nothing at all, not even a message.
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(ActionGate, WageInputTakesOneTwoOrThree)
{
    for (const char *value : {"1", "2", "3", "4", "0", "2 "}) {
        write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\nactWageTableInput=") + QLatin1String(value));
        create();
        // contains() is a substring test, so the length check is what rejects "2 ". For example,
        // "4" fails contains and "2" passes both checks.
        const bool expected = QByteArray("123").contains(value) && qstrlen(value) == 1;
        EXPECT_EQ(form->actionEnabled(QStringLiteral("actWageTableInput")), expected) << value;
    }
}

// An action the configuration leaves off shows greyed in its menu and on its
// page, and one switched on shows live; 关闭帐套 has no gate.
TEST_F(ActionGate, ActionsLeftOffShowDisabledInMenuAndOnPage)
{
    struct Case
    {
        const char *action;
        const char *value; // nullptr: no key at all
        bool live;
    };
    // The range 1 to 3 belongs only to actWageTableInput: actWageSheet=2 stays off.
    // actCloseAccountBook=0 is still live because that action has no gate.
    const Case cases[] = {
        {"actArea", "1", true},           {"actClient", "1 ", false},      {"actDepartment", "0", false},
        {"actVoucherKind", nullptr, false}, {"actWageTableInput", "2", true}, {"actWageSheet", "2", false},
        {"actNewAccountBook", "1", true}, {"actUserManager", "", false},    {"actCloseAccountBook", "0", true},
    };
    QString config = QStringLiteral("Step=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\n");
    for (const Case &c : cases)
        if (c.value)
            config += QLatin1String(c.action) + QLatin1Char('=') + QString::fromUtf8(c.value) + QStringLiteral("\r\n");
    write(QStringLiteral("config.txt"), config);
    create();
    for (const Case &c : cases) {
        const QString name = QLatin1String(c.action);
        QAction *item = form->action(name);
        ASSERT_NE(item, nullptr) << c.action;
        EXPECT_EQ(item->isEnabled(), c.live) << c.action;
        // The menu entry is the action itself; a page button follows it.
        bool inMenu = false;
        // findChildren searches recursively, so an action placed in a submenu also counts as in a
        // menu.
        for (QMenu *menu : form->menuBar()->findChildren<QMenu *>())
            inMenu = inMenu || menu->actions().contains(item);
        EXPECT_TRUE(inMenu) << c.action;
        if (auto *button = form->findChild<QToolButton *>(name + QStringLiteral("Button"))) {
            EXPECT_EQ(button->isEnabled(), c.live) << c.action;
        }
    }
    for (const char *paged : {"actArea", "actClient", "actDepartment", "actWageTableInput", "actWageSheet"})
        EXPECT_NE(form->findChild<QToolButton *>(QLatin1String(paged) + QStringLiteral("Button")), nullptr) << paged;

    // Closing the account set offers 新建帐套 again only where it is switched on.
    form->action(QStringLiteral("actCloseAccountBook"))->trigger();
    EXPECT_TRUE(form->N9->isEnabled());
    // A new form built with actNewAccountBook=0 gives the contrasting result for the same closing
    // step.
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\nactNewAccountBook=0\r\n"));
    create();
    form->action(QStringLiteral("actCloseAccountBook"))->trigger();
    EXPECT_FALSE(form->N9->isEnabled());
}

TEST_F(ActionGate, FormIsCreatedOnFirstUseAndReusedWithItsState)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\nactInputVoucher=1\r\n"));
    create();
    registerTestForms();
    QAction *input = form->action(QStringLiteral("actInputVoucher"));
    input->trigger();
    QDialog *first = form->actionForm(QStringLiteral("actInputVoucher"));
    ASSERT_NE(first, nullptr);
    // A dynamic property stands in for what the learner typed; it still reads 42 only if the
    // second trigger reuses the same dialog.
    first->setProperty("learnerInput", 42);
    input->trigger();
    EXPECT_EQ(form->actionForm(QStringLiteral("actInputVoucher")), first);
    EXPECT_EQ(first->property("learnerInput").toInt(), 42);
    EXPECT_EQ(created[QStringLiteral("actInputVoucher")], 1);
    // There is one creation but two showings, because every trigger shows the kept form again.
    EXPECT_EQ(modalsShown().size(), 2);
}

TEST_F(ActionGate, ActionWithoutItsFormYetPassesTheGateQuietly)
{
    // No form is registered for actArea here, so passing the gate must show nothing and leave
    // actionForm null.
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nNeedLogin=1\r\nactArea=1\r\n"));
    create();
    form->action(QStringLiteral("actArea"))->trigger();
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    EXPECT_EQ(form->actionForm(QStringLiteral("actArea")), nullptr);
}

TEST_F(ActionGate, PageButtonsAndMenuItemsRunTheSameGatedActions)
{
    // Only actVoucherCharger and actClient are switched on, so the actInputVoucher button below
    // stays inert.
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\nactVoucherCharger=1\r\nactClient=1\r\n"));
    create();
    registerTestForms();
    // The page button carries its own caption and runs the action.
    auto *charger = form->findChild<QToolButton *>(QStringLiteral("actVoucherChargerButton"));
    ASSERT_NE(charger, nullptr);
    EXPECT_EQ(charger->text(), QStringLiteral("记账"));
    charger->click();
    auto *client = form->findChild<QToolButton *>(QStringLiteral("actClientButton"));
    ASSERT_NE(client, nullptr);
    client->click();
    // A button of an action that is switched off does nothing.
    form->findChild<QToolButton *>(QStringLiteral("actInputVoucherButton"))->click();
    // Captions come out in click order; the switched-off button adds nothing.
    EXPECT_EQ(modalsShown(), (QStringList{QStringLiteral("actVoucherCharger"), QStringLiteral("actClient")}));

    // Menu 总账 lists its items in order, the inert ones without an action name.
    auto *ledger = form->findChild<QMenu *>(QStringLiteral("N3"));
    ASSERT_NE(ledger, nullptr);
    QStringList items;
    for (QAction *item : ledger->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->objectName().isEmpty() ? item->text() : item->objectName());
    EXPECT_EQ(items, (QStringList{QStringLiteral("actInputVoucher"), QStringLiteral("actVoucherManager"),
                                  QStringLiteral("-"), QStringLiteral("actVoucherCheck"),
                                  QStringLiteral("actVoucherCashier"), QStringLiteral("actVoucherCharger"),
                                  QStringLiteral("-"), QStringLiteral("actVoucherCheckOut"), QStringLiteral("取消结账"),
                                  QStringLiteral("-"), QStringLiteral("ACTCourseSetOut"), QStringLiteral("财务报表")}));
    EXPECT_EQ(form->menuBar()->actions().size(), 8);
}

// The whole flow of an action: gate, form chosen by the configuration value
// and created once, work before every showing, work after only on result 1.
TEST_F(ActionGate, BeforeAndAfterWorkFollowTheFormsResult)
{
    struct Case
    {
        const char *value;
        int result;         // what the form returns
        bool opens;
        const char *form;   // the form the value chooses
        bool afterRuns;
    };
    // Any value other than "1" makes the factory build form2, so "3" picks form2. Result 0 skips
    // the after work, and "1 " and "0" never pass the gate.
    const Case cases[] = {
        {"1", 1, true, "form1", true},  {"1", 2, true, "form1", false}, {"2", 1, true, "form2", true},
        {"3", 0, true, "form2", false}, {"1 ", 1, false, "", false},    {"0", 1, false, "", false},
    };
    for (const Case &c : cases) {
        // Each case builds a new form, so the create function runs again and receives the
        // configured value.
        write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\nactWageTableInput=") + QString::fromUtf8(c.value));
        create();
        QStringList log;
        TaccoutmainForm::ActionForm action;
        action.create = [&log](QWidget *parent, const QString &value) {
            auto *dialog = new QDialog(parent);
            dialog->setObjectName(value == QLatin1String("1") ? QStringLiteral("form1") : QStringLiteral("form2"));
            log << QStringLiteral("create ") + dialog->objectName();
            return dialog;
        };
        action.before = [&log](QDialog &form) { log << QStringLiteral("before ") + form.objectName(); };
        action.after = [&log](QDialog &form) { log << QStringLiteral("after ") + form.objectName(); };
        form->setActionForm(QStringLiteral("actWageTableInput"), action);
        dialogs::testing::clear();
        if (c.opens) // a shut gate shows no form
            dialogs::testing::queueModal([&log, result = c.result](QDialog *dialog) {
                log << QStringLiteral("show ") + dialog->objectName();
                return result;
            });
        form->action(QStringLiteral("actWageTableInput"))->trigger();
        QStringList expected;
        if (c.opens) {
            const QString name = QLatin1String(c.form);
            expected << QStringLiteral("create ") + name << QStringLiteral("before ") + name
                     << QStringLiteral("show ") + name;
            if (c.afterRuns)
                expected << QStringLiteral("after ") + name;
        }
        // For example, value "2" with result 1 gives create form2, before form2, show form2 and
        // after form2; result 2 with value "1" stops after show form1.
        EXPECT_EQ(log, expected) << c.value << " " << c.result;
    }
}

// A dataset error in the work around a form is shown, not thrown into the
// event loop.
TEST_F(ActionGate, DataSetErrorInTheWorkIsShown)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nNeedLogin=1\r\nactArea=1\r\n"));
    create();
    TaccoutmainForm::ActionForm action;
    action.create = [](QWidget *parent, const QString &) { return new QDialog(parent); };
    // The before work throws ahead of the showing; the gate turns the error into a prefixed
    // message, which the IDOK queued below answers.
    action.before = [](QDialog &) { throw DataSetError(QStringLiteral("Dataset not in edit or insert mode")); };
    form->setActionForm(QStringLiteral("actArea"), action);
    dialogs::testing::queueAnswer(dialogs::IDOK);
    form->action(QStringLiteral("actArea"))->trigger();
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("数据操作失败，本次操作未完成：Dataset not in edit or insert mode")});
    // No modal appears, because the throw comes before the form would be shown.
    EXPECT_EQ(modalsShown(), QStringList());
}

// The program's own registration: the voucher editor behind 填制凭证, one for
// the run, opened only by the exact value "1".
TEST_F(ActionGate, RegisteredFormsOpenOnlyOnTheirGate)
{
    for (const char *value : {"1", "1 ", "0", "2", "3"}) {
        write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\nactInputVoucher=") + QString::fromUtf8(value));
        create();
        // registerForms runs on each new form with the fixture's data module; "2" and "3" stay
        // shut here, unlike for actWageTableInput.
        registerForms(*form, *dm);
        dialogs::testing::clear();
        form->action(QStringLiteral("actInputVoucher"))->trigger();
        // The gate demands an exact match, so qstrcmp against "1" is the expectation.
        const bool opens = qstrcmp(value, "1") == 0;
        EXPECT_EQ(qobject_cast<TvoucherForm *>(form->actionForm(QStringLiteral("actInputVoucher"))) != nullptr, opens)
            << value;
        EXPECT_EQ(modalsShown().size(), opens ? 1 : 0) << value;
    }
}

} // namespace
