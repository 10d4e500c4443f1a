// The mock exam room on the exam-room bank: the subject tree, the paper list
// and a timed exam on a fixed paper in the practice window.
#include "mnkcfixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "mnkcframe.h"
#include "modulegrid.h"
#include "querytablemodel.h"
#include "trainmainform.h"
#include "trainrun.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

// Reads column 0 of each top-level item, in tree order; child items are not read.
QStringList topLevelNames(const QTreeWidget *tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names.append(tree->topLevelItem(i)->text(0));
    return names;
}

// Reads the first three columns from the model rather than from what the view paints; column 3 is
// the hidden one checked in the first test.
QStringList shownRow(const QTableView *grid, int row)
{
    QStringList cells;
    for (int c = 0; c < 3; ++c)
        cells.append(grid->model()->index(row, c).data().toString());
    return cells;
}

} // namespace

// Adds a shown exam-room frame on top of the fixture's forms.
class MnkcFrameTest : public MnkcFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the bank is written before the frame reads anything.
        MnkcFixture::SetUp();
        frame = std::make_unique<TmnkcFrame>();
        // A fixed size and show() give the grid real geometry, which visualRect and the mouse
        // clicks in doubleClickRow depend on.
        frame->resize(996, 498);
        frame->show();
    }

    void TearDown() override
    {
        // The frame is destroyed first, while the forms created by the base SetUp still exist.
        frame.reset();
        MnkcFixture::TearDown();
    }

    void doubleClickRow(int row)
    {
        // Aims at the centre of column 1 of the row. The single click makes the row current before
        // the double click.
        const QPoint cell = frame->DBGridEh1->visualRect(frame->dsDsrc->index(row, 1)).center();
        QTest::mouseClick(frame->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(frame->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
    }

    std::unique_ptr<TmnkcFrame> frame;
};

TEST_F(MnkcFrameTest, TreeHoldsSubjectsWithPapersAndTheFirstIsListed)
{
    frame->initInterface();
    EXPECT_EQ(topLevelNames(frame->TreeView1), QStringList({"会计基础", "财经法规"}));
    // The test expects no child items under the first subject even though the bank has child
    // subjects.
    EXPECT_EQ(frame->TreeView1->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(frame->subTitleLabel->text(), QStringLiteral("会计基础"));
    ASSERT_EQ(frame->dsDsrc->rowCount(), 2);
    // Row 0 is paper 1, named 会计基础模拟试卷（一）, with 3 in its third column.
    EXPECT_EQ(shownRow(frame->DBGridEh1, 0), QStringList({"1", "会计基础模拟试卷（一）", "3"}));
    EXPECT_EQ(shownRow(frame->DBGridEh1, 1), QStringList({"2", "会计基础模拟试卷（二）", "2"}));
    EXPECT_TRUE(frame->DBGridEh1->isColumnHidden(3));

    // Selecting the second subject alone is enough to relist the grid and relabel the title.
    frame->TreeView1->setCurrentItem(frame->TreeView1->topLevelItem(1));
    EXPECT_EQ(frame->subTitleLabel->text(), QStringLiteral("财经法规"));
    EXPECT_EQ(frame->dsDsrc->rowCount(), 1);
    // Later calls leave the page as the learner left it, and the tree is not read again.
    exec(QStringLiteral("insert into Exam_FixedExamination(FID,Name,QuesCount,CID,BIDInfo) values(9,'新卷',1,3,'[]')"));
    frame->initInterface();
    // initCalls counts the calls made in this test, the first and the one just above.
    EXPECT_EQ(frame->initCalls, 2);
    EXPECT_EQ(frame->subTitleLabel->text(), QStringLiteral("财经法规"));
    EXPECT_EQ(frame->TreeView1->topLevelItemCount(), 2);
}

TEST_F(MnkcFrameTest, StartingAPaperRunsATimedExamOnItAndReturnsToItsRow)
{
    frame->initInterface();
    // There are two ways to start the same paper: a double click on row 1, or selecting row 1 and
    // pressing praBtn.
    const std::function<void()> starts[] = {
        [this] { doubleClickRow(1); },
        [this] {
            frame->DBGridEh1->setCurrentIndex(frame->dsDsrc->index(1, 1));
            QTest::mouseClick(frame->praBtn, Qt::LeftButton);
        },
    };
    for (const auto &start : starts) {
        // The globals are preset to stale values on each round, so the assertions below show that
        // starting a paper resets every one of them.
        isWX = QStringLiteral("1");
        reviewRedone = QStringLiteral("1");
        examGID = QStringLiteral("5");
        examName = QStringLiteral("old");
        examAnswerJson = QStringLiteral("[]");
        QString title;
        QStringList card;
        QStringList sections;
        // These values are read while the window shows its loaded page, before practise closes it.
        const int runs = practise(start, [&] {
            title = trainMainForm->titleLabel->text();
            for (const auto &section : trainMainForm->practiceInfo.sections) {
                sections.append(section.BigName);
                for (const auto &entry : section.QuesList)
                    card.append(entry.QCID);
            }
        });
        // Exactly one practice window is expected per start.
        ASSERT_EQ(runs, 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[模拟考试\\]\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\]$"))
                        .match(title).hasMatch())
            << title.toStdString();
        // The title carries the examStartTime that the run set, in the format matched just above.
        EXPECT_EQ(title, QStringLiteral("[模拟考试][") + examStartTime + QLatin1Char(']'));
        EXPECT_EQ(testID, 1);
        EXPECT_EQ(groupMode, 0); // reset by the window when it closed
        EXPECT_EQ(practiceCID, QStringLiteral("2"));
        EXPECT_EQ(quesIdList, QStringLiteral("()"));
        EXPECT_EQ(isWX, QStringLiteral("0"));
        EXPECT_EQ(reviewRedone, QStringLiteral("0"));
        EXPECT_TRUE(examGID.isEmpty());
        EXPECT_TRUE(examName.isEmpty());
        // The paper's own questions, from its sections.
        EXPECT_EQ(card, QStringList({"a3", "m2"}));
        EXPECT_EQ(sections, QStringList({"单项选择题", "多项选择题"}));
        // The grid still points at the started paper after the window closes.
        EXPECT_EQ(frame->DBGridEh1->currentIndex().row(), 1);
    }
}

TEST_F(MnkcFrameTest, NothingStartsWithoutAPaper)
{
    frame->initInterface();
    // A paper removed meanwhile is ignored without a message.
    exec(QStringLiteral("delete from Exam_FixedExamination where FID=2"));
    // The row still shows the removed paper, but the double click opens no window.
    EXPECT_EQ(practise([this] { doubleClickRow(1); }), 0);

    // No subject has papers: an empty tree and grid, and the button does nothing.
    exec(QStringLiteral("delete from Exam_FixedExamination"));
    // A new frame reads the now empty paper table from the start.
    TmnkcFrame empty;
    empty.resize(996, 498);
    empty.show();
    empty.initInterface();
    EXPECT_EQ(empty.TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(empty.dsDsrc->rowCount(), 0);
    EXPECT_EQ(practise([&] { QTest::mouseClick(empty.praBtn, Qt::LeftButton); }), 0);
    // Neither case shows a message, so neither failure is told to the learner.
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}
