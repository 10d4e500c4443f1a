// The answer card shows what is stored of each question, read from the painted
// card, through answers, grading, redo and both colour schemes.
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "trainrun.h"
#include "webbrowser.h"

#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QTest>

namespace {

// Unpacks a colour number with red in the low byte, green in the next and blue in the third, so
// 0x0000FF gives QColor(255, 0, 0).
QColor colourOfNumber(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QString nameOf(int colour)
{
    switch (colour) {
    case TtrainMainForm::unansweredColour: return QStringLiteral("未答");
    case TtrainMainForm::answeredColour: return QStringLiteral("已答");
    case TtrainMainForm::rightColour: return QStringLiteral("答对");
    case TtrainMainForm::wrongColour: return QStringLiteral("答错");
    }
    // Any number that is not one of the four card states falls back to its hex name, so a failed
    // expectation still shows the colour actually painted.
    return QColor(colourOfNumber(colour)).name();
}

} // namespace

class CardColourTest : public TrainFixture
{
protected:
    // Three single-choice questions of the run: answered right, answered wrong, left open.
    QStringList pickQuestions()
    {
        // Walks the sections in order and keeps only the first three top-level questions of type
        // "1"; with fewer in the run the list is shorter and the test's size check stops the mode.
        QStringList ids;
        for (const TDescInfo &section : form->practiceInfo.sections)
            for (const TActionQuestion &entry : section.QuesList)
                if (ids.size() < 3 && entry.ParentID.isEmpty() && entry.TypeNo == QLatin1String("1"))
                    ids.append(entry.QCID);
        return ids;
    }

    QString rightKey(const QString &QCID) { return question(QCID)[QStringLiteral("rightAnswer")]; }
    QString wrongKey(const QString &QCID)
    {
        // Any key but the right one will do: "A" unless the right answer is "A", then "B".
        return rightKey(QCID) == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
    }

    QPushButton *cardButton(const QString &QCID)
    {
        for (const TBtnRC &card : form->cardButtons)
            if (card.QCID == QCID)
                return card.Btn;
        // Null when no card button carries this QCID; shownState then reports "not shown".
        return nullptr;
    }

    // The colour the learner sees on the card button, from the painted card.
    QString shownState(const QString &QCID)
    {
        QPushButton *button = cardButton(QCID);
        if (!button || !button->isVisible())
            return QStringLiteral("not shown");
        // The painted pixel must equal a state colour exactly; a colour matching none of the four
        // comes back as its hex name.
        const QColor seen = paintedColour(button);
        for (int colour : {TtrainMainForm::unansweredColour, TtrainMainForm::answeredColour,
                           TtrainMainForm::rightColour, TtrainMainForm::wrongColour})
            if (seen == colourOfNumber(colour))
                return nameOf(colour);
        return seen.name();
    }

    void clickGrade()
    {
        // Queued before the click so the results dialog returns 1 at once instead of blocking the
        // test.
        dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
        QTest::mouseClick(form->pyBtn, Qt::LeftButton);
    }
};

TEST_F(CardColourTest, CardFollowsTheStoredStateInEitherSchemeThroughGradingAndRedo)
{
    const QString unanswered = nameOf(TtrainMainForm::unansweredColour);
    const QString answered = nameOf(TtrainMainForm::answeredColour);
    const QString right = nameOf(TtrainMainForm::rightColour);
    const QString wrong = nameOf(TtrainMainForm::wrongColour);
    struct Scheme
    {
        const char *name;
        bool eyeCare;
        QColor background;
    };
    // The third entry leaves eye care again, checking that switching back repaints the card and
    // not only switching on.
    const Scheme schemes[] = {{"normal", false, QColor(0xFD, 0xFD, 0xFD)},
                              {"eye care", true, QColor(0xF1, 0xFD, 0xF1)},
                              {"back to normal", false, QColor(0xFD, 0xFD, 0xFD)}};
    struct Mode
    {
        const char *name;
        int testID;
    };
    // Each mode starts its own run and walks the whole stage sequence on it, closing the window at
    // the end.
    for (const Mode mode : {Mode{"practice", 0}, Mode{"exam", 1}}) {
        SCOPED_TRACE(mode.name);
        if (mode.testID == 0) {
            setChapterRun(201);
        } else {
            setExamRun(QStringLiteral("2"));
        }
        startRun(QStringLiteral("答题卡"));
        ASSERT_TRUE(waitLoaded());
        const QStringList ids = pickQuestions();
        ASSERT_EQ(ids.size(), 3);
        const QString &rightOne = ids[0], &wrongOne = ids[1], &openOne = ids[2];

        // Each stage: what the learner does, then the card of the right, the
        // wrong and the unanswered question.
        struct Stage
        {
            const char *name;
            std::function<void()> act;
            QStringList expected;
        };
        // The stages run in this order on one run, each starting from the state the previous one
        // left; the same pyBtn grades in one stage and redoes in the next.
        const Stage stages[] = {
            {"answered, not graded",
             [&] {
                 answer(rightOne, rightKey(rightOne));
                 answer(wrongOne, wrongKey(wrongOne));
             },
             {answered, answered, unanswered}},
            {"graded", [&] { clickGrade(); }, {right, wrong, unanswered}},
            {"after redo", [&] { QTest::mouseClick(form->pyBtn, Qt::LeftButton); }, {unanswered, unanswered, unanswered}},
            {"graded again after redo, only the first answered",
             [&] {
                 answer(rightOne, rightKey(rightOne));
                 clickGrade();
             },
             {right, unanswered, unanswered}},
        };
        for (const Stage &stage : stages) {
            SCOPED_TRACE(stage.name);
            stage.act();
            for (const Scheme &scheme : schemes) {
                SCOPED_TRACE(scheme.name);
                chooseColourScheme(scheme.eyeCare);
                // The pixel three in from the bottom-right corner of the card box is taken as the
                // scheme's background.
                const QImage card = form->quesSBox->grab().toImage();
                EXPECT_EQ(card.pixelColor(card.width() - 3, card.height() - 3), scheme.background);
                const QStringList shown{shownState(rightOne), shownState(wrongOne), shownState(openOne)};
                // Joined with '/' so a failure shows all three card states together against the
                // expected three.
                EXPECT_EQ(shown.join(QLatin1Char('/')).toStdString(), stage.expected.join(QLatin1Char('/')).toStdString());
            }
        }
        // Checked once per mode, after all stages and schemes: none of them may have raised a
        // message box.
        EXPECT_TRUE(dialogs::testing::messages().isEmpty());
        QTest::mouseClick(form->closeBtn, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
    }
}
