// Operation questions on the operation panel, and the bar's result stored and graded.
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "mainlinks.h"
#include "trainrun.h"
#include "testenv.h"
#include "webbrowser.h"

#include "trainksbjform.h"
#include "trainresultform.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

// Stands in for the operation bar: it registers itself as the bar the window
// reaches, and reports what the test sets.
class StandInBar : public QDialog, public mainlinks::OperationBar
{
public:
    StandInBar()
    {
        titleLabel = new QLabel(this);
        mainlinks::setOperationBar(this);
    }
    ~StandInBar() override { mainlinks::dropOperationBar(this); }

    QDialog *dialog() override { return this; }
    void setTitle(const QString &text) override { titleLabel->setText(text); }
    void setInfo(const QString &text) override { info = text; }
    bool questionDone() const override { return IsDo == QLatin1String("1"); }
    bool answeredRight() const override { return IsOK == QLatin1String("1"); }
    void clearAnswers() override { ++clears; }
    // What it hands in is what the test set.
    void handInAtTimeUp() override {}
    QString answerGrid(const QString &QID) const override
    {
        return QID == QLatin1String("kjdsh-303-016")
                   ? QStringLiteral("---答案---,---用户答题---,\r\n--a--,--a--,\r\n100,90,错误\r\n")
                   : QString();
    }

    QLabel *titleLabel;
    QString info;
    QString IsDo = QStringLiteral("0");
    QString IsOK = QStringLiteral("2");
    int clears = 0;
};

class OperationTest : public TrainFixture
{
protected:
    QPushButton *buttonOf(const QString &QCID)
    {
        for (const TBtnRC &card : form->cardButtons)
            if (card.QCID == QCID)
                return card.Btn;
        return nullptr;
    }

    // Chapter 303, the operation questions, as a practice run (0) or an exam (1).
    void startOperationChapter(int test)
    {
        quesIdList = chapterIds(303);
        groupMode = 1;
        practiceCID = QStringLiteral("303");
        ::testID = test;
        isWX = QStringLiteral("0");
        if (test)
            examGID.clear();
        startRun(QStringLiteral("第三章 实务操作"));
    }
};

// The panel's page loads when the panel is first shown, and again after its
// page process ended: a learner who steps to an operation question meanwhile
// sees the question once the page has loaded, and no script error.
TEST_F(OperationTest, AQuestionSteppedToWhileThePanelPageLoadsIsShownWhenItHasLoaded)
{
    StandInBar bar;
    startOperationChapter(0);
    ASSERT_TRUE(waitLoaded());
    form->WebBrowser2->navigate(QStringLiteral("css\\kszn.htm"));
    ASSERT_TRUE(form->WebBrowser2->isBusy());
    form->cardButtonClick(buttonOf(QStringLiteral("kjdsh-303-016")));
    EXPECT_EQ(dialogs::testing::messages(), QStringList());
    ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));
    QString shown;
    EXPECT_TRUE(waitFor([&] {
        form->WebBrowser2->execScript(QStringLiteral("window.__probe = document.getElementById('content').textContent;"));
        shown = form->WebBrowser2->pageVariable(QStringLiteral("__probe")).toString();
        return shown.contains(QStringLiteral("从银行提取现金5000元备用"));
    })) << qPrintable(shown);
    form->closeBtnClick();
}

TEST_F(OperationTest, PanelNavigationAndTheBarsResult)
{
    StandInBar bar;
    startOperationChapter(0);
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(bar.clears, 1); // a run starts with no stored comparisons
    ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));

    const QString first = QStringLiteral("kjdsh-303-016");
    ASSERT_NE(buttonOf(first), nullptr);
    form->cardButtonClick(buttonOf(first));
    EXPECT_FALSE(form->Panel4->isHidden());
    EXPECT_EQ(form->currentQuestion.QCID, first);
    EXPECT_EQ(form->currentQuestion.FileURL, QStringLiteral("operationdata\\voucher01\\"));
    EXPECT_TRUE(form->PreTiBtn->isEnabled());
    EXPECT_TRUE(form->NextTiBtn->isEnabled());
    EXPECT_EQ(form->nextOperationQCID, QStringLiteral("kjdsh-303-017"));
    form->WebBrowser2->execScript(QStringLiteral("window.__probe = document.getElementById('content').textContent;"));
    EXPECT_FALSE(form->WebBrowser2->pageVariable(QStringLiteral("__probe")).toString().isEmpty());
    // On to the chapter's last question, where the way ends.
    for (int step = 0; step < 50 && form->NextTiBtn->isEnabled(); ++step)
        form->NextTiBtnClick();
    const QString last = form->currentQuestion.QCID;
    EXPECT_TRUE(quesIdList.endsWith(QLatin1Char('"') + last + QStringLiteral("\")")));
    EXPECT_FALSE(form->NextTiBtn->isEnabled());
    EXPECT_TRUE(form->PreTiBtn->isEnabled());

    // Favourite and note of the operation question on the panel.
    form->QxscBtn->hide();
    form->SCBtn->click();
    EXPECT_EQ(question(last)[QStringLiteral("CollRecord")], QStringLiteral("1"));
    EXPECT_FALSE(form->QxscBtn->isHidden());
    EXPECT_TRUE(form->SCBtn->isHidden());
    dialogs::testing::queueModal([](QDialog *editor) {
        static_cast<TtrainKsbjForm *>(editor)->Memo1->setPlainText(QStringLiteral("  第一行\n\"引号\"  "));
        return 1;
    });
    form->TjbjBtn->click();
    EXPECT_EQ(question(last)[QStringLiteral("record")], QStringLiteral("第一行velkor002\"引号\""));
    EXPECT_FALSE(form->CkbjBtn->isHidden());
    EXPECT_TRUE(form->TjbjBtn->isHidden());
    QString reopened;
    dialogs::testing::queueModal([&](QDialog *editor) {
        reopened = static_cast<TtrainKsbjForm *>(editor)->Memo1->toPlainText();
        return 2;
    });
    form->CkbjBtn->click();
    EXPECT_EQ(reopened, QStringLiteral("第一行\n\"引号\""));

    form->gotoQuestion(form->cardButtons.front().QCID); // the run's first question is a page question
    EXPECT_FALSE(form->PreTiBtn->isEnabled());

    // The page's start button opens the bar for its question, with the window hidden meanwhile.
    bool hiddenMeanwhile = false;
    QString barTitle;
    dialogs::testing::queueModal([&](QDialog *shown) {
        hiddenMeanwhile = !form->isVisible() && form->OperationReturn;
        barTitle = bar.titleLabel->text();
        auto *operation = static_cast<StandInBar *>(shown);
        operation->IsDo = QStringLiteral("1");
        operation->IsOK = QStringLiteral("1");
        return 8;
    });
    form->runPageCommand(QStringLiteral("QCID=%1#cmd=ActionStart#arg=").arg(first));
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_EQ(barTitle, QStringLiteral("第三章 实务操作"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->OperationReturn);
    EXPECT_TRUE(form->pageLoaded); // showing the window again did not restart the run
    EXPECT_EQ(TtrainMainForm::colourOf(buttonOf(first)), 7181349);
    EXPECT_TRUE(form->pyBtn->isEnabled());
    EXPECT_FALSE(form->Cpbtbtn->isHidden());
    ASSERT_EQ(form->operationAnswers.size(), 1);
    EXPECT_TRUE(form->trainInfoLabel->text().startsWith(QStringLiteral("已做1题")));
    EXPECT_EQ(bar.info, form->trainInfoLabel->text()); // the bar's line follows the window's

    form->CpbtbtnClick();
    EXPECT_EQ(form->strngrd1->rowCount(), 3);
    EXPECT_FALSE(form->strngrd1->isHidden());
    EXPECT_EQ(form->strngrd1->item(2, 2)->text(), QStringLiteral("错误"));
    // Both answer columns share the panel's width, so their values can be read.
    const int answerWidth = form->strngrd1->columnWidth(0);
    EXPECT_NEAR(form->strngrd1->columnWidth(1), answerWidth, 1);
    EXPECT_NEAR(answerWidth + form->strngrd1->columnWidth(1) + form->strngrd1->columnWidth(2),
                form->strngrd1->viewport()->width(), 1);
    EXPECT_GT(answerWidth, 300);

    // The bar's result is what grading stores, whatever the page reported.
    dialogs::testing::queueModal([](QDialog *) { return 1; });
    form->pyBtnClick();
    const auto stored = question(first);
    EXPECT_EQ(stored[QStringLiteral("AnsROrW")], QStringLiteral("1"));
    EXPECT_EQ(stored[QStringLiteral("doAnswer")], QStringLiteral(" "));
    EXPECT_EQ(stored[QStringLiteral("testCount")], QStringLiteral("1"));
    EXPECT_EQ(TtrainMainForm::colourOf(buttonOf(first)), 2928997);
    form->pyBtnClick(); // redo forgets the bar's results
    EXPECT_TRUE(form->operationAnswers.isEmpty());
    EXPECT_EQ(bar.clears, 2);
    form->closeBtnClick();
}

// The results window is shown modally and loads its page then; its view has
// its drawing surface before that, so the window stays modal on screen.
TEST_F(OperationTest, ResultsWindowHasItsPageSurfaceBeforeItIsShown)
{
    TtrainResultForm results;
    EXPECT_TRUE(testenv::waitFor([&] { return results.WebBrowser1->focusProxy() != nullptr; }, 5000));
    EXPECT_FALSE(results.isVisible());
}

TEST_F(OperationTest, ResultsWindowShowsTheLastStatistics)
{
    TtrainResultForm results;
    form->resultJson = QStringLiteral("[{\"type\":\"判断题\",\"sumNum\":\"2\",\"RNum\":\"1\",\"WNum\":\"1\","
                                      "\"NNum\":\"0\",\"sumScore\":\"2\",\"score\":\"1\",\"rate\":\"50\"},"
                                      "{\"type\":\"合计\",\"sumNum\":\"2\",\"RNum\":\"1\",\"WNum\":\"1\","
                                      "\"NNum\":\"0\",\"sumScore\":\"2\",\"score\":\"1\",\"rate\":\"50\"}]");
    form->testTitle = QStringLiteral("本章");
    const auto shownTitle = [&] {
        results.WebBrowser1->execScript(QStringLiteral(
            "window.__probe = document.getElementById('title').textContent + '|' + document.querySelectorAll('#rows tr').length;"));
        return results.WebBrowser1->pageVariable(QStringLiteral("__probe")).toString();
    };
    for (int showing = 0; showing < 2; ++showing) {
        results.show();
        ASSERT_TRUE(waitFor([&] { return !results.WebBrowser1->isBusy() && shownTitle() == QStringLiteral("本章答题结果|2"); }))
            << shownTitle().toStdString();
        results.qdBtnClick();
        EXPECT_FALSE(results.isVisible());
    }
}

// A question folder that leads out of the question folders opens nothing and
// counts nothing.
TEST_F(OperationTest, AFolderOutsideTheQuestionFoldersStartsNothing)
{
    StandInBar bar;
    startOperationChapter(0);
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));
    const QString id = QStringLiteral("kjdsh-303-017");
    // The bank is shared by the whole suite: the folder goes back whatever happens here.
    struct Restore
    {
        QString id, folder;
        ~Restore() { row(QStringLiteral("update Exam_QuesContent set FileURL=? where QCID=?"), {folder, id}); }
    } restore{id, question(id)[QStringLiteral("FileURL")]};
    for (const QString &folder : {QStringLiteral("../x"), QStringLiteral("/tmp/x"), QStringLiteral("voucher01\\..\\..\\x")}) {
        row(QStringLiteral("update Exam_QuesContent set FileURL=? where QCID=?"), {folder, id});
        dialogs::testing::clear();
        form->cardButtonClick(buttonOf(id));
        dialogs::testing::queueAnswer(dialogs::IDOK);
        form->ksdtbtn->click();
        ASSERT_EQ(dialogs::testing::shown().size(), 1) << folder.toStdString();
        EXPECT_EQ(dialogs::testing::shown().at(0).kind, QStringLiteral("message"));
        EXPECT_EQ(dialogs::testing::shown().at(0).text, QStringLiteral("本题的操作题文件夹无效，无法开始答题。"));
        EXPECT_EQ(dialogs::testing::shown().at(0).caption, QStringLiteral("提示"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->OperationReturn);
        EXPECT_TRUE(form->operationAnswers.isEmpty());
        EXPECT_FALSE(form->practiceInfo.anyAnswered());
        EXPECT_FALSE(form->pyBtn->isEnabled());
    }
    form->closeBtnClick();
    EXPECT_EQ(question(id)[QStringLiteral("AnsROrW")], QStringLiteral("0"));
}

// A handed-in exam takes no more operation work: after 交卷 neither 开始答题
// nor the page's start command opens the bar; 重新答题 offers it again.
TEST_F(OperationTest, AHandedInExamOffersNoStartOfAnOperationQuestion)
{
    StandInBar bar;
    startOperationChapter(1);
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));
    form->Timer1->stop(); // no time runs out during the test
    const QString first = QStringLiteral("kjdsh-303-016");
    form->gotoQuestion(first);
    ASSERT_TRUE(form->ksdtbtn->isVisible());

    int opened = 0;
    const auto openBar = [&](QDialog *shown) {
        ++opened;
        static_cast<StandInBar *>(shown)->IsDo = QStringLiteral("1");
        return 8;
    };
    dialogs::testing::queueModal(openBar);
    QTest::mouseClick(form->ksdtbtn, Qt::LeftButton);
    ASSERT_EQ(opened, 1);

    dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
    QTest::mouseClick(form->pyBtn, Qt::LeftButton);
    ASSERT_EQ(TtrainMainForm::tagOf(form->pyBtn), 2) << "the exam was not graded";
    EXPECT_FALSE(form->ksdtbtn->isEnabled());
    dialogs::testing::queueModal(openBar);
    QTest::mouseClick(form->ksdtbtn, Qt::LeftButton);
    form->runPageCommand(QStringLiteral("QCID=%1#cmd=ActionStart#arg=").arg(first));
    EXPECT_EQ(opened, 1);

    QTest::mouseClick(form->pyBtn, Qt::LeftButton); // 重新答题
    EXPECT_TRUE(form->ksdtbtn->isEnabled());
    QTest::mouseClick(form->ksdtbtn, Qt::LeftButton); // takes the answer still queued
    EXPECT_EQ(opened, 2);
    form->Timer1->stop();
    form->closeBtnClick();
}

// A wrong operation question shows its verdict on the painted card, whichever
// colour scheme the learner chooses afterwards.
TEST_F(OperationTest, AWrongOperationQuestionShowsWrongOnTheCardInEitherScheme)
{
    StandInBar bar;
    setChapterRun(303);
    startRun(QStringLiteral("第三章 实务操作"));
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));
    const auto colour = [](int number) { return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF); };
    QPushButton *card = buttonOf(QStringLiteral("kjdsh-303-016"));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    dialogs::testing::queueModal([](QDialog *shown) {
        static_cast<StandInBar *>(shown)->IsDo = QStringLiteral("1");
        static_cast<StandInBar *>(shown)->IsOK = QStringLiteral("2");
        return 8;
    });
    QTest::mouseClick(form->ksdtbtn, Qt::LeftButton);
    EXPECT_EQ(paintedColour(card), colour(TtrainMainForm::answeredColour));
    dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
    QTest::mouseClick(form->pyBtn, Qt::LeftButton);
    EXPECT_EQ(paintedColour(card), colour(TtrainMainForm::wrongColour));
    for (const bool eyeCare : {true, false}) {
        chooseColourScheme(eyeCare);
        EXPECT_EQ(paintedColour(card), colour(TtrainMainForm::wrongColour)) << eyeCare;
    }
    form->closeBtnClick();
}

// The operation question on the panel follows grading and redo at once:
// grading adds its analysis and comparison, redo takes them away again.
TEST_F(OperationTest, TheShownOperationQuestionFollowsGradingAndRedo)
{
    StandInBar bar;
    startOperationChapter(0);
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));
    const QString first = QStringLiteral("kjdsh-303-016");
    form->gotoQuestion(first);
    const auto shownText = [this] {
        form->WebBrowser2->execScript(QStringLiteral("window.__probe = document.getElementById('content').textContent;"));
        return form->WebBrowser2->pageVariable(QStringLiteral("__probe")).toString();
    };
    ASSERT_TRUE(waitFor([&] { return !shownText().isEmpty(); }));
    const QString question = shownText();
    dialogs::testing::queueModal([](QDialog *shown) {
        auto *operation = static_cast<StandInBar *>(shown);
        operation->IsDo = QStringLiteral("1");
        operation->IsOK = QStringLiteral("2");
        return 8;
    });
    form->ksdtbtn->click();
    form->CpbtbtnClick();
    ASSERT_FALSE(form->strngrd1->isHidden());

    dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
    form->pyBtnClick();
    ASSERT_EQ(TtrainMainForm::tagOf(form->pyBtn), 2) << "the run was not graded";
    EXPECT_TRUE(waitFor([&] { return shownText().startsWith(question) && shownText().size() > question.size(); }))
        << "no analysis after grading: " << shownText().toStdString();
    EXPECT_FALSE(form->Cpbtbtn->isHidden());

    form->pyBtnClick(); // 重新答题
    EXPECT_TRUE(waitFor([&] { return shownText() == question; }))
        << "the analysis stayed after redo: " << shownText().toStdString();
    EXPECT_TRUE(form->Cpbtbtn->isHidden());
    EXPECT_TRUE(form->Gbcpbtn->isHidden());
    EXPECT_TRUE(form->strngrd1->isHidden());
    form->Timer1->stop();
    form->closeBtnClick();
}

