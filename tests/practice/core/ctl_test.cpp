// Tctl: double-click timing, the single-question page call, combo boxes, trees
// and the main window's values read from a small bank.
#include "../pagetexts.h"
#include "bankfixture.h"
#include "ctl.h"
#include "dbctrl.h"

#include "dialogs.h"
#include "paths.h"
#include "termination.h"
#include "testenv.h"
#include "webbrowser.h"

#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Each isDoubleClickAt(t) is compared with the tick of the previous call, and every call becomes
// the new previous tick, including one that fails. So 10000 to 10199 is 199 ms (true), 10199 to
// 10399 is 200 ms (false), and 10399 to 10400 is 1 ms (true).
TEST(CtlClicks, DoubleClickIsUnder200Milliseconds)
{
    Tctl controller;
    controller.isDoubleClickAt(10000);
    EXPECT_TRUE(controller.isDoubleClickAt(10199));
    EXPECT_FALSE(controller.isDoubleClickAt(10399)); // 200 ms after the previous call
    EXPECT_TRUE(controller.isDoubleClickAt(10400));
    // The 32-bit tick counter wraps around.
    controller.isDoubleClickAt(0xFFFFFFF0u);
    // From 0xFFFFFFF0 to 0x50 is 16 + 80 = 96 ms across the wrap, which is a double click; 5000 ms
    // later is not.
    EXPECT_TRUE(controller.isDoubleClickAt(0x00000050u));
    EXPECT_FALSE(controller.isDoubleClickAt(0x00000050u + 5000));
}

TEST(CtlClicks, OneClockForEveryCaller)
{
    Tctl controller;
    controller.isDoubleClick();
    EXPECT_TRUE(controller.isDoubleClick()); // immediately after: a double click
}

class CtlPageTest : public ::testing::Test
{
protected:
    // dialogs::testing records messages so tests can read them and queue answers. The page defines
    // setBodyHtml to keep its argument in `got`, which lets a test read back exactly what makeHTML
    // passed. Scripts run only after documentComplete arrives, waited for up to 30 s.
    void SetUp() override
    {
        dialogs::testing::enable();
        dialogs::testing::clear();
        folder_ = testenv::makeTempFolder(QStringLiteral("ctl-page"));
        QFile page(folder_ + QStringLiteral("/single.htm"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><script>var got = null;"
                   "function setBodyHtml(text) { got = text; document.body.innerHTML = text; }"
                   "</script></body></html>");
        page.close();
        QSignalSpy loaded(&browser_, &WebBrowser::documentComplete);
        browser_.navigate(folder_ + QStringLiteral("/single.htm"));
        ASSERT_TRUE(loaded.wait(30000));
    }

    QString folder_;
    WebBrowser browser_;
    Tctl controller_;
};

// The page's function gets the stored text itself, as one script string: not
// cleaned of blanks or breaks, not escaped by hand.
TEST_F(CtlPageTest, MakeHtmlHandsTheTextWhole)
{
    // For every sample text, `got` must equal the stored text exactly, and no message may be
    // raised.
    for (const pagetexts::PageText &text : pagetexts::texts) {
        controller_.makeHTML(QString::fromUtf8(text.stored), &browser_);
        EXPECT_EQ(browser_.pageVariable(QStringLiteral("got")).toString(), QString::fromUtf8(text.stored)) << text.name;
    }
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(CtlPageTest, AFailingScriptIsReported)
{
    // Overwriting setBodyHtml makes makeHTML's call fail. The failure is shown as one message,
    // which the queued IDOK answers.
    ASSERT_TRUE(controller_.excuteJSFnc(QStringLiteral("setBodyHtml = undefined"), &browser_));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    controller_.makeHTML(QStringLiteral("a"), &browser_);
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("Call JavaScript failed!")}));
    // excuteJSFnc returns false when the script throws and true when it runs, and its side effects
    // on the page remain.
    EXPECT_FALSE(controller_.excuteJSFnc(QStringLiteral("noSuchFunction()"), &browser_));
    EXPECT_TRUE(controller_.excuteJSFnc(QStringLiteral("got = 'set'"), &browser_));
    EXPECT_EQ(browser_.pageVariable(QStringLiteral("got")).toString(), QStringLiteral("set"));
}

// With no document loaded, makeHTML has no effect and excuteJSFnc returns false, and neither
// raises a message.
TEST(CtlPageWithoutDocument, NothingHappens)
{
    dialogs::testing::enable();
    dialogs::testing::clear();
    WebBrowser empty;
    Tctl controller;
    controller.makeHTML(QStringLiteral("x"), &empty);
    EXPECT_FALSE(controller.excuteJSFnc(QStringLiteral("1"), &empty));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// A count of 0 leaves the existing item alone. A count of 3 leaves exactly three items, the third
// reading "3", with the first selected.
TEST(CtlWidgets, AutoFillComboBox)
{
    Tctl controller;
    QComboBox box;
    box.addItem(QStringLiteral("keep"));
    controller.autoFillComboBox(&box, 0);
    EXPECT_EQ(box.count(), 1);
    controller.autoFillComboBox(&box, 3);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(2), QStringLiteral("3"));
    EXPECT_EQ(box.currentIndex(), 0);
}

// focusDepthFisrtChild follows first children down to a leaf, subject to part to leaf, expands
// each ancestor on the way and makes the leaf current. The second section and the second top-level
// item are not chosen.
TEST(CtlWidgets, TreeOpensAtItsFirstLeaf)
{
    Tctl controller;
    QTreeWidget tree;
    auto *subject = new QTreeWidgetItem(&tree, {QStringLiteral("会计基础")});
    auto *part = new QTreeWidgetItem(subject, {QStringLiteral("第一章")});
    auto *leaf = new QTreeWidgetItem(part, {QStringLiteral("第一节")});
    new QTreeWidgetItem(part, {QStringLiteral("第二节")});
    new QTreeWidgetItem(&tree, {QStringLiteral("财经法规")});
    controller.focusDepthFisrtChild(&tree);
    EXPECT_EQ(tree.currentItem(), leaf);
    EXPECT_TRUE(subject->isExpanded());
    EXPECT_TRUE(part->isExpanded());
}

class CtlBankTest : public ::testing::Test
{
protected:
    // The program folder is pointed at the fixture bank before the form is built. With
    // quit-on-request off and the flag reset, a termination request is only recorded, and tests
    // check it through termination::requested().
    void SetUp() override
    {
        folder_ = bankfixture::makeProgramFolder(QStringLiteral("ctl-bank"));
        winpath::testing::setProgramFolder(folder_);
        termination::setQuitOnRequest(false);
        termination::reset();
        form_ = std::make_unique<TDbCtrlForm>();
    }

    // The form goes first, while the program folder still points at the bank, and only then is the
    // override cleared.
    void TearDown() override
    {
        form_.reset();
        winpath::testing::setProgramFolder(QString());
    }

    // Counts rows of Exam_QuesContent through the form's connection; an empty clause counts every
    // row.
    int count(const QString &where)
    {
        TUniQuery query(&form_->UniCtn);
        query.setSQL(QStringLiteral("select count(*) as n from Exam_QuesContent ") + where);
        query.execute();
        return query.fieldValue(QStringLiteral("n")).toInt();
    }

    QString folder_;
    std::unique_ptr<TDbCtrlForm> form_;
};

TEST_F(CtlBankTest, MainWindowValues)
{
    Tctl controller;
    EXPECT_EQ(controller.getSoftVersion(), QStringLiteral("1.0.0"));
    EXPECT_EQ(controller.getSoftSubName(), QStringLiteral("会计从业资格考试"));
    // getTotalQues reads the global parentTypeNoStr, so each test sets it first. "9,11" must give
    // the count of rows whose TypeNo is neither 9 nor 11.
    parentTypeNoStr = QStringLiteral("9,11");
    const int counted = controller.getTotalQues().toInt();
    EXPECT_EQ(counted, count(QStringLiteral("where TypeNo <> 9 and TypeNo <> 11")));
    EXPECT_LT(counted, count(QString())); // the fixture has composite questions
    EXPECT_EQ(controller.getQueryValue(QStringLiteral("select GroupNo from Exam_User"), QStringLiteral("GroupNo")),
              QStringLiteral("7"));
    EXPECT_FALSE(termination::requested());
}

// A typo in the settings file leaves out what is not a number instead of
// breaking the statement (which would end the program).
TEST_F(CtlBankTest, TotalSurvivesABrokenCompositeTypeList)
{
    dialogs::testing::enable();
    dialogs::testing::clear();
    Tctl controller;
    // "1l" is not a number, so only type 9 is left out of the total.
    parentTypeNoStr = QStringLiteral("9,1l");
    EXPECT_EQ(controller.getTotalQues().toInt(), count(QStringLiteral("where TypeNo <> 9")));
    // A list that is not a number gives the same total as the 9 and 11 exclusion, with no message
    // and no termination request.
    parentTypeNoStr = QStringLiteral("9) or (1=1");
    EXPECT_EQ(controller.getTotalQues().toInt(), count(QStringLiteral("where TypeNo <> 9 and TypeNo <> 11")));
    EXPECT_FALSE(termination::requested());
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

} // namespace
