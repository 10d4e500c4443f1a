// The question-bank page on a small bank: the subject tree, the chapter list
// with its counts, and the four chapter practices with the practice window.
#include "kstkfixture.h"

#include "bitmapbutton.h"
#include "chapterpractice.h"
#include "dbctl.h"
#include "dbctrl.h"
#include "kstkframe.h"
#include "practicelauncher.h"
#include "querytablemodel.h"
#include "subjectnode.h"
#include "trainmainform.h"
#include "trainrun.h"

#include <memory>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString chapterOne = QStringLiteral("1101");

QStringList childNames(const QTreeWidgetItem *node)
{
    QStringList names;
    for (int i = 0; i < node->childCount(); ++i)
        names.append(node->child(i)->text(0));
    return names;
}

QStringList row(const QTableView *grid, int r)
{
    QStringList cells;
    for (int c = 0; c < 5; ++c)
        cells.append(grid->model()->index(r, c).data().toString());
    return cells;
}

} // namespace

class KstkFrameTest : public KstkFixture
{
protected:
    void SetUp() override
    {
        KstkFixture::SetUp();
        frame = std::make_unique<TkstkFrame>();
        frame->resize(996, 498);
        frame->show();
    }

    void TearDown() override
    {
        frame.reset();
        KstkFixture::TearDown();
    }

    QTreeWidgetItem *node(const QString &name) const
    {
        const auto found = frame->TreeView1->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    void clickLabel(QLabel *label) { QTest::mouseClick(label, Qt::LeftButton); }

    // Runs a practice of the page; the practice window is closed as soon as it
    // runs, after `during` has done what the learner would have done.
    void practise(const std::function<void()> &start, const std::function<void()> &during = {})
    {
        shown = false;
        const auto looked = std::make_shared<bool>(false);
        QTimer::singleShot(0, [this, during, looked] {
            *looked = true;
            shown = trainMainForm->isVisible();
            if (during)
                during();
            trainMainForm->closeBtnClick();
        });
        start();
        // A run that opens nothing leaves the timer pending: let it find no window.
        ASSERT_TRUE(QTest::qWaitFor([looked] { return *looked; }, 5000));
    }

    std::unique_ptr<TkstkFrame> frame;
    bool shown = false;
};

TEST_F(KstkFrameTest, TreeHoldsTheSubjectsAndSelectsTheFirstChapterSubject)
{
    frame->initInterFace();
    EXPECT_FALSE(frame->praBtn->Picture().isNull());
    QTreeWidget *tree = frame->TreeView1;
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("会计基础"));
    EXPECT_EQ(childNames(tree->topLevelItem(0)), QStringList({QStringLiteral("会计基础章节练习"), QStringLiteral("会计基础真题")}));
    // 附录甲之一 is read before its parent 附录甲 (a larger parent id) and left out.
    EXPECT_EQ(childNames(tree->topLevelItem(2)), QStringList({QStringLiteral("附录甲")}));
    EXPECT_EQ(tree->topLevelItem(2)->child(0)->childCount(), 0);
    EXPECT_TRUE(frame->isFillTree);

    EXPECT_EQ(tree->currentItem(), node(QStringLiteral("会计基础章节练习")));
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_EQ(frame->subTitleLabel->text(), QStringLiteral("会计基础章节练习(共3章10题)"));
    EXPECT_EQ(frame->JinDugauge->value(), 0);
    EXPECT_EQ(frame->RightGauge->value(), 0);

    // Chapters with top-level questions, in chapter order; nothing answered:
    // progress 0% and no accuracy.
    QTableView *grid = frame->DBGridEh1;
    ASSERT_EQ(grid->model(), frame->dsDsrc);
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(row(grid, 0), QStringList({QStringLiteral("1"), QStringLiteral("第一章 总论"), QStringLiteral("7"),
                                         QStringLiteral("0%"), QString()}));
    for (int hidden = 5; hidden < grid->model()->columnCount(); ++hidden)
        EXPECT_TRUE(grid->isColumnHidden(hidden)) << hidden;
    EXPECT_FALSE(grid->isColumnHidden(4));
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(frame->lblChapterInfo->text(), QStringLiteral("第一章 总论"));
    EXPECT_EQ(frame->chapNoLabel->text(), QStringLiteral("未答(7)"));
    EXPECT_EQ(frame->chapErrorLabel->text(), QStringLiteral("错题(0)"));
    EXPECT_EQ(frame->chapCollLabel->text(), QStringLiteral("收藏(0)"));

    // Loading again does not add nodes.
    frame->fillSubjectTree();
    EXPECT_EQ(tree->topLevelItemCount(), 3);
}

TEST_F(KstkFrameTest, CountsFollowTheAnswersOfTopLevelQuestionsOnly)
{
    setQuestion(QStringLiteral("c1-a"), 1, 1);
    setQuestion(QStringLiteral("c1-b"), 2);
    // Sub-questions do not count, neither for progress nor for favourites.
    setQuestion(QStringLiteral("c1-e-1"), 2, 1);
    exec(QStringLiteral("update Exam_QuesContent set record='note' where QCID in ('c1-f','c1-e-2')"));
    frame->initInterFace();

    // Chapter: 2 of 7 answered, 0.29 (shown as 29%, not cut to 28%), 1 of 2 right.
    QTableView *grid = frame->DBGridEh1;
    EXPECT_EQ(row(grid, 0), QStringList({QStringLiteral("1"), QStringLiteral("第一章 总论"), QStringLiteral("7"),
                                         QStringLiteral("29%"), QStringLiteral("50%")}));
    EXPECT_EQ(frame->dsDsrc->text(0, QStringLiteral("记录的题目")), QStringLiteral("2"));
    EXPECT_EQ(frame->chapNoLabel->text(), QStringLiteral("未答(5)"));
    EXPECT_EQ(frame->chapErrorLabel->text(), QStringLiteral("错题(1)"));
    EXPECT_EQ(frame->chapCollLabel->text(), QStringLiteral("收藏(1)"));
    // Subject: 2 of 10 answered, 1 of 2 right.
    EXPECT_EQ(frame->JinDugauge->value(), 20);
    EXPECT_EQ(frame->RightGauge->value(), 50);
    // 4 of 7 answered and 4 of 7 right give 57 (0.57 * 100 is 56.99...).
    for (const char *id : {"c1-b", "c1-c", "c1-d"})
        setQuestion(QString::fromLatin1(id), 1);
    setQuestion(QStringLiteral("c2-a"), 1);
    setQuestion(QStringLiteral("c2-b"), 1);
    setQuestion(QStringLiteral("c3-a"), 2);
    frame->ReInitInterFace();
    EXPECT_EQ(row(grid, 0).mid(3), QStringList({QStringLiteral("57%"), QStringLiteral("100%")}));
    EXPECT_EQ(frame->JinDugauge->value(), 70);   // 7 of 10
    EXPECT_EQ(frame->RightGauge->value(), 86);   // 6 of 7
}

TEST_F(KstkFrameTest, SubjectWithoutQuestionsAndSubjectsNotLoaded)
{
    frame->initInterFace();
    frame->TreeView1->setCurrentItem(node(QStringLiteral("财经法规")));
    EXPECT_EQ(frame->subTitleLabel->text(), QStringLiteral("财经法规(共0章0题)"));
    EXPECT_EQ(frame->DBGridEh1->model(), nullptr);
    EXPECT_FALSE(frame->DBGridEh1->isEnabled());
    EXPECT_EQ(frame->JinDugauge->value(), 0);
    EXPECT_EQ(frame->RightGauge->value(), 0);
    // With no chapter, the practices do nothing.
    trainMainForm->titleLabel->setText(QStringLiteral("before"));
    practise([this] { frame->praBtnClick(); });
    practise([this] { clickLabel(frame->chapErrorLabel); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(trainMainForm->titleLabel->text(), QStringLiteral("before"));

    // A subject that is not an ordinary one (Qkm 1) can be selected but loads nothing.
    frame->TreeView1->setCurrentItem(node(QStringLiteral("会计基础章节练习")));
    frame->TreeView1->setCurrentItem(node(QStringLiteral("会计基础真题")));
    EXPECT_EQ(frame->subTitleLabel->text(), QStringLiteral("会计基础章节练习(共3章10题)"));
    EXPECT_EQ(frame->DBGridEh1->model()->rowCount(), 3);
}

TEST_F(KstkFrameTest, LongChapterTitlesAreCutAfterThirtyCharacters)
{
    frame->initInterFace();
    const QString thirty = frame->dsDsrc->text(1, QStringLiteral("标题"));
    const QString thirtyOne = frame->dsDsrc->text(2, QStringLiteral("标题"));
    ASSERT_EQ(thirty.size(), 30);
    ASSERT_EQ(thirtyOne.size(), 31);
    frame->DBGridEh1->setCurrentIndex(frame->dsDsrc->index(1, 1));
    EXPECT_EQ(frame->lblChapterInfo->text(), thirty);
    EXPECT_TRUE(frame->lblChapterInfo->toolTip().isEmpty());
    frame->DBGridEh1->setCurrentIndex(frame->dsDsrc->index(2, 1));
    EXPECT_EQ(frame->lblChapterInfo->text(), thirtyOne.left(30) + QStringLiteral("..."));
    EXPECT_EQ(frame->lblChapterInfo->toolTip(), thirtyOne);
}

// The three other practices take exactly the chapter's unanswered, wrong or
// favourite questions, each composite question with all its sub-questions.
TEST_F(KstkFrameTest, PracticeKindsPickTheirQuestionsWithSubQuestions)
{
    setQuestion(QStringLiteral("c1-a"), 1);
    setQuestion(QStringLiteral("c1-b"), 2);      // composite, wrong
    setQuestion(QStringLiteral("c1-c"), 0, 1);   // unanswered favourite
    setQuestion(QStringLiteral("c1-d"), 2, 1);   // wrong favourite
    // The sub-questions' own states do not decide: they follow their question.
    setQuestion(QStringLiteral("c1-e-1"), 2, 1); // c1-e: unanswered composite
    setQuestion(QStringLiteral("c1-b-1"), 1);
    setQuestion(QStringLiteral("c2-a"), 2, 1);   // another chapter

    const struct {
        int kind;
        QStringList ids;
    } cases[] = {
        {chapterpractice::All,
         {"c1-a", "c1-b", "c1-b-1", "c1-b-2", "c1-c", "c1-d", "c1-e", "c1-e-1", "c1-e-2", "c1-e-3", "c1-f", "c1-g"}},
        {chapterpractice::Unanswered, {"c1-c", "c1-e", "c1-e-1", "c1-e-2", "c1-e-3", "c1-f", "c1-g"}},
        {chapterpractice::Wrong, {"c1-b", "c1-b-1", "c1-b-2", "c1-d"}},
        {chapterpractice::Favourites, {"c1-c", "c1-d"}},
    };
    for (const auto &c : cases) {
        const auto connection = TdbCtl::getNewUniConnection();
        const QStringList ids = chapterpractice::questionIds(*connection, c.kind, chapterOne);
        EXPECT_EQ(asSet(ids), asSet(c.ids)) << "kind " << c.kind;
        EXPECT_EQ(ids.size(), c.ids.size()) << "kind " << c.kind;
    }
    EXPECT_EQ(practicelauncher::idList({QStringLiteral("a-1"), QStringLiteral("b")}), QStringLiteral("(\"a-1\",\"b\")"));
}

// Choosing a subject unfolds it and folds the one left; a chapter label starts
// a practice only when the left button is released on it.
TEST_F(KstkFrameTest, ChosenSubjectsUnfoldAndLabelsStartOnlyOnARealClick)
{
    frame->initInterFace();
    QTreeWidget *tree = frame->TreeView1;
    QTreeWidgetItem *appendix = tree->topLevelItem(2);
    ASSERT_GT(appendix->childCount(), 0);
    ASSERT_FALSE(appendix->isExpanded());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(appendix).center());
    EXPECT_EQ(tree->currentItem(), appendix);
    EXPECT_TRUE(appendix->isExpanded());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    EXPECT_FALSE(appendix->isExpanded());
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());

    frame->TreeView1->setCurrentItem(node(QStringLiteral("会计基础章节练习")));
    const QPoint inside(5, 5), outside(frame->chapNoLabel->width() + 30, 5);
    practise([&] {
        QTest::mousePress(frame->chapNoLabel, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(frame->chapNoLabel, Qt::LeftButton, {}, outside);
    });
    EXPECT_FALSE(shown);
    practise([&] { QTest::mouseClick(frame->chapErrorLabel, Qt::RightButton, {}, inside); });
    EXPECT_FALSE(shown);
    practise([&] { QTest::mouseClick(frame->chapNoLabel, Qt::LeftButton, {}, inside); });
    EXPECT_TRUE(shown);
}

// Each way of starting a practice fills the run parameters, shows the practice
// window and, when it returns, lists the page again on the same row.
TEST_F(KstkFrameTest, PracticesFillTheRunParametersAndReturnToTheirRow)
{
    setQuestion(QStringLiteral("c2-a"), 2, 1);
    frame->initInterFace();
    const QString chapterTwo = frame->dsDsrc->text(1, QStringLiteral("标题"));
    const struct {
        std::function<void()> start;
        QString suffix;
        int groupMode;
        QStringList ids;
    } cases[] = {
        {[this] {
             const QPoint cell = frame->DBGridEh1->visualRect(frame->dsDsrc->index(1, 1)).center();
             QTest::mousePress(frame->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
             QTest::mouseDClick(frame->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
         },
         QStringLiteral("[练习]"), 1, {"c2-a", "c2-b"}},
        {[this] { QTest::mouseClick(frame->praBtn, Qt::LeftButton); }, QStringLiteral("[练习]"), 1, {"c2-a", "c2-b"}},
        {[this] { clickLabel(frame->chapNoLabel); }, QStringLiteral("[未答试题]"), 0, {"c2-b"}},
        {[this] { clickLabel(frame->lblChapterInfo); }, QStringLiteral("[未答试题]"), 0, {"c2-b"}},
        {[this] { clickLabel(frame->chapErrorLabel); }, QStringLiteral("[错题重做]"), 0, {"c2-a"}},
        {[this] { clickLabel(frame->chapCollLabel); }, QStringLiteral("[我的收藏]"), 0, {"c2-a"}},
    };
    for (const auto &c : cases) {
        frame->DBGridEh1->setCurrentIndex(frame->dsDsrc->index(1, 1));
        isWX = QStringLiteral("1");
        testID = 1;
        reviewRedone = QStringLiteral("1");
        int groupSeen = -1;
        QString idsSeen;
        QString titleSeen;
        practise(c.start, [&] {
            groupSeen = groupMode;
            idsSeen = quesIdList;
            titleSeen = trainMainForm->titleLabel->text();
        });
        EXPECT_TRUE(shown) << c.suffix.toStdString();
        EXPECT_EQ(titleSeen, chapterTwo + c.suffix);
        EXPECT_EQ(groupSeen, c.groupMode);
        EXPECT_EQ(asSet(trainrun::questionIds()), asSet(c.ids));
        EXPECT_EQ(idsSeen, quesIdList);
        EXPECT_EQ(practiceCID, QStringLiteral("1102"));
        EXPECT_EQ(testID, 0);
        EXPECT_EQ(isWX, QStringLiteral("0"));
        EXPECT_EQ(reviewRedone, QStringLiteral("0"));
        EXPECT_EQ(frame->DBGridEh1->currentIndex().row(), 1) << c.suffix.toStdString();
    }
}

TEST_F(KstkFrameTest, AfterARunTheCountsShowTheNewAnswers)
{
    frame->initInterFace();
    frame->DBGridEh1->setCurrentIndex(frame->dsDsrc->index(1, 1));
    ASSERT_EQ(frame->chapNoLabel->text(), QStringLiteral("未答(2)"));
    // What the practice window stores while the learner answers.
    practise([this] { clickLabel(frame->chapNoLabel); },
             [] {
                 setQuestion(QStringLiteral("c2-a"), 2);
                 setQuestion(QStringLiteral("c2-b"), 1, 1);
             });
    ASSERT_TRUE(shown);
    EXPECT_EQ(frame->DBGridEh1->currentIndex().row(), 1);
    EXPECT_EQ(frame->chapNoLabel->text(), QStringLiteral("未答(0)"));
    EXPECT_EQ(frame->chapErrorLabel->text(), QStringLiteral("错题(1)"));
    EXPECT_EQ(frame->chapCollLabel->text(), QStringLiteral("收藏(1)"));
    EXPECT_EQ(row(frame->DBGridEh1, 1).mid(3), QStringList({QStringLiteral("100%"), QStringLiteral("50%")}));
    EXPECT_EQ(frame->JinDugauge->value(), 20); // 2 of 10
    EXPECT_EQ(frame->RightGauge->value(), 50);

    // An empty practice opens nothing but the title is already set.
    practise([this] { clickLabel(frame->chapNoLabel); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(trainMainForm->titleLabel->text(), frame->dsDsrc->text(1, QStringLiteral("标题")) + QStringLiteral("[未答试题]"));
}

// Brought to the front again, the page shows what other modules changed.
TEST_F(KstkFrameTest, InitialisingAgainReloadsTheSelectedSubject)
{
    frame->initInterFace();
    ASSERT_EQ(frame->chapErrorLabel->text(), QStringLiteral("错题(0)"));
    setQuestion(QStringLiteral("c1-a"), 2);
    frame->initInterFace();
    EXPECT_EQ(frame->chapErrorLabel->text(), QStringLiteral("错题(1)"));
    EXPECT_EQ(frame->TreeView1->topLevelItemCount(), 3);
}

// Maximising resizes the page after the main window has laid out its grids:
// the title column still takes what the other columns leave.
TEST_F(KstkFrameTest, ColumnsFollowTheGridWhenThePageIsResized)
{
    frame->initInterFace();
    QTableView *grid = frame->DBGridEh1;
    ASSERT_GT(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->columnWidth(1), grid->width() - 380);
    const int before = grid->width();
    frame->resize(1270, 866);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->width() > before; }, 2000));
    EXPECT_EQ(grid->columnWidth(1), grid->width() - 380);
    EXPECT_EQ(grid->columnWidth(4), 130);
}
