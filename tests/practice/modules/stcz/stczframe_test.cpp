// The question search on the exam-room bank: the keyword as a plain substring,
// the subject choice by id, the hit count and paging, the preview object, the
// favourite mark of a composite question and a practice run from a hit.
#include "mnkcfixture.h"

#include "bitmapbutton.h"
#include "kevro.h"
#include "modulegrid.h"
#include "nodatapanel.h"
#include "querytablemodel.h"
#include "stczframe.h"
#include "stczpreview.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "webbrowser.h"

#include "dialogs.h"
#include "termination.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

// Adds a shown search frame on top of the exam-room fixture.
class StczFrameTest : public MnkcFixture
{
protected:
    void SetUp() override
    {
        MnkcFixture::SetUp();
        frame = std::make_unique<TstczFrame>();
        // show() makes the isVisible checks on panels and buttons meaningful.
        frame->show();
    }

    void TearDown() override
    {
        frame.reset();
        MnkcFixture::TearDown();
    }

    // A top-level single-choice question of "会计基础章节练习" with this search text.
    static void addQuestion(const QString &QCID, const QString &search)
    {
        // ParentID '' makes the question top-level; QID 11, CID 1101, SID 1 and TypeNo 1 file it
        // as stated above. The search text is bound through placeholders, so quotes and
        // backslashes are stored exactly as given.
        exec(QStringLiteral("insert into Exam_QuesContent(QCID,QID,CID,BID,SID,TypeNo,ParentID,Priority,Difficulty,"
                            "TitleHTML,TitleText,rightAnswer,Thinking,SearchContent,JsonStr)"
                            " values(?,11,1101,1,1,1,'',100,1,?,?,'A','',?,'{}')"),
             {QCID, QStringLiteral("<p>") + search + QStringLiteral("</p>"), search, search});
    }

    void search(const QString &keyword)
    {
        // Sets the keyword box and calls the search handler directly, without focus or key
        // presses.
        frame->Edit1->setText(keyword);
        frame->ljczBtnClick();
    }

    // Inserts a top-level question whose search text holds `search`; `score` is its
    // score type, `options` its choices as stored in JsonStr.
    static void addHit(const QString &QCID, const QString &search, int score = 1, int collected = 0,
                       const QString &options = QStringLiteral("{}"))
    {
        // Like addQuestion, but SID, JsonStr and CollRecord are bound too, so a hit can lack a
        // score-type row, carry options or start out marked.
        exec(QStringLiteral("insert into Exam_QuesContent(QCID,QID,CID,BID,SID,TypeNo,ParentID,Priority,Difficulty,"
                            "TitleHTML,TitleText,rightAnswer,Thinking,SearchContent,JsonStr,CollRecord)"
                            " values(?,11,1101,1,?,1,'',100,1,?,?,'A','',?,?,?)"),
             {QCID, score, QStringLiteral("<p>") + search + QStringLiteral("</p>"), search, search, options, collected});
    }

    // Reads the hit's title from the column headed 试题.
    QString titleAt(int row) const { return frame->dsDsrc->text(row, QStringLiteral("试题")); }

    std::unique_ptr<TstczFrame> frame;
};

TEST_F(StczFrameTest, KeywordIsAPlainSubstringAndTheCountMatchesASecondCount)
{
    // q1 stores its apostrophe in the form ReplaceYinhao produces, while the keyword below is
    // typed with a plain apostrophe. That case expects one hit whose title shows a plain one.
    const QString apostrophe = TKevro::ReplaceYinhao(QStringLiteral("'"));
    // p2 and u2 are decoys: as LIKE patterns, "50%" would also match 500 and "a_b" would also
    // match axb, so one hit each shows that % and _ count as plain characters.
    addQuestion(QStringLiteral("p1"), QStringLiteral("折扣50%以上"));
    addQuestion(QStringLiteral("p2"), QStringLiteral("折扣500以上"));
    addQuestion(QStringLiteral("u1"), QStringLiteral("科目a_b余额"));
    addQuestion(QStringLiteral("u2"), QStringLiteral("科目axb余额"));
    addQuestion(QStringLiteral("q1"), QStringLiteral("it") + apostrophe + QStringLiteral("s 会计"));
    // The backslash in the search text checks that a backslash in the keyword is not read as an
    // escape.
    addQuestion(QStringLiteral("s1"), QStringLiteral("路径c:\\d"));
    frame->initInterFace();

    // The count of top-level questions is taken from the database, so the blank-keyword case needs
    // no fixed number.
    const QString topLevel = value(QStringLiteral("select count(*) from Exam_QuesContent where ParentID=''"));
    struct Case
    {
        QString keyword;
        QString hits;
        QString firstTitle;
    };
    const QList<Case> cases{
        {QStringLiteral("50%"), QStringLiteral("1"), QStringLiteral("折扣50%以上")},
        {QStringLiteral("a_b"), QStringLiteral("1"), QStringLiteral("科目a_b余额")},
        {QStringLiteral("it's"), QStringLiteral("1"), QStringLiteral("it's 会计")},
        {QStringLiteral("c:\\d"), QStringLiteral("1"), QStringLiteral("路径c:\\d")},
        {QStringLiteral("   "), topLevel, QString()},
        {QStringLiteral(" 会计 "), value(QStringLiteral("select count(*) from Exam_QuesContent where ParentID=''"
                                                        " and instr(SearchContent,'会计')>0")),
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword.toStdString());
        search(c.keyword);
        // The label quotes the trimmed keyword and gives the total number of hits, not the number
        // of rows on the page.
        EXPECT_EQ(frame->infoLabel->text(), QStringLiteral("关键字: \"") + c.keyword.trimmed() +
                                                QStringLiteral("\" 共为您搜索到:") + c.hits + QStringLiteral("题"));
        // A page holds at most 50 rows. For example, 51 hits would show 50 rows here.
        EXPECT_EQ(frame->dsDsrc->rowCount(), std::min(50, c.hits.toInt()));
        EXPECT_FALSE(frame->pnlNoData->isVisible());
        EXPECT_TRUE(frame->Panel6->isVisible());
        if (!c.firstTitle.isEmpty()) {
            EXPECT_EQ(titleAt(0), c.firstTitle);
        }
    }
    // Makes sure the blank-keyword case covered more questions than the six added here.
    EXPECT_GT(topLevel.toInt(), 6);
}

TEST_F(StczFrameTest, TipsAndTheNoHitPanel)
{
    frame->initInterFace();
    // An empty keyword shows the first tip.
    search(QString());
    EXPECT_TRUE(frame->lblTips->isVisible());
    EXPECT_EQ(frame->lblTips->text(), QStringLiteral("请输入要查找的内容。"));

    // The boxes start checked; the button first checks all, then clears all.
    frame->selChoBtnClick();
    frame->selChoBtnClick();
    // With every subject box cleared, the search shows the subject tip and hides Panel4.
    search(QStringLiteral("a1"));
    EXPECT_EQ(frame->lblTips->text(), QStringLiteral("请选择你要查找的科目范围。"));
    EXPECT_FALSE(frame->Panel4->isVisible());

    frame->selChoBtnClick(); // all on
    search(QStringLiteral("无此关键字"));
    EXPECT_TRUE(frame->pnlNoData->isVisible());
    EXPECT_FALSE(frame->Panel4->isVisible());
    EXPECT_FALSE(frame->Panel6->isVisible());
    EXPECT_FALSE(frame->scbtBtn->isVisible());
    // No hit leaves both page counters at zero and an empty grid.
    EXPECT_EQ(frame->curPage, 0);
    EXPECT_EQ(frame->pageCount, 0);
    EXPECT_EQ(frame->dsDsrc->rowCount(), 0);
}

TEST_F(StczFrameTest, FiftyHitsMakeOnePageAndFiftyOneMakeTwo)
{
    // Zero-padded numbers keep the titles in order, from 批量001 to 批量051.
    for (int i = 1; i <= 51; ++i)
        addQuestion(QStringLiteral("n%1").arg(i), QStringLiteral("批量%1").arg(i, 3, 10, QLatin1Char('0')));
    // Changing n51's search text leaves exactly 50 hits: one page, with the next-page button
    // disabled.
    exec(QStringLiteral("update Exam_QuesContent set SearchContent='无' where QCID='n51'"));
    frame->initInterFace();

    search(QStringLiteral("批量"));
    EXPECT_EQ(frame->pageCount, 1);
    EXPECT_EQ(frame->dsDsrc->rowCount(), 50);
    EXPECT_FALSE(frame->xyyBtn->isEnabled());
    EXPECT_EQ(frame->pageLabel->text(), QStringLiteral("1/1"));

    // Restoring n51 makes 51 hits, two pages of 50 and 1.
    exec(QStringLiteral("update Exam_QuesContent set SearchContent='批量051' where QCID='n51'"));
    search(QStringLiteral("批量"));
    EXPECT_EQ(frame->pageCount, 2);
    EXPECT_EQ(frame->pageNumComboBox->count(), 2);
    EXPECT_FALSE(frame->syyBtn->isEnabled());
    EXPECT_TRUE(frame->xyyBtn->isEnabled());
    frame->xyyBtn1Click();
    EXPECT_EQ(frame->pageLabel->text(), QStringLiteral("2/2"));
    ASSERT_EQ(frame->dsDsrc->rowCount(), 1);
    EXPECT_EQ(titleAt(0), QStringLiteral("批量051"));
    // Numbering restarts on each page: the one row of page 2 is numbered 1, not 51.
    EXPECT_EQ(frame->dsDsrc->text(0, QStringLiteral("编号")), QStringLiteral("1"));
    EXPECT_TRUE(frame->syyBtn->isEnabled());
    EXPECT_FALSE(frame->xyyBtn->isEnabled());

    // Sets the page box and then calls its select handler, going back to page 1.
    frame->pageNumComboBox->setCurrentIndex(0);
    frame->pageNumComboBoxSelect();
    EXPECT_EQ(frame->dsDsrc->rowCount(), 50);
    EXPECT_EQ(titleAt(0), QStringLiteral("批量001"));
    // The info label keeps the total of 51 after the page change.
    EXPECT_EQ(frame->infoLabel->text(), QStringLiteral("关键字: \"批量\" 共为您搜索到:51题"));
}

TEST_F(StczFrameTest, ALongSubjectNameIsSearchedByItsId)
{
    // A 19-character name, longer than the 14 characters a box shows.
    const QString longName = QStringLiteral("会计基础章节练习之非常长的科目名称示例");
    exec(QStringLiteral("update Exam_QuestionClass set QName=? where QID=11"), {longName});
    frame->initInterFace();
    // Only the box whose tooltip holds the full name stays checked.
    for (QCheckBox *box : frame->subjectBoxes)
        box->setChecked(box->toolTip() == longName);
    const auto it = std::find_if(frame->subjectBoxes.cbegin(), frame->subjectBoxes.cend(),
                                 [&](QCheckBox *box) { return box->isChecked(); });
    ASSERT_NE(it, frame->subjectBoxes.cend());
    // The box shows the first 14 characters followed by "...".
    EXPECT_EQ((*it)->text(), longName.left(14) + QStringLiteral("..."));

    // The hit is found although the box text is cut, and its 源自科目 cell shows the full name.
    search(QStringLiteral("a1"));
    ASSERT_EQ(frame->dsDsrc->rowCount(), 1);
    EXPECT_EQ(frame->dsDsrc->text(0, QStringLiteral("源自科目")), longName);
}

TEST_F(StczFrameTest, PreviewObjectKeepsKeyOrderAndValueKinds)
{
    // A search text with double quotes, a backslash and CR LF, to check the escaping in the
    // preview JSON.
    addQuestion(QStringLiteral("x1"), QStringLiteral("含\"引号\"与\\反斜杠\r\n换行"));
    const QString json = stczpreview::questionJson(QStringLiteral("k1"));
    QJsonParseError error;
    const QJsonObject k1 = QJsonDocument::fromJson(json.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    // QJsonObject keeps its keys sorted, so the key order is checked on the raw text: dataType,
    // QCID, ParentID, then TypeNo.
    EXPECT_TRUE(json.startsWith(QStringLiteral("{\"dataType\":\"1\",\"QCID\":\"k1\",\"ParentID\":\"\",\"TypeNo\":")));
    // On the top-level question TypeNo and CollRecord are numbers; on its sub-questions TypeNo is
    // a string, as checked below.
    EXPECT_TRUE(k1.value(QStringLiteral("TypeNo")).isDouble());
    EXPECT_TRUE(k1.value(QStringLiteral("CollRecord")).isDouble());
    const QJsonArray sons = k1.value(QStringLiteral("SonList")).toArray();
    EXPECT_EQ(QString::number(sons.size()), value(QStringLiteral("select count(*) from Exam_QuesContent where ParentID='k1'")));
    ASSERT_FALSE(sons.isEmpty());
    EXPECT_TRUE(sons.first().toObject().value(QStringLiteral("TypeNo")).isString());
    // Each sub-question object has exactly 12 keys.
    EXPECT_EQ(sons.first().toObject().keys().size(), 12);

    const QJsonObject x1 = QJsonDocument::fromJson(stczpreview::questionJson(QStringLiteral("x1")).toUtf8()).object();
    // SearchContent drops the CR LF, while TitleText keeps it.
    EXPECT_EQ(x1.value(QStringLiteral("SearchContent")).toString(), QStringLiteral("含\"引号\"与\\反斜杠换行"));
    EXPECT_EQ(x1.value(QStringLiteral("TitleText")).toString(), QStringLiteral("含\"引号\"与\\反斜杠\r\n换行"));
}

TEST_F(StczFrameTest, FavouriteMarksTheCompositeAndItsSubQuestions)
{
    frame->initInterFace();
    search(QStringLiteral("k1"));
    ASSERT_EQ(frame->dsDsrc->text(0, QStringLiteral("QCID")), QStringLiteral("k1"));
    EXPECT_TRUE(frame->scbtBtn->isVisible());
    // Marking the composite k1 marks each of its sub-questions as well.
    frame->scbtBtn->click();
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_QuesContent where (QCID='k1' or ParentID='k1')"
                                   " and CollRecord=1")),
              value(QStringLiteral("select count(*) from Exam_QuesContent where QCID='k1' or ParentID='k1'")));
    // No other question got marked.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_QuesContent where CollRecord=1")),
              value(QStringLiteral("select count(*) from Exam_QuesContent where QCID='k1' or ParentID='k1'")));
    EXPECT_TRUE(frame->qxscBtn->isVisible());

    // The button follows the top-level hit when it is previewed again.
    search(QStringLiteral("k1"));
    EXPECT_TRUE(frame->qxscBtn->isVisible());
    EXPECT_FALSE(frame->scbtBtn->isVisible());
    frame->qxscBtn->click();
    // Unmarking clears the mark from k1 and from all of its sub-questions.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_QuesContent where CollRecord=1")), QStringLiteral("0"));
    EXPECT_TRUE(frame->scbtBtn->isVisible());
}

TEST_F(StczFrameTest, PractiseSetsEveryRunParameter)
{
    frame->initInterFace();
    search(QStringLiteral("k1"));
    // The run globals are preset to other values, so the run has to set each one.
    testID = 1;
    isWX = QStringLiteral("1");
    reviewRedone = QStringLiteral("1");
    groupMode = 2;
    practiceCID = QStringLiteral("7");
    QString seenIds;
    int seenTestID = -1;
    QString seenWX;
    const int runs = practise([&] { frame->lxbyBtnClick(); },
                              [&] {
                                  seenIds = quesIdList;
                                  seenTestID = testID;
                                  seenWX = isWX;
                              });
    EXPECT_EQ(runs, 1);
    // A run started from a search uses testID 0 and isWX "0".
    EXPECT_EQ(seenTestID, 0);
    EXPECT_EQ(seenWX, QStringLiteral("0"));
    const QStringList ids = idsOf(seenIds);
    // The id list starts with k1 and holds k1 plus its sub-questions.
    EXPECT_EQ(ids.first(), QStringLiteral("k1"));
    EXPECT_EQ(QString::number(ids.size()),
              value(QStringLiteral("select count(*) from Exam_QuesContent where QCID='k1' or ParentID='k1'")));
    // A run closed by practise leaves Exam_ReQuestion empty.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_ReQuestion")), QStringLiteral("0"));
}

// The count and the pages read the same rows: a hit whose score type has no
// row is neither counted nor listed.
TEST_F(StczFrameTest, AHitWithoutAScoreTypeRowIsNeitherCountedNorListed)
{
    // hit-t1 has score type 1; hit-t2 has 9999, which has no Exam_ScoreOfQues row, as the next
    // line asserts.
    addHit(QStringLiteral("hit-t1"), QStringLiteral("无分值查找"));
    addHit(QStringLiteral("hit-t2"), QStringLiteral("无分值查找"), 9999);
    ASSERT_EQ(value(QStringLiteral("select count(*) from Exam_ScoreOfQues where SID=9999")), QStringLiteral("0"));
    frame->initInterFace();
    search(QStringLiteral("无分值查找"));
    EXPECT_EQ(frame->infoLabel->text(), QStringLiteral("关键字: \"无分值查找\" 共为您搜索到:1题"));
    EXPECT_EQ(frame->dsDsrc->rowCount(), 1);
    EXPECT_EQ(frame->dsDsrc->text(0, QStringLiteral("QCID")), QStringLiteral("hit-t1"));
}

// The keyword goes back to the learner as typed, never as markup.
TEST_F(StczFrameTest, TheKeywordIsShownAsPlainText)
{
    // A search text that looks like markup.
    addHit(QStringLiteral("hit-m1"), QStringLiteral("<b>x</b>"));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // Opening the page puts the keyboard in the keyword box, wherever it was.
    frame->ljczBtn->setFocus();
    ASSERT_TRUE(waitFor([this] { return QApplication::focusWidget() == frame->ljczBtn; }, 5000));
    frame->initInterFace();
    ASSERT_TRUE(waitFor([this] { return QApplication::focusWidget() == frame->Edit1; }, 5000));
    // The keyword is typed into whatever holds the focus and sent with Return, not through
    // search().
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("<b>x</b>"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(frame->infoLabel->text(), QStringLiteral("关键字: \"<b>x</b>\" 共为您搜索到:1题"));
    // PlainText keeps "<b>x</b>" from being rendered as bold.
    EXPECT_EQ(frame->infoLabel->textFormat(), Qt::PlainText);
}

// After a practice run from the second hit the grid returns to it, and so do
// the preview and the favourite buttons, which act on the hit shown.
TEST_F(StczFrameTest, AfterAPracticeRunThePreviewAndTheFavouriteButtonsFollowTheRowShown)
{
    // hit-r2 starts marked, hit-r1 unmarked.
    addHit(QStringLiteral("hit-r1"), QStringLiteral("两题之一"));
    addHit(QStringLiteral("hit-r2"), QStringLiteral("两题之二"), 1, 1);
    frame->initInterFace();
    // Waits until the preview browser is idle, so the preview made by the search runs on a loaded
    // page.
    ASSERT_TRUE(waitFor([this] { return !frame->WebBrowser1->isBusy(); }));
    search(QStringLiteral("两题之"));
    ASSERT_EQ(frame->dsDsrc->rowCount(), 2);
    // A real click on row 1, column 1 moves the current row and the preview together.
    const QRect second = frame->DBGridEh1->visualRect(frame->dsDsrc->index(1, 1));
    QTest::mouseClick(frame->DBGridEh1->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(frame->DBGridEh1->currentRow(), 1);
    ASSERT_TRUE(frame->qxscBtn->isVisible());

    Qt::TextFormat titleFormat = Qt::AutoText;
    // The practice run is started by clicking the button, as a learner would.
    const int runs = practise([&] { QTest::mouseClick(frame->lxbyBtn, Qt::LeftButton); },
                              [&] { titleFormat = trainMainForm->titleLabel->textFormat(); });
    ASSERT_EQ(runs, 1);
    // The practice window's title is plain text too.
    EXPECT_EQ(titleFormat, Qt::PlainText);
    EXPECT_EQ(frame->DBGridEh1->currentRow(), 1);
    EXPECT_TRUE(frame->qxscBtn->isVisible());
    EXPECT_FALSE(frame->scbtBtn->isVisible());
    // The script copies the QCID of the previewed question into a window variable, which
    // pageVariable reads back.
    frame->WebBrowser1->execScript(QStringLiteral("window.__shown = shownQuestion ? shownQuestion.QCID : '';"));
    EXPECT_EQ(frame->WebBrowser1->pageVariable(QStringLiteral("__shown")).toString(), QStringLiteral("hit-r2"));

    // The mark is taken off the hit the learner is looking at.
    QTest::mouseClick(frame->qxscBtn, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select CollRecord from Exam_QuesContent where QCID='hit-r2'")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select CollRecord from Exam_QuesContent where QCID='hit-r1'")), QStringLiteral("0"));
}

// A learner who searches with the keyboard moves through the hits with the
// arrow keys: the preview and the favourite buttons follow, so the mark is
// put on the hit shown.
TEST_F(StczFrameTest, TheArrowKeysMoveThePreviewAndTheFavouriteButtonsWithTheHit)
{
    // hit-k1 starts marked, hit-k2 unmarked.
    addHit(QStringLiteral("hit-k1"), QStringLiteral("keyhit one"), 1, 1);
    addHit(QStringLiteral("hit-k2"), QStringLiteral("keyhit two"));
    frame->initInterFace();
    ASSERT_TRUE(waitFor([this] { return !frame->WebBrowser1->isBusy(); }));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // Clicking into Edit1 and pressing Return follows the keyboard path a learner takes.
    QTest::mouseClick(frame->Edit1, Qt::LeftButton);
    QTest::keyClicks(frame->Edit1, QStringLiteral("keyhit"));
    QTest::keyClick(frame->Edit1, Qt::Key_Return);
    ASSERT_EQ(frame->dsDsrc->rowCount(), 2);
    ASSERT_TRUE(frame->qxscBtn->isVisible());
    const auto shown = [this] {
        frame->WebBrowser1->execScript(QStringLiteral("window.__shown = shownQuestion ? shownQuestion.QCID : '';"));
        return frame->WebBrowser1->pageVariable(QStringLiteral("__shown")).toString();
    };
    EXPECT_EQ(shown(), QStringLiteral("hit-k1"));

    // Down goes to whatever holds the focus after the search; the test expects it to move the grid
    // to row 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(frame->DBGridEh1->currentRow(), 1);
    EXPECT_EQ(shown(), QStringLiteral("hit-k2"));
    EXPECT_TRUE(frame->scbtBtn->isVisible());
    EXPECT_FALSE(frame->qxscBtn->isVisible());
    // Marking the hit shown puts the mark on hit-k2.
    QTest::mouseClick(frame->scbtBtn, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select CollRecord from Exam_QuesContent where QCID='hit-k2'")), QStringLiteral("1"));

    // Up is sent to the grid itself; the preview and the buttons go back to the marked hit-k1.
    QTest::keyClick(frame->DBGridEh1, Qt::Key_Up);
    EXPECT_EQ(shown(), QStringLiteral("hit-k1"));
    EXPECT_TRUE(frame->qxscBtn->isVisible());
    QTest::mouseClick(frame->qxscBtn, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select CollRecord from Exam_QuesContent where QCID='hit-k1'")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select CollRecord from Exam_QuesContent where QCID='hit-k2'")), QStringLiteral("1"));
}

// A statement on the hit tables that fails is told in Chinese (not in the
// engine's words), for the search and for a page change; the program goes on.
TEST_F(StczFrameTest, AFailingHitTableStatementShowsTheErrorBox)
{
    // 51 hits make two pages, which the page change below needs.
    for (int i = 1; i <= 51; ++i)
        addHit(QStringLiteral("e%1").arg(i), QStringLiteral("出错查找"));
    frame->initInterFace();
    // A view in the table's place makes its DROP TABLE fail.
    exec(QStringLiteral("create temporary view stcz_hit as select 1 as N"));
    // The queued IDOK answers the error box.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    search(QStringLiteral("出错查找"));
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages().first().startsWith(QStringLiteral("数据库错误！读写数据库文件")))
        << dialogs::testing::messages().first().toStdString();
    // Dropping the view lets the next search succeed and build the hit tables again.
    exec(QStringLiteral("drop view stcz_hit"));

    dialogs::testing::clear();
    search(QStringLiteral("出错查找"));
    ASSERT_TRUE(dialogs::testing::messages().isEmpty());
    ASSERT_EQ(frame->pageCount, 2);
    // stcz_sub exists after the successful search; a view replaces it so the next-page statement
    // fails.
    exec(QStringLiteral("drop table stcz_sub"));
    exec(QStringLiteral("create temporary view stcz_sub as select 1 as ID"));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    QTest::mouseClick(frame->xyyBtn, Qt::LeftButton);
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages().first().startsWith(QStringLiteral("数据库错误！读写数据库文件")))
        << dialogs::testing::messages().first().toStdString();
    // The failures do not ask the program to end.
    EXPECT_FALSE(termination::requested());
    exec(QStringLiteral("drop view stcz_sub"));
}

// A preview the page fails to show is told, not left blank without a word.
TEST_F(StczFrameTest, AFailingPreviewIsReported)
{
    addHit(QStringLiteral("hit-f1"), QStringLiteral("预览出错"));
    frame->initInterFace();
    ASSERT_TRUE(waitFor([this] { return !frame->WebBrowser1->isBusy(); }));
    // The page's load function is replaced by one that throws, and the message must carry the
    // script's error text.
    ASSERT_TRUE(frame->WebBrowser1->execScript(QStringLiteral("window.load = function () { throw new Error('预览坏了'); };")));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    search(QStringLiteral("预览出错"));
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages().first().contains(QStringLiteral("预览坏了")))
        << dialogs::testing::messages().first().toStdString();
    EXPECT_FALSE(termination::requested());
}

// A choice question is previewed as it is asked: its options come with it.
TEST_F(StczFrameTest, ThePreviewOfAChoiceQuestionShowsItsOptions)
{
    // Option C holds markup; the expected text "C.票据" shows it is rendered as markup, not shown as
    // literal tags.
    addHit(QStringLiteral("hit-c1"), QStringLiteral("选项预览"), 1, 0,
           QStringLiteral("{\"options\":[{\"key\":\"A\",\"text\":\"现金\"},{\"key\":\"B\",\"text\":\"存款\"},"
                          "{\"key\":\"C\",\"text\":\"<b>票据</b>\"},{\"key\":\"D\",\"text\":\"债券\"}]}"));
    frame->initInterFace();
    ASSERT_TRUE(waitFor([this] { return !frame->WebBrowser1->isBusy(); }));
    search(QStringLiteral("选项预览"));
    // The script is run again on each poll, for up to 10 seconds, until the options have been
    // rendered.
    ASSERT_TRUE(waitFor([this] {
        frame->WebBrowser1->execScript(QStringLiteral(
            "window.__options = Array.prototype.map.call(document.querySelectorAll('#question .option'),"
            " function (o) { return o.textContent; }).join('|');"));
        return !frame->WebBrowser1->pageVariable(QStringLiteral("__options")).toString().isEmpty();
    }, 10000));
    EXPECT_EQ(frame->WebBrowser1->pageVariable(QStringLiteral("__options")).toString(),
              QStringLiteral("A.现金|B.存款|C.票据|D.债券"));
}

// Ctrl+End goes to the last hit in the last column; the rows stay under the
// headings drawn above the grid, and every column fits inside it.
TEST_F(StczFrameTest, CtrlEndKeepsEveryHeadingOverItsColumn)
{
    // 30 hits are more than the grid shows at this size, as asserted below.
    for (int i = 1; i <= 30; ++i)
        addQuestion(QStringLiteral("e%1").arg(i), QStringLiteral("lastrow%1").arg(i, 2, 10, QLatin1Char('0')));
    frame->initInterFace();
    frame->Edit1->setFocus();
    QTest::keyClicks(frame->Edit1, QStringLiteral("lastrow"));
    QTest::mouseClick(frame->ljczBtn, Qt::LeftButton);
    ASSERT_EQ(frame->dsDsrc->rowCount(), 30);
    TModuleGrid *grid = frame->DBGridEh1;
    // The grid lays itself out from the event loop, as it has done before a learner can press a key.
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible()); // more hits than the grid shows
    // Ctrl+End selects row 29, the last hit.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->currentIndex().row(), 29);
    const QStringList headings{QStringLiteral("序号"), QStringLiteral("标题"), QStringLiteral("题型"), QStringLiteral("科目")};
    for (int c = 0; c < headings.size(); ++c) {
        QLabel *heading = nullptr;
        // The heading is found by its text; if several labels match, the last one found is used.
        for (QLabel *label : frame->findChildren<QLabel *>())
            if (label->text() == headings[c])
                heading = label;
        ASSERT_NE(heading, nullptr) << c;
        // Each heading's left edge must equal the grid's left edge plus its frame plus the
        // column's position in the viewport.
        EXPECT_EQ(heading->x(), grid->x() + grid->frameWidth() + grid->columnViewportPosition(c)) << c;
        EXPECT_EQ(heading->width(), grid->columnWidth(c)) << c;
    }
    // The last column must end inside the viewport, so no column is cut off at the right.
    EXPECT_LE(grid->columnViewportPosition(3) + grid->columnWidth(3), grid->viewport()->width());
}
