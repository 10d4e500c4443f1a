// The exam guide on the shipped bank: the tree, the entry shown once the page
// has loaded, the font and size boxes and the settings they share with the
// practice window.
#include "ksznframe.h"
#include "trainfixture.h"
#include "../../pagetexts.h"

#include "dbctrl.h"
#include "dialogs.h"
#include "inifile.h"
#include "paths.h"
#include "uniquery.h"
#include "webbrowser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

class KsznFrameTest : public TrainFixture
{
protected:
    void SetUp() override
    {
        TrainFixture::SetUp();
        // The size and font are stored before the frame is built, so every test starts from size
        // 14 and font 宋体; the later checks for "14px" depend on this.
        setSetting("fontSizeZF", QStringLiteral("14"));
        setSetting("fontZF", QStringLiteral("宋体"));
        guide = std::make_unique<TksznFrame>();
        guide->show();
    }

    void TearDown() override
    {
        // The guide is destroyed before the rows are deleted. Rows with WID 900 and above are the
        // only ones these tests insert (900–906 and 910 onward), so deleting them restores the
        // shipped bank for the next test.
        guide.reset();
        exec(QStringLiteral("delete from Exam_ExamWay where WID>=900"));
        TrainFixture::TearDown();
    }

    // Runs one statement with positional ? values through the fixture's connection and ignores any
    // result.
    static void exec(const QString &sql, const QVariantList &values = {})
    {
        TUniQuery query(&db->UniCtn);
        query.setSQL(sql, values);
        query.execute();
    }

    void setSetting(const char *key, const QString &value)
    {
        // Writes into the NorConfig section of config.ini in the program folder. The practice
        // window reads the same file, as the size test shows.
        IniFile(folder + QStringLiteral("/config.ini")).writeString(QStringLiteral("NorConfig"), QLatin1String(key), value);
    }

    QString setting(const char *key)
    {
        // A missing key comes back as an empty string.
        return IniFile(folder + QStringLiteral("/config.ini"))
            .readString(QStringLiteral("NorConfig"), QLatin1String(key), QString());
    }

    // Initialises the page and waits until its page has loaded.
    void open()
    {
        guide->initInterFace();
        // The probes below read the page, so they must wait until the browser is no longer busy. A
        // failed ASSERT here only leaves this helper, not the test.
        ASSERT_TRUE(waitFor([this] { return !guide->WebBrowser1->isBusy(); }));
    }

    QVariant inGuide(const QString &expression)
    {
        // The expression is wrapped in parentheses and stored on window.__probe, then read back as
        // a variable. For example, "typeof window.__injected" runs as window.__probe = (typeof
        // window.__injected);
        guide->WebBrowser1->execScript(QStringLiteral("window.__probe = (") + expression + QStringLiteral(");"));
        return guide->WebBrowser1->pageVariable(QStringLiteral("__probe"));
    }

    QString shownText() { return inGuide(QStringLiteral("document.getElementById('content').textContent")).toString(); }

    QTreeWidgetItem *node(const QString &name)
    {
        // Gives null both when no item has the name and when several do, so a null result means
        // absent or ambiguous.
        const auto found = guide->treeview1->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.first() : nullptr;
    }

    std::unique_ptr<TksznFrame> guide;
};

TEST_F(KsznFrameTest, FirstLeafIsShownOnceThePageHasLoadedAndSelectionsFollow)
{
    open();
    // The shipped bank has 5 top-level entries, and the first leaf, 考试简介, is selected and shown
    // without any click.
    EXPECT_EQ(guide->treeview1->topLevelItemCount(), 5);
    ASSERT_NE(guide->treeview1->currentItem(), nullptr);
    EXPECT_EQ(guide->treeview1->currentItem()->text(0), QStringLiteral("考试简介"));
    EXPECT_EQ(guide->subTitleLabel->text(), QStringLiteral("考试简介"));
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("考试简介会计从业资格考试"))) << shownText().toStdString();

    guide->treeview1->setCurrentItem(node(QStringLiteral("报名流程")));
    EXPECT_EQ(guide->subTitleLabel->text(), QStringLiteral("报名流程"));
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("报名流程"))) << shownText().toStdString();
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(KsznFrameTest, TreeLeavesOutEntriesWhoseParentComesLaterAndEmptyEntriesChangeNothing)
{
    // 903 hangs under 901, whose parent 902 is read after it (by WParentID).
    const struct { int WID, parent, priority; const char *name, *text; } rows[] = {
        {900, 0, 9, "空目录", ""},       {905, 0, 10, "后来的目录", "<p>后来</p>"},
        {902, 905, 1, "二级", "<p>二级</p>"}, {901, 902, 1, "孤儿", "<p>孤儿</p>"}, {903, 901, 1, "孤儿之子", "<p>x</p>"},
    };
    for (const auto &row : rows)
        exec(QStringLiteral("insert into Exam_ExamWay (WID,WName,WDescription,WParentID,WPriority) values (?,?,?,?,?)"),
             {row.WID, QString::fromUtf8(row.name), QString::fromUtf8(row.text), row.parent, row.priority});
    open();
    // Taken by WParentID, the new rows come as 900 and 905 (parent 0), then 903 (901), 901 (902)
    // and 902 (905). Only 902 finds its parent already placed, so the top level grows from 5 to 7.
    EXPECT_EQ(guide->treeview1->topLevelItemCount(), 7);
    ASSERT_NE(node(QStringLiteral("二级")), nullptr);
    EXPECT_EQ(node(QStringLiteral("二级"))->parent(), node(QStringLiteral("后来的目录")));
    EXPECT_EQ(node(QStringLiteral("孤儿")), nullptr);
    EXPECT_EQ(node(QStringLiteral("孤儿之子")), nullptr);

    // 空目录 has an empty text, so the subtitle and the shown text stay on the first leaf.
    guide->treeview1->setCurrentItem(node(QStringLiteral("空目录")));
    EXPECT_EQ(guide->subTitleLabel->text(), QStringLiteral("考试简介"));
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("考试简介")));
}

TEST_F(KsznFrameTest, SizeTwentyIsStoredAndTheNextPracticeRunUsesIt)
{
    open();
    EXPECT_EQ(inGuide(QStringLiteral("document.documentElement.style.fontSize")).toString(), QStringLiteral("14px"));
    // The background is read before the change so it can be compared after it.
    const QString background = inGuide(QStringLiteral("document.body.style.backgroundColor")).toString();
    guide->ComboBox2->setCurrentText(QStringLiteral("20"));
    // The handler is called directly after the text is set; the page and config.ini are then
    // checked.
    guide->ComboBox2Select();
    EXPECT_EQ(inGuide(QStringLiteral("document.documentElement.style.fontSize")).toString(), QStringLiteral("20px"));
    // Only font and size change: the background stays.
    EXPECT_EQ(inGuide(QStringLiteral("document.body.style.backgroundColor")).toString(), background);
    EXPECT_EQ(setting("fontSizeZF"), QStringLiteral("20"));
    EXPECT_EQ(setting("fontZF"), guide->ComboBox1->currentText());

    // A chapter run started after the change reads config.ini afresh, so its page showing 20px
    // proves the setting is shared.
    setChapterRun(101);
    startRun(QStringLiteral("第一章 总论"));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(evaluate(QStringLiteral("document.documentElement.style.fontSize")).toString(), QStringLiteral("20px"));
}

// Stored values reach the page as values: a size outside the list still
// applies, one that is no number is the default, and a font name cannot add
// script of its own.
TEST_F(KsznFrameTest, StoredValuesReachThePageOnlyAsValues)
{
    open();
    const int before = guide->ComboBox2->currentIndex();
    // 15 is not one of the box's sizes: the box keeps its index, yet the page still gets 15px. The
    // font value carries a quote and a statement that would set __injected if it were pasted into
    // script text.
    setSetting("fontSizeZF", QStringLiteral("15"));
    setSetting("fontZF", QStringLiteral("宋体\");window.__injected=1;(\""));
    guide->setHtmlFormat();
    EXPECT_EQ(inGuide(QStringLiteral("document.documentElement.style.fontSize")).toString(), QStringLiteral("15px"));
    EXPECT_EQ(guide->ComboBox2->currentIndex(), before);
    EXPECT_EQ(inGuide(QStringLiteral("typeof window.__injected")).toString(), QStringLiteral("undefined"));

    // A size that is no number falls back to 14, both on the page and in the box.
    setSetting("fontSizeZF", QStringLiteral("20);window.__injected=2;("));
    guide->setHtmlFormat();
    EXPECT_EQ(inGuide(QStringLiteral("document.documentElement.style.fontSize")).toString(), QStringLiteral("14px"));
    EXPECT_EQ(guide->ComboBox2->currentText(), QStringLiteral("14"));
    EXPECT_EQ(inGuide(QStringLiteral("typeof window.__injected")).toString(), QStringLiteral("undefined"));
}

// A choice that cannot be written to config.ini (a folder in its place fails
// for every user, root included) is reported as the settings page does.
TEST_F(KsznFrameTest, AChoiceThatCannotBeStoredIsReported)
{
    open();
    const QString ini = folder + QStringLiteral("/config.ini");
    ASSERT_TRUE(QFile::remove(ini));
    // A directory named config.ini cannot be opened for writing, whatever the file permissions.
    ASSERT_TRUE(QDir().mkdir(ini));
    guide->ComboBox2->setFocus();
    // The key press must reach the box itself, so the test waits until the box really has focus.
    ASSERT_TRUE(waitFor([this] { return QApplication::focusWidget() == guide->ComboBox2; }));
    // The OK answer is queued before the key press, so the error box it raises does not block the
    // test.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("设置未能保存：无法写入配置文件 config.ini，请检查该文件是否只读。")});
    // value(0) gives an empty record when nothing was shown, so the check fails instead of reading
    // out of range.
    EXPECT_EQ(dialogs::testing::shown().value(0).flags & dialogs::MB_ICONERROR, unsigned(dialogs::MB_ICONERROR));
}

// An entry's name from the bank is shown as written, never as markup.
TEST_F(KsznFrameTest, TheEntryNameIsShownAsPlainText)
{
    exec(QStringLiteral("insert into Exam_ExamWay (WID,WName,WDescription,WParentID,WPriority) values (?,?,?,?,?)"),
         {906, QStringLiteral("<b>粗体</b>"), QStringLiteral("<p>正文</p>"), 0, 11});
    open();
    QTreeWidgetItem *entry = node(QStringLiteral("<b>粗体</b>"));
    ASSERT_NE(entry, nullptr);
    guide->treeview1->scrollToItem(entry);
    // The click goes to the viewport at the item's centre, so selection takes the same path as a
    // user's click. scrollToItem keeps that point visible.
    QTest::mouseClick(guide->treeview1->viewport(), Qt::LeftButton, {},
                      guide->treeview1->visualItemRect(entry).center());
    ASSERT_EQ(guide->treeview1->currentItem(), entry);
    EXPECT_EQ(guide->subTitleLabel->text(), QStringLiteral("<b>粗体</b>"));
    EXPECT_EQ(guide->subTitleLabel->textFormat(), Qt::PlainText);
}

// An entry's text reaches the guide's page whole: what it shows is what is
// stored, whatever blanks, quotes, backslashes, breaks or tags it holds.
TEST_F(KsznFrameTest, AnEntrysTextIsShownAsStored)
{
    int wid = 910;
    for (const pagetexts::PageText &text : pagetexts::texts)
        exec(QStringLiteral("insert into Exam_ExamWay (WID,WName,WDescription,WParentID,WPriority) values (?,?,?,?,?)"),
             {wid++, QString::fromLatin1(text.name), QString::fromUtf8(text.stored), 0, 20 + wid});
    open();
    for (const pagetexts::PageText &text : pagetexts::texts) {
        QTreeWidgetItem *entry = node(QString::fromLatin1(text.name));
        ASSERT_NE(entry, nullptr) << text.name;
        guide->treeview1->scrollToItem(entry);
        QTest::mouseClick(guide->treeview1->viewport(), Qt::LeftButton, {},
                          guide->treeview1->visualItemRect(entry).center());
        ASSERT_EQ(guide->treeview1->currentItem(), entry) << text.name;
        // probeScript stores its result on __probe, the same variable inGuide reads.
        guide->WebBrowser1->execScript(pagetexts::probeScript(QStringLiteral("#content")));
        EXPECT_TRUE(pagetexts::shownWhole(guide->WebBrowser1->pageVariable(QStringLiteral("__probe")), text)) << text.name;
    }
    // Any message raised while the texts were shown fails the test; they are joined with '|' for
    // the output.
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('|')).toStdString();
}

} // namespace
