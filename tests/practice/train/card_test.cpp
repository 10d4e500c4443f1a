// The answer card, the done counter and navigation to a question.
#include "trainfixture.h"

#include "dialogs.h"
#include "trainrun.h"
#include "webbrowser.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The four colours a card button can show, as TtrainMainForm::colourOf reports them; the tests
// only compare against these values, so they must follow any change to the form's card colours.
const int unanswered = 14474460, answered = 7181349, right = 2928997, wrong = 5395192;

// Builds a section of count undone, ungraded entries with QCIDs "BID-n" numbered from 1, e.g.
// cardSection(2, name, 3) gives 2-1, 2-2 and 2-3, so the card layout can be tested without loading
// a bank.
TDescInfo cardSection(int BID, const QString &name, int count)
{
    TDescInfo section;
    section.BID = BID;
    section.BigName = name;
    section.Count = count;
    for (int i = 0; i < count; ++i) {
        TActionQuestion entry;
        entry.QCID = QStringLiteral("%1-%2").arg(BID).arg(i + 1);
        entry.IsDo = entry.IsOK = QStringLiteral("0");
        entry.TypeNo = QStringLiteral("1");
        section.QuesList.append(entry);
    }
    return section;
}

} // namespace

class CardTest : public TrainFixture
{
protected:
    // Replaces the form's practice info with the given sections and totals their counts first,
    // because createCardButtons is given that total and makes one button per question.
    void buildCard(std::vector<TDescInfo> sections)
    {
        isWX = QStringLiteral("0");
        form->practiceInfo = TPracticeInfo();
        for (const TDescInfo &s : sections)
            form->practiceInfo.count += s.Count;
        form->practiceInfo.sections = std::move(sections);
        form->createCardButtons(form->practiceInfo.count);
    }

    // Card numbers are 1-based like the card itself, so number 1 is cardButtons[0]; at() throws
    // for a number outside the card.
    QPushButton *button(int number) { return form->cardButtons.at(size_t(number - 1)).Btn; }

    void chapterRun(int CID)
    {
        setChapterRun(CID);
        startRun(QStringLiteral("章节练习"));
        ASSERT_TRUE(waitLoaded());
    }
};

TEST_F(CardTest, RowsSectionLabelsAndPages)
{
    buildCard({cardSection(1, QStringLiteral("单项选择题"), 13)});
    EXPECT_EQ(form->BtnCols, 4); // one label row, then 6, 6 and 1 buttons
    form->quesSBox->resize(212, 500);
    form->Resizebtnbox();
    EXPECT_EQ(form->OnePageCol, 17);
    EXPECT_EQ(form->PageSize, 1);
    EXPECT_FALSE(form->rzbmpbtnprev->isEnabled());
    EXPECT_FALSE(form->rzbmpbtnnext->isEnabled());
    // Rows lie 28 pixels apart from y 14 and columns 34 apart from x 9: button 13 opens the fourth
    // row (index 3), so y is 98, and button 12 is sixth in the third row, so x is 179.
    EXPECT_EQ(button(13)->geometry(), QRect(9, 28 * 3 + 14, 25, 20)); // row 4
    EXPECT_EQ(button(12)->x(), 9 + 34 * 5);
    EXPECT_EQ(form->cardLabels[0]->y(), 25);

    // 20 rows on pages of 17: page 2 shows rows 18 to 20 at positions 1 to 3.
    buildCard({cardSection(1, QStringLiteral("一个二十个字符长的大题名称一二三四五六七八"), 60),
               cardSection(2, QStringLiteral("判断题"), 48)});
    // A section name longer than the label allows is cut to 16 characters.
    EXPECT_EQ(form->cardLabels[0]->text().size(), 16);
    // 60 buttons take 10 rows and 48 take 8, plus one label row per section: 11 + 9 = 20.
    EXPECT_EQ(form->BtnCols, 20);
    form->Resizebtnbox();
    EXPECT_EQ(form->PageSize, 2);
    EXPECT_EQ(form->lbTotal->text(), QStringLiteral("共108题  第1页"));
    EXPECT_FALSE(form->rzbmpbtnprev->isEnabled());
    EXPECT_TRUE(form->rzbmpbtnnext->isEnabled());
    // Section one fills rows 1 to 11, the second label is row 12, and its buttons 1 to 30 fill
    // rows 13 to 17, so its 31st button, card 91, opens row 18.
    EXPECT_TRUE(button(60 + 31)->isHidden());
    form->rzbmpbtnnextClick();
    EXPECT_EQ(form->CPageIdx, 2);
    EXPECT_EQ(form->lbTotal->text(), QStringLiteral("共108题  第2页"));
    EXPECT_TRUE(form->rzbmpbtnprev->isEnabled());
    EXPECT_FALSE(form->rzbmpbtnnext->isEnabled());
    EXPECT_FALSE(button(60 + 31)->isHidden());
    EXPECT_EQ(button(60 + 31)->y(), 14);       // row 18, position 1
    EXPECT_EQ(button(60 + 48)->y(), 28 * 2 + 14); // row 20, position 3
    EXPECT_TRUE(button(60 + 30)->isHidden());   // row 17 is on page 1
    EXPECT_TRUE(button(1)->isHidden());
    EXPECT_TRUE(form->cardLabels[1]->isHidden()); // row 12
    // A page index beyond the pages falls back to the last page.
    form->quesSBox->resize(212, 48 + 28 * 19); // 20 rows fit one page
    form->Resizebtnbox();
    EXPECT_EQ(form->PageSize, 1);
    EXPECT_EQ(form->CPageIdx, 1);
    EXPECT_FALSE(button(1)->isHidden());
}

TEST_F(CardTest, ColoursFollowAnswersGradingAndRedo)
{
    chapterRun(201);
    const QString single = QStringLiteral("cjfg-201-001"), other = QStringLiteral("cjfg-201-002");
    const QString group = QStringLiteral("cjfg-201-012");
    // TypeNo 9 marks the composite whose sub-questions are answered below as group-1 to group-5.
    ASSERT_EQ(question(group)[QStringLiteral("TypeNo")], QStringLiteral("9"));
    // Returns -1 when no card button has the id, so a missing card fails the comparison instead of
    // matching a colour.
    auto colour = [&](const QString &id) {
        for (const TBtnRC &card : form->cardButtons)
            if (card.QCID == id)
                return TtrainMainForm::colourOf(card.Btn);
        return -1;
    };
    EXPECT_EQ(colour(single), unanswered);
    answer(single, question(single)[QStringLiteral("rightAnswer")]);
    // Picks whichever of A and B is not the right answer, so this question is sure to be graded
    // wrong.
    answer(other, question(other)[QStringLiteral("rightAnswer")] == QLatin1String("A") ? QStringLiteral("B")
                                                                                       : QStringLiteral("A"));
    EXPECT_EQ(colour(single), answered);
    // A composite question stays unanswered until every sub-question is answered.
    for (int i = 1; i <= 5; ++i) {
        const QString son = group + QStringLiteral("-%1").arg(i);
        EXPECT_EQ(colour(group), unanswered) << i;
        // Sub-question 3 always gets A, so the group's grade hangs on whether A is right there,
        // which the next line works out.
        answer(son, i == 3 ? QStringLiteral("A") : question(son)[QStringLiteral("rightAnswer")]);
    }
    EXPECT_EQ(colour(group), answered);
    const bool thirdRight = question(group + QStringLiteral("-3"))[QStringLiteral("rightAnswer")] == QLatin1String("A");

    // Grading opens a dialog; the queued handler answers it with 1 so pyBtnClick goes on to colour
    // the card.
    dialogs::testing::queueModal([](QDialog *) { return 1; });
    form->pyBtnClick();
    EXPECT_EQ(colour(single), right);
    EXPECT_EQ(colour(other), wrong);
    EXPECT_EQ(colour(group), thirdRight ? right : wrong);
    // Cjfg-201-003 was never answered, so grading leaves it in the unanswered colour.
    EXPECT_EQ(colour(QStringLiteral("cjfg-201-003")), unanswered);

    // A second pyBtnClick on a graded run starts the run again, resetting every colour and the
    // counter.
    form->pyBtnClick(); // redo
    for (const TBtnRC &card : form->cardButtons)
        EXPECT_EQ(TtrainMainForm::colourOf(card.Btn), unanswered);
    EXPECT_EQ(form->trainInfoLabel->text(), QStringLiteral("已做0题/共12题  剩余12题"));
    form->closeBtnClick();
}

TEST_F(CardTest, DoneCounterCountsWholeCompositeQuestions)
{
    chapterRun(105); // two composite questions of five sub-questions each
    const TDescInfo &composite = form->practiceInfo.sections.back();
    ASSERT_EQ(composite.TypeNo, QStringLiteral("11"));
    ASSERT_EQ(composite.Count, 2);
    const QString total = QString::number(form->practiceInfo.count);
    const QStringList sons = [&] {
        QStringList ids;
        for (const TActionQuestion &entry : composite.QuesList)
            ids.append(entry.QCID);
        return ids;
    }();
    for (int i = 0; i < sons.size(); ++i) {
        answer(sons[i], question(sons[i])[QStringLiteral("rightAnswer")]);
        // The counter counts a composite only when all five of its sub-questions are answered:
        // after index 4 the first is whole, after index 9 the second.
        const int done = i >= 9 ? 2 : i >= 4 ? 1 : 0;
        EXPECT_EQ(form->trainInfoLabel->text(),
                  QStringLiteral("已做%1题/共%2题  剩余%3题").arg(done).arg(total).arg(total.toInt() - done))
            << i;
    }
    // With no answer queued, the close prompt is cancelled and the form stays open; the second
    // close, answered with 1, hides it.
    form->closeBtnClick(); // answered and ungraded: the prompt is cancelled by default
    dialogs::testing::queueModal([](QDialog *) { return 1; });
    form->closeBtnClick();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CardTest, FirstButtonOfASectionGoesToTheSectionOthersToTheirQuestion)
{
    chapterRun(202);
    // Only the first button of a section carries a non-zero BID; index 4 is the fifth card.
    const TBtnRC &sectionStart = form->cardButtons.at(4); // the first multiple-choice question
    ASSERT_NE(sectionStart.BID, 0);
    const TBtnRC &inside = form->cardButtons.at(5);
    ASSERT_EQ(inside.BID, 0);
    const auto topOf = [&](const QString &elementId) {
        return evaluate(QStringLiteral("Math.round(document.getElementById('%1').getBoundingClientRect().top)")
                            .arg(elementId))
            .toInt();
    };
    form->cardButtonClick(sectionStart.Btn);
    EXPECT_FALSE(form->ownNavigation); // the page's own report was not taken as a command
    // A section's first button scrolls the section heading sec_BID to the top, not the question's
    // own top_ anchor.
    EXPECT_EQ(topOf(QStringLiteral("sec_%1").arg(sectionStart.BID)), 0);
    EXPECT_NE(topOf(QStringLiteral("top_") + sectionStart.QCID), 0);
    form->cardButtonClick(inside.Btn);
    EXPECT_EQ(topOf(QStringLiteral("top_") + inside.QCID), 0);
    form->closeBtnClick();
}

// 上一题 and 下一题 of the operation panel step one question from wherever a
// card jump left the panel, from both ends of the operation questions.
TEST_F(CardTest, PreviousAndNextStepOneQuestionAfterACardJump)
{
    chapterRun(303);
    ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));
    // 1-based card numbers of the first and last TypeNo 27 cards; 0 means none was found.
    int firstOperation = 0, lastOperation = 0;
    for (size_t i = 0; i < form->cardButtons.size(); ++i)
        if (form->cardButtons[i].TypeNo == QLatin1String("27")) {
            lastOperation = int(i) + 1;
            if (!firstOperation)
                firstOperation = int(i) + 1;
        }
    // A page question must come before the first operation question, and the last must lie at
    // least three cards after the first so stepping twice from either end stays among them.
    ASSERT_GT(firstOperation, 1);
    ASSERT_GT(lastOperation, firstOperation + 2);
    // 0 while Panel4 is hidden, the 1-based card of currentQuestion while it shows, -1 if no card
    // matches.
    const auto shownCard = [&] {
        if (form->Panel4->isHidden())
            return 0;
        for (size_t i = 0; i < form->cardButtons.size(); ++i)
            if (form->cardButtons[i].QCID == form->currentQuestion.QCID)
                return int(i) + 1;
        return -1;
    };
    // Checked first because a click on a hidden or disabled widget does nothing, and the following
    // check would then fail with a misleading message.
    const auto click = [](QWidget *widget) {
        ASSERT_TRUE(widget->isVisible());
        ASSERT_TRUE(widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton);
    };

    click(button(firstOperation));
    EXPECT_EQ(shownCard(), firstOperation);
    click(form->NextTiBtn);
    EXPECT_EQ(shownCard(), firstOperation + 1);
    click(form->NextTiBtn);
    EXPECT_EQ(shownCard(), firstOperation + 2);
    click(form->PreTiBtn);
    EXPECT_EQ(shownCard(), firstOperation + 1);

    click(button(lastOperation));
    EXPECT_EQ(shownCard(), lastOperation);
    // On the last operation question there is nothing further to step to.
    EXPECT_FALSE(form->NextTiBtn->isEnabled());
    click(form->PreTiBtn);
    EXPECT_EQ(shownCard(), lastOperation - 1);
    click(form->PreTiBtn);
    EXPECT_EQ(shownCard(), lastOperation - 2);
    click(form->NextTiBtn);
    EXPECT_EQ(shownCard(), lastOperation - 1);

    // Before the first operation question lies a page question: the page comes
    // to the front with that question at its top.
    click(button(firstOperation));
    click(form->PreTiBtn);
    // The card before firstOperation (1-based) sits at index firstOperation - 2.
    const QString before = form->cardButtons.at(size_t(firstOperation - 2)).QCID;
    // Raising a widget moves it to the end of its parent's children(), so the later index means
    // WebBrowser1 is in front of Panel4.
    EXPECT_GT(form->children().indexOf(form->WebBrowser1), form->children().indexOf(form->Panel4)); // in front
    const int top = evaluate(QStringLiteral("Math.round(document.getElementById('top_%1').getBoundingClientRect().top)")
                                 .arg(before))
                        .toInt();
    EXPECT_EQ(top, 0) << before.toStdString();
    form->closeBtnClick();
}
