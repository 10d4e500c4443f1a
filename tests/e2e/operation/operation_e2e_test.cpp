// An operation question of the shipped bank end to end: the practice window
// on a copy of the built program folder opens the operation bar, the bar
// starts the real Dobrelo from dsh/ of that copy, and the answers Dobrelo
// computes with the question's own answer script are graded and stored.
//
// The learner's work in Dobrelo is given as data: the voucher the learner
// would type is written into a data packet of Dobrelo's voucher dataset, and
// the copied question's configuration names that packet (the key VoucherCDS,
// with actVoucherCharger switched on, which makes Dobrelo load it at start).
// The learner closing Dobrelo is the system's close request posted to its
// main window, which runs the same close handler as its close box.
#include "clientdataset.h"
#include "datapacket.h"
#include "dialogs.h"
#include "gbk.h"
#include "operationform.h"
#include "operationhandover.h"
#include "paths.h"
#include "process.h"
#include "tdm.h"
#include "testenv.h"
#include "trainfixture.h"
#include "trainrun.h"
#include "webbrowser.h"
#include "winmsg.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>

namespace {

const QString &dobreloClass = operationhandover::dobreloClass;
const QString &dobreloCaption = operationhandover::dobreloCaption;
const QString firstOperation = QStringLiteral("kjdsh-303-016"); // folder voucher01

struct VoucherLine
{
    const char *account;
    bool debit;
    double amount;
};

// voucher01's expected answer: 2025-01-05, 提取备用金, one attachment.
const QList<VoucherLine> rightVoucher = {{"1001 库存现金", true, 5000.0}, {"1002 银行存款", false, 5000.0}};
const QList<VoucherLine> wrongVoucher = {{"1001 库存现金", true, 4000.0}, {"1002 银行存款", false, 4000.0}};

class OperationSuite : public TrainFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Only the windows of this test and of the Dobrelo it starts are found.
        qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("runtime")).toLocal8Bit());
        TrainFixture::SetUpTestSuite();
        // Dobrelo inherits the current folder and saves its own files there.
        QDir::setCurrent(folder);
    }

    void SetUp() override
    {
        TrainFixture::SetUp();
        questionFolder = folder + QStringLiteral("/dsh/operationdata/voucher01/");
        restoreQuestion();
        bar = std::make_unique<TOperationForm>();
        msg = winmsg::registerWindowMessage(operationhandover::messageName);
    }

    void TearDown() override
    {
        // A Dobrelo still running is asked for its answers, which ends it.
        const QString window = dobreloWindow();
        if (!window.isEmpty())
            winmsg::sendMessage(window, msg, 0, 0);
        waitFor([this] { return dobreloWindow().isEmpty(); }, 20000);
        bar.reset();
        TrainFixture::TearDown();
        ::testID = 0;
        QFile::rename(folder + QStringLiteral("/dsh/Dobrelo.away"), folder + QStringLiteral("/dsh/Dobrelo"));
    }

    // The question's folder as shipped, whatever a test did to it.
    void restoreQuestion()
    {
        const QString shipped = QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/voucher01/");
        QFile::remove(questionFolder + QStringLiteral("learner.cds"));
        for (const QString &name : QDir(shipped).entryList(QDir::Files)) {
            QFile::remove(questionFolder + name);
            ASSERT_TRUE(QFile::copy(shipped + name, questionFolder + name)) << name.toStdString();
        }
    }

    // What the learner does in Dobrelo's voucher editor, as Dobrelo's data.
    void solveWith(const QList<VoucherLine> &lines)
    {
        writeLearnerPacket(lines);
        QFile config(questionFolder + QStringLiteral("config.txt"));
        ASSERT_TRUE(config.open(QIODevice::Append));
        config.write("\r\nVoucherCDS=learner.cds\r\nactVoucherCharger=1\r\n");
    }

    void writeLearnerPacket(const QList<VoucherLine> &lines)
    {
        TDM dm;
        ClientDataSet &voucher = *dm.VoucherCDS;
        voucher.emptyDataSet();
        for (const VoucherLine &line : lines) {
            voucher.append();
            voucher.fieldByName(QStringLiteral("FGROUP")).setValue(QStringLiteral("记"));
            voucher.fieldByName(QStringLiteral("FNUM")).setValue(QStringLiteral("0001"));
            voucher.fieldByName(QStringLiteral("FDATE")).setValue(QDate(2025, 1, 5));
            voucher.fieldByName(QStringLiteral("FSERIALNO")).setValue(1);
            voucher.fieldByName(QStringLiteral("FEXP")).setValue(QStringLiteral("提取备用金"));
            voucher.fieldByName(QStringLiteral("FACCTSUB")).setValue(QString::fromUtf8(line.account));
            voucher.fieldByName(QStringLiteral("FDC")).setValue(line.debit ? QStringLiteral("D") : QStringLiteral("C"));
            voucher.fieldByName(QLatin1String(line.debit ? "FDEBIT" : "FCREDIT")).setValue(line.amount);
            voucher.fieldByName(QStringLiteral("FMain")).setValue(&line == &lines.first());
            voucher.post();
        }
        voucher.saveToFile(questionFolder + QStringLiteral("learner.cds"), PacketFormat::Binary);
    }

    void openChapter(int test)
    {
        quesIdList = chapterIds(303);
        groupMode = 1;
        practiceCID = QStringLiteral("303");
        ::testID = test;
        isWX = QStringLiteral("0");
        examGID.clear();
        startRun(QStringLiteral("第三章 实务操作"));
        ASSERT_TRUE(waitLoaded());
        ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));
        form->gotoQuestion(firstOperation);
        ASSERT_EQ(form->currentQuestion.QCID, firstOperation);
    }

    static QString pageText(TOperationForm &operation)
    {
        if (operation.WebBrowser2->isBusy())
            return QString();
        operation.WebBrowser2->execScript(
            QStringLiteral("window.__probe = document.getElementById('content').textContent;"));
        return operation.WebBrowser2->pageVariable(QStringLiteral("__probe")).toString();
    }

    static QString dobreloWindow() { return winmsg::findWindow(dobreloClass, dobreloCaption); }

    // Opens the bar from the operation panel; `work` acts on the shown bar
    // once Dobrelo's window is there. Returns what the bar returned.
    int workOperation(const std::function<void(TOperationForm &)> &work)
    {
        int result = -1;
        dialogs::testing::queueModal([&](QDialog *shown) {
            auto *operation = static_cast<TOperationForm *>(shown);
            operation->show();
            if (waitFor([] { return !dobreloWindow().isEmpty(); }, 30000))
                work(*operation);
            else
                ADD_FAILURE() << "Dobrelo's main window did not appear";
            result = operation->result();
            return result;
        });
        form->ksdtbtnClick();
        return result;
    }

    // The learner closes Dobrelo; the bar hears of it.
    void closeDobrelo(TOperationForm &operation)
    {
        ASSERT_TRUE(winmsg::postMessage(dobreloWindow(), winmsg::WM_CLOSE, 0, 0));
        ASSERT_TRUE(waitFor([&] { return operation.IsDo == QLatin1String("1"); }, 20000));
        ASSERT_TRUE(waitFor([] { return dobreloWindow().isEmpty(); }, 20000));
    }

    const TActionQuestion *stored() const
    {
        for (const TActionQuestion &entry : form->operationAnswers)
            if (entry.QCID == firstOperation)
                return &entry;
        return nullptr;
    }

    QPushButton *cardButton() const
    {
        for (const TBtnRC &card : form->cardButtons)
            if (card.QCID == firstOperation)
                return card.Btn;
        return nullptr;
    }

    QString questionFolder;
    std::unique_ptr<TOperationForm> bar;
    unsigned msg = 0;
};

TEST_F(OperationSuite, SolvedAndFinishedIsRightStoredAnsweredAndComparable)
{
    solveWith(rightVoucher);
    openChapter(0);
    QString questionShown, analysisShown, questionAgain;
    bool backButtonShown = false;
    const int result = workOperation([&](TOperationForm &operation) {
        // The bar's page shows the question, and the analysis on request.
        EXPECT_TRUE(waitFor([&] { return !pageText(operation).isEmpty(); }));
        questionShown = pageText(operation);
        operation.xsdaBtn->click();
        analysisShown = pageText(operation);
        backButtonShown = operation.GbtsBtn->isVisible() && !operation.xsdaBtn->isVisible();
        operation.GbtsBtn->click();
        questionAgain = pageText(operation);
        operation.FinishBtn->click();
    });
    EXPECT_EQ(result, 8);
    EXPECT_TRUE(questionShown.contains(QStringLiteral("从银行提取现金5000元备用"))) << questionShown.toStdString();
    EXPECT_TRUE(analysisShown.startsWith(QStringLiteral("从银行提取现金，库存现金增加记借方"))) << analysisShown.toStdString();
    EXPECT_TRUE(backButtonShown);
    EXPECT_EQ(questionAgain, questionShown);
    EXPECT_TRUE(waitFor([] { return dobreloWindow().isEmpty(); }, 20000)) << "Dobrelo did not end";
    // Both answer files came from Dobrelo and stay in the folder.
    QFile expected(questionFolder + QStringLiteral("q1a.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(gbk::decode(expected.readAll()),
              QStringLiteral("记账凭证=2025-01-05,提取备用金,1,借 1001 库存现金 5000.00,贷 1002 银行存款 5000.00\r\n"));
    EXPECT_TRUE(QFile::exists(questionFolder + QStringLiteral("q1Da.txt")));

    const TActionQuestion *entry = stored();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IsDo, QStringLiteral("1"));
    EXPECT_EQ(entry->IsOK, QStringLiteral("1"));
    EXPECT_EQ(TtrainMainForm::colourOf(cardButton()), 7181349);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->Cpbtbtn->isHidden());
    form->CpbtbtnClick();
    ASSERT_EQ(form->strngrd1->rowCount(), 7);
    EXPECT_EQ(form->strngrd1->item(5, 0)->text(), QStringLiteral("借 1001 库存现金 5000.00"));
    EXPECT_EQ(form->strngrd1->item(5, 1)->text(), QStringLiteral("借 1001 库存现金 5000.00"));
    EXPECT_EQ(form->strngrd1->item(5, 2)->text(), QStringLiteral("正确"));

    // Grading stores the bar's result for the question.
    dialogs::testing::queueModal([](QDialog *) { return 1; });
    form->pyBtnClick();
    EXPECT_EQ(question(firstOperation)[QStringLiteral("AnsROrW")], QStringLiteral("1"));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('|')).toStdString();
    form->closeBtnClick();
}

TEST_F(OperationSuite, AWrongAmountIsNotRightAndItsRowsAreRed)
{
    solveWith(wrongVoucher);
    openChapter(0);
    workOperation([](TOperationForm &operation) { operation.FinishBtn->click(); });
    const TActionQuestion *entry = stored();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IsOK, QStringLiteral("2"));
    form->CpbtbtnClick();
    ASSERT_EQ(form->strngrd1->rowCount(), 7);
    EXPECT_EQ(form->strngrd1->item(4, 2)->text(), QStringLiteral("正确")); // attachments
    EXPECT_EQ(form->strngrd1->item(5, 1)->text(), QStringLiteral("借 1001 库存现金 4000.00"));
    EXPECT_EQ(form->strngrd1->item(5, 2)->text(), QStringLiteral("错误"));
    EXPECT_EQ(form->strngrd1->item(5, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(form->strngrd1->item(4, 0)->foreground().color(), QColor(Qt::black));
    form->closeBtnClick();
}

// Dobrelo cannot write its answers (the answer files' places are taken by
// folders): it tells the learner, answers the bar and ends, and the bar
// counts the question as not graded and stores nothing.
TEST_F(OperationSuite, AnswersDobreloCannotWriteAreNotGraded)
{
    solveWith(rightVoucher);
    QFile::remove(questionFolder + QStringLiteral("q1a.txt"));
    QFile::remove(questionFolder + QStringLiteral("q1Da.txt"));
    ASSERT_TRUE(QDir().mkpath(questionFolder + QStringLiteral("q1a.txt")));
    ASSERT_TRUE(QDir().mkpath(questionFolder + QStringLiteral("q1Da.txt")));
    openChapter(0);
    QElapsedTimer timer;
    dialogs::testing::queueAnswer(dialogs::IDOK); // 会计信息系统未能给出答案
    workOperation([&](TOperationForm &operation) {
        timer.start();
        operation.FinishBtn->click();
    });
    EXPECT_LT(timer.elapsed(), TOperationForm::dobreloTimeLimitMs);
    EXPECT_TRUE(waitFor([] { return dobreloWindow().isEmpty(); }, 20000)) << "Dobrelo did not end";
    EXPECT_TRUE(dialogs::testing::messages().contains(QStringLiteral("会计信息系统未能给出答案，本题不能评分。")));
    EXPECT_EQ(stored(), nullptr);
    QDir(questionFolder + QStringLiteral("q1a.txt")).removeRecursively();
    QDir(questionFolder + QStringLiteral("q1Da.txt")).removeRecursively();
    form->closeBtnClick();
}

// Faults of the question's folder, made before the bar opens. Each leaves the
// untouched question ungraded with the bar's message, and nothing stored.
struct FolderFault
{
    const char *name;
    // Makes the fault in the question folder; false when it cannot be made here.
    bool (*make)(const QString &questionFolder, QString &mounted);
};

bool overwriteWithRandomBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QRandomGenerator random(35); // the same bytes every run
    QByteArray bytes(4096, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return file.write(bytes) == bytes.size();
}

// The question folder on a small file system of its own, filled to the last
// byte: its files are there, but no answer can be written next to them.
bool fillTheDisk(const QString &questionFolder, QString &mounted)
{
    const QString copy = testenv::makeTempFolder(QStringLiteral("question-copy")) + QLatin1Char('/');
    if (!testenv::copyTree(questionFolder, copy))
        return false;
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=256k", "tmpfs", questionFolder}) != 0)
        return false;
    mounted = questionFolder;
    if (!testenv::copyTree(copy, questionFolder))
        return false;
    QFile filler(questionFolder + QStringLiteral("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    const QByteArray byte(1, 'x');
    while (filler.write(byte) == 1) {
    }
    return true;
}

bool damageConfig(const QString &questionFolder, QString &)
{
    return overwriteWithRandomBytes(questionFolder + QStringLiteral("config.txt"));
}

bool damageAnswerDefinition(const QString &questionFolder, QString &)
{
    return overwriteWithRandomBytes(questionFolder + QStringLiteral("answer0.txt"));
}

bool removeScript(const QString &questionFolder, QString &)
{
    return QFile::remove(questionFolder + QStringLiteral("VoucherCDS.js"));
}

const FolderFault folderFaults[] = {
    {"FullDisk", fillTheDisk},
    {"RandomConfig", damageConfig},
    {"RandomAnswerDefinition", damageAnswerDefinition},
    {"MissingScript", removeScript},
};
// The faults that make Dobrelo refuse the folder at start: its box closes by
// itself. (After a failed write on closing its box waits for the learner.)
const FolderFault loadFaults[] = {
    {"RandomConfig", damageConfig},
    {"RandomAnswerDefinition", damageAnswerDefinition},
    {"MissingScript", removeScript},
};

class FaultySuite : public OperationSuite, public ::testing::WithParamInterface<FolderFault>
{
protected:
    // The bar said the question cannot be graded, and nothing of it is stored.
    void expectNotGraded(const QString &before)
    {
        EXPECT_TRUE(waitFor([] { return dobreloWindow().isEmpty(); }, 20000)) << "Dobrelo did not end";
        EXPECT_TRUE(dialogs::testing::messages().contains(QStringLiteral("会计信息系统未能给出答案，本题不能评分。")))
            << dialogs::testing::messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(stored(), nullptr);
        EXPECT_TRUE(form->Cpbtbtn->isHidden());
        EXPECT_NE(TtrainMainForm::colourOf(cardButton()), 7181349);
        form->closeBtnClick();
        EXPECT_EQ(question(firstOperation)[QStringLiteral("AnsROrW")], before);
    }

    void TearDown() override
    {
        OperationSuite::TearDown();
        if (!mounted.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {mounted});
        restoreQuestion();
    }

    QString mounted;
};

TEST_P(FaultySuite, TheUntouchedQuestionIsNotGradedAndNothingIsStored)
{
    const QString before = question(firstOperation)[QStringLiteral("AnsROrW")];
    if (!GetParam().make(questionFolder, mounted))
        GTEST_SKIP() << "this fault cannot be made here";
    openChapter(0);
    QElapsedTimer timer;
    dialogs::testing::queueAnswer(dialogs::IDOK); // 会计信息系统未能给出答案
    workOperation([&](TOperationForm &operation) {
        timer.start();
        QTest::mouseClick(operation.FinishBtn, Qt::LeftButton);
    });
    EXPECT_LT(timer.elapsed(), TOperationForm::dobreloTimeLimitMs);
    expectNotGraded(before);
}

// The learner closes Dobrelo instead: it says it has no answers, and the bar
// closes with the same message.
class RefusedFolderSuite : public FaultySuite
{
};

TEST_P(RefusedFolderSuite, ClosedByTheLearnerItIsNotGradedEither)
{
    const QString before = question(firstOperation)[QStringLiteral("AnsROrW")];
    if (!GetParam().make(questionFolder, mounted))
        GTEST_SKIP() << "this fault cannot be made here";
    openChapter(0);
    dialogs::testing::queueAnswer(dialogs::IDOK); // 会计信息系统未能给出答案
    workOperation([&](TOperationForm &operation) {
        ASSERT_TRUE(winmsg::postMessage(dobreloWindow(), winmsg::WM_CLOSE, 0, 0));
        EXPECT_TRUE(waitFor([&] { return !operation.isVisible(); }, 30000)) << "the bar stayed open";
    });
    expectNotGraded(before);
}

const auto faultName = [](const ::testing::TestParamInfo<FolderFault> &info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Faults, FaultySuite, ::testing::ValuesIn(folderFaults), faultName);
INSTANTIATE_TEST_SUITE_P(Faults, RefusedFolderSuite, ::testing::ValuesIn(loadFaults), faultName);

// The same question in its shipped folder, untouched: graded, and wrong.
TEST_F(OperationSuite, TheUntouchedQuestionOnAHealthyFolderIsGradedWrong)
{
    openChapter(0);
    workOperation([](TOperationForm &operation) { QTest::mouseClick(operation.FinishBtn, Qt::LeftButton); });
    const TActionQuestion *entry = stored();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IsDo, QStringLiteral("1"));
    EXPECT_EQ(entry->IsOK, QStringLiteral("2"));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('|')).toStdString();
    form->closeBtnClick();
}

// A second practice program run from the same folder has its own Dobrelo,
// started after this bar's: finishing here asks this bar's Dobrelo, not the
// newest one, and the other learner's Dobrelo goes on working.
TEST_F(OperationSuite, FinishAsksThisBarsOwnDobreloNotAnotherInstances)
{
    solveWith(rightVoucher);
    openChapter(0);
    qint64 other = 0;
    bool otherStillRuns = false;
    workOperation([&](TOperationForm &operation) {
        ASSERT_TRUE(process::start(winpath::inProgramFolder(QStringLiteral("dsh\\Dobrelo")),
                                   {QStringLiteral("operationdata/workflow01/")}, QString(), &other));
        ASSERT_TRUE(waitFor([&] { return !winmsg::findWindow(dobreloClass, dobreloCaption, other).isEmpty(); }, 30000));
        QTest::mouseClick(operation.FinishBtn, Qt::LeftButton);
        otherStillRuns = !winmsg::findWindow(dobreloClass, dobreloCaption, other).isEmpty();
    });
    const TActionQuestion *entry = stored();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IsOK, QStringLiteral("1"));
    EXPECT_TRUE(otherStillRuns);
    // The other learner's Dobrelo is ended the way its own bar would end it.
    const QString otherWindow = winmsg::findWindow(dobreloClass, dobreloCaption, other);
    if (!otherWindow.isEmpty())
        winmsg::sendMessage(otherWindow, msg, 0, 0);
    form->closeBtnClick();
}

TEST_F(OperationSuite, DobreloClosedByTheLearnerThenReturnGradesItsFiles)
{
    solveWith(rightVoucher);
    openChapter(0);
    bool finishEnabled = true;
    workOperation([&](TOperationForm &operation) {
        closeDobrelo(operation);
        finishEnabled = operation.FinishBtn->isEnabled();
        operation.ReturnBtn->click();
    });
    EXPECT_FALSE(finishEnabled);
    const TActionQuestion *entry = stored();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IsDo, QStringLiteral("1"));
    EXPECT_EQ(entry->IsOK, QStringLiteral("1"));
    form->closeBtnClick();
}

TEST_F(OperationSuite, DobreloClosedByTheLearnerThenTheCloseButtonIsDoneButNotRight)
{
    solveWith(rightVoucher);
    openChapter(0);
    workOperation([&](TOperationForm &operation) {
        closeDobrelo(operation);
        operation.closeBtnClick();
    });
    const TActionQuestion *entry = stored();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IsDo, QStringLiteral("1"));
    EXPECT_EQ(entry->IsOK, QStringLiteral("2"));
    EXPECT_EQ(TtrainMainForm::colourOf(cardButton()), 7181349);
    form->closeBtnClick();
}

// The learner stored the right voucher in the bar's Dobrelo, and the exam's
// time runs out before 完成: the bar asks its Dobrelo for the answers as 完成
// does, the work is handed in and graded right, the card shows it, and the
// bar is gone and the practice window back before the results.
TEST_F(OperationSuite, TimeUpHandsInTheWorkTheBarsDobreloHolds)
{
    solveWith(rightVoucher);
    openChapter(1);
    bool windowBackBeforeMessage = false;
    qint64 own = 0;
    const int result = workOperation([&](TOperationForm &operation) {
        own = operation.dobreloProcess;
        dialogs::testing::queueAnswer(dialogs::IDOK);                    // 交卷时间已到，请交卷
        dialogs::testing::queueModal([&](QDialog *) {                     // the results window
            windowBackBeforeMessage = form->isVisible() && !operation.isVisible();
            return 1;
        });
        form->elapsedSeconds = form->examSeconds - 1;
        form->Timer1Timer();
    });
    EXPECT_EQ(result, 8);
    EXPECT_TRUE(windowBackBeforeMessage);
    EXPECT_TRUE(waitFor([&] { return !testenv::processRuns(own); }, 20000)) << "the bar's Dobrelo still runs";
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("交卷时间已到，请交卷")});
    const TActionQuestion *entry = stored();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IsDo, QStringLiteral("1"));
    EXPECT_EQ(entry->IsOK, QStringLiteral("1"));
    // Graded with the exam: right on the card and in the exam's answers.
    EXPECT_TRUE(form->alreadyPiyue);
    EXPECT_EQ(TtrainMainForm::colourOf(cardButton()), TtrainMainForm::rightColour);
    EXPECT_EQ(form->totalTestData.IsRight, 1);
    EXPECT_TRUE(::examAnswerJson.contains(QStringLiteral("{\"QCID\":\"%1\",").arg(firstOperation)))
        << ::examAnswerJson.toStdString();
    EXPECT_FALSE(form->OperationReturn);
    EXPECT_FALSE(form->ksdtbtn->isEnabled());
    form->closeBtnClick();
}

// A Dobrelo that does not answer at time-up (stopped) keeps the learner only
// a few seconds: the question stays unanswered, the exam says nothing was
// answered, and the Dobrelo is ended.
TEST_F(OperationSuite, TimeUpWithADobreloThatDoesNotAnswerLeavesTheQuestionUnanswered)
{
    solveWith(rightVoucher);
    openChapter(1);
    qint64 own = 0;
    qint64 handled = -1;
    const int result = workOperation([&](TOperationForm &operation) {
        own = operation.dobreloProcess;
        ASSERT_EQ(::kill(pid_t(own), SIGSTOP), 0);
        dialogs::testing::queueAnswer(dialogs::IDNO); // stay in the exam after the message
        QElapsedTimer timer;
        timer.start();
        form->elapsedSeconds = form->examSeconds - 1;
        form->Timer1Timer();
        handled = timer.elapsed();
    });
    EXPECT_EQ(result, 8);
    EXPECT_GE(handled, TOperationForm::timeUpLimitMs - 100);
    EXPECT_LT(handled, TOperationForm::timeUpLimitMs + 5000);
    EXPECT_TRUE(waitFor([&] { return !testenv::processRuns(own); }, 20000)) << "the bar's Dobrelo still runs";
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("交卷时间已到，您未作答是否退出考试？")});
    EXPECT_EQ(stored(), nullptr);
    EXPECT_EQ(TtrainMainForm::colourOf(cardButton()), TtrainMainForm::unansweredColour);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->OperationReturn);
    form->closeBtnClick();
}

TEST_F(OperationSuite, DobreloMissingIsReportedNothingStoredAndNothingHangs)
{
    ASSERT_TRUE(QFile::rename(folder + QStringLiteral("/dsh/Dobrelo"), folder + QStringLiteral("/dsh/Dobrelo.away")));
    openChapter(0);
    int result = -1;
    dialogs::testing::queueModal([&](QDialog *shown) {
        shown->show();
        EXPECT_TRUE(waitFor([shown] { return !shown->isVisible(); }, 10000)) << "the bar stayed open";
        result = shown->result();
        return result;
    });
    dialogs::testing::queueAnswer(dialogs::IDOK); // 无法启动会计信息系统
    form->ksdtbtnClick();
    EXPECT_EQ(result, 8);
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("无法启动会计信息系统，本题不能评分。")});
    EXPECT_EQ(stored(), nullptr);
    EXPECT_TRUE(form->Cpbtbtn->isHidden());
    EXPECT_NE(TtrainMainForm::colourOf(cardButton()), 7181349);
    EXPECT_TRUE(form->isVisible());
    form->closeBtnClick();
}

// Another practice program's bar, registered after this one's: the learner
// closing this bar's Dobrelo is told to this bar, and the other bar hears
// nothing (it would count its own question done).
TEST_F(OperationSuite, DobreloClosedTellsTheBarThatStartedIt)
{
    solveWith(rightVoucher);
    openChapter(0);
    const QString heard = folder + QStringLiteral("/other-bar-heard.txt");
    QProcess otherBar;
    otherBar.setProgram(QCoreApplication::applicationFilePath());
    otherBar.setArguments({QStringLiteral("--gtest_also_run_disabled_tests"),
                           QStringLiteral("--gtest_filter=OtherPracticeProgram.DISABLED_BarRecordsWhatItHears")});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OTHER_BAR_RECORD"), heard);
    otherBar.setProcessEnvironment(environment);
    bool thisBarTold = false;
    workOperation([&](TOperationForm &operation) {
        otherBar.start();
        ASSERT_TRUE(waitFor([&] { return QFile::exists(heard); }, 30000)) << "the other bar did not register";
        closeDobrelo(operation);
        thisBarTold = true;
        operation.ReturnBtn->click();
    });
    EXPECT_TRUE(thisBarTold);
    const QString otherWindow = winmsg::findWindow(operationhandover::barClass, operationhandover::barCaption,
                                                   otherBar.processId());
    ASSERT_FALSE(otherWindow.isEmpty());
    winmsg::postMessage(otherWindow, winmsg::WM_CLOSE, 0, 0);
    EXPECT_TRUE(otherBar.waitForFinished(20000));
    QFile record(heard);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll().toStdString(), "");
    const TActionQuestion *entry = stored();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IsOK, QStringLiteral("1"));
    form->closeBtnClick();
}

// What a learner may start by hand while the bar waits: a second Dobrelo on
// a question folder, with or without a bar's process named in its environment.
struct SecondDobrelo
{
    const char *name;
    const char *argument;
    bool namesTheBar; // its environment names this practice program's process
};

const SecondDobrelo secondDobrelos[] = {
    {"SameFolderStartedByHand", "operationdata/voucher01/", false},
    {"SameFolderNamingTheBar", "operationdata/voucher01/", true},
    {"OtherFolderNamingTheBar", "operationdata/workflow01/", true},
};

class SecondDobreloSuite : public OperationSuite, public ::testing::WithParamInterface<SecondDobrelo>
{
};

// The learner's right work is in the bar's own Dobrelo. A second one, started
// and closed while the bar waits (on the same folder it finds wrong work and
// leaves its answers there), changes nothing: 完成 stays offered, the bar's own
// Dobrelo decides the question, and none runs once the bar has closed.
TEST_P(SecondDobreloSuite, TheBarIgnoresItAndItsOwnDobreloDecides)
{
    const SecondDobrelo &c = GetParam();
    solveWith(rightVoucher);
    openChapter(0);
    qint64 own = 0;
    QProcess second;
    bool finishOffered = false;
    QString isDoBeforeFinish;
    workOperation([&](TOperationForm &operation) {
        own = operation.dobreloProcess;
        // The own Dobrelo answers anything only once it has read its question
        // and data; then the second one may find other data in the folder.
        const QString ownWindow = winmsg::findWindow(dobreloClass, dobreloCaption, own);
        ASSERT_TRUE(winmsg::sendMessage(ownWindow, 0x0400, 0, 0, nullptr, 30000));
        writeLearnerPacket(wrongVoucher);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString variable = QString::fromLatin1(operationhandover::barProcessVariable);
        environment.remove(variable);
        if (c.namesTheBar)
            environment.insert(variable, QString::number(QCoreApplication::applicationPid()));
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(folder + QStringLiteral("/dsh/Dobrelo"), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(second.waitForStarted());
        QString window;
        ASSERT_TRUE(waitFor([&] {
            window = winmsg::findWindow(dobreloClass, dobreloCaption, second.processId());
            return !window.isEmpty();
        }, 30000)) << "the second Dobrelo's window did not appear";
        ASSERT_TRUE(winmsg::postMessage(window, winmsg::WM_CLOSE, 0, 0));
        ASSERT_TRUE(waitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
        // Its notice was posted before it ended: a message of no meaning sent to
        // the bar now is answered once the bar has handled the notice.
        const QString barWindow = winmsg::findWindow(operationhandover::barClass, operationhandover::barCaption,
                                                     QCoreApplication::applicationPid());
        std::future<bool> answered = std::async(std::launch::async, [barWindow] {
            return winmsg::sendMessage(barWindow, 0xC0FF, 0, 0, nullptr, 10000);
        });
        ASSERT_TRUE(waitFor([&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                            15000));
        ASSERT_TRUE(answered.get());
        finishOffered = operation.FinishBtn->isEnabled();
        isDoBeforeFinish = operation.IsDo;
        QTest::mouseClick(operation.FinishBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(finishOffered);
    EXPECT_EQ(isDoBeforeFinish, QStringLiteral("0"));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    const TActionQuestion *entry = stored();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->IsDo, QStringLiteral("1"));
    EXPECT_EQ(entry->IsOK, QStringLiteral("1"));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(waitFor([&] { return !testenv::processRuns(own); }, 20000)) << "the bar's Dobrelo still runs";
    EXPECT_TRUE(dobreloWindow().isEmpty());
    form->closeBtnClick();
}

INSTANTIATE_TEST_SUITE_P(Started, SecondDobreloSuite, ::testing::ValuesIn(secondDobrelos),
                         [](const ::testing::TestParamInfo<SecondDobrelo> &info) { return std::string(info.param.name); });

// Not run by default (--gtest_also_run_disabled_tests): the time from pressing
// finish to the result stored in the practice window, five runs, median.
TEST_F(OperationSuite, DISABLED_MeasureFinishToStored)
{
    solveWith(rightVoucher);
    openChapter(0);
    QList<qint64> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        workOperation([&](TOperationForm &operation) {
            clock.start();
            operation.FinishBtn->click();
        });
        times << clock.nsecsElapsed();
        ASSERT_NE(stored(), nullptr);
        ASSERT_EQ(stored()->IsOK, QStringLiteral("1"));
        form->operationAnswers.clear();
        ASSERT_TRUE(waitFor([] { return dobreloWindow().isEmpty(); }, 20000));
    }
    std::sort(times.begin(), times.end());
    QStringList all;
    for (qint64 t : times)
        all << QString::number(t / 1e6, 'f', 1);
    printf("finish to stored (ms): %s; median %.1f\n", qPrintable(all.join(QStringLiteral(", "))), times[2] / 1e6);
    form->closeBtnClick();
}

// The voucher workflow question opened through the bar in the real Dobrelo
// and finished without any work: graded wrong, stored, and compared value by
// value in the grid.
TEST_F(OperationSuite, WorkflowFinishedUntouchedIsWrongStoredAndComparable)
{
    const QString workflow = QStringLiteral("kjdsh-303-043"); // folder workflow01
    openChapter(0);
    form->gotoQuestion(workflow);
    ASSERT_EQ(form->currentQuestion.QCID, workflow);
    workOperation([](TOperationForm &operation) { operation.FinishBtn->click(); });
    EXPECT_TRUE(waitFor([] { return dobreloWindow().isEmpty(); }, 20000)) << "Dobrelo did not end";
    const auto entry = std::find_if(form->operationAnswers.begin(), form->operationAnswers.end(),
                                    [&](const TActionQuestion &answer) { return answer.QCID == workflow; });
    ASSERT_NE(entry, form->operationAnswers.end());
    EXPECT_EQ(entry->IsDo, QStringLiteral("1"));
    EXPECT_EQ(entry->IsOK, QStringLiteral("2"));
    form->CpbtbtnClick();
    const QString expected = QStringLiteral("记-0001：复核张敏 出纳张敏 记账张敏 结账");
    int row = 0;
    while (row < form->strngrd1->rowCount() && form->strngrd1->item(row, 0)->text() != expected)
        ++row;
    ASSERT_LT(row, form->strngrd1->rowCount()) << "the expected value is not in the grid";
    EXPECT_EQ(form->strngrd1->item(row, 1)->text(), QStringLiteral("记-0001：无"));
    EXPECT_EQ(form->strngrd1->item(row, 2)->text(), QStringLiteral("错误"));
    form->closeBtnClick();
}

} // namespace

// Run as a process of its own by DobreloClosedTellsTheBarThatStartedIt: an
// operation bar of another practice program. It writes every message it hears
// but the close request into the file named by OTHER_BAR_RECORD (created
// empty once the bar is registered) and ends on the close request.
TEST(OtherPracticeProgram, DISABLED_BarRecordsWhatItHears)
{
    const QString recordPath = qEnvironmentVariable("OTHER_BAR_RECORD");
    if (recordPath.isEmpty())
        GTEST_SKIP() << "started only by another test";
    QFile record(recordPath);
    QEventLoop loop;
    winmsg::Window bar(operationhandover::barClass, operationhandover::barCaption,
                       [&](unsigned msg, qint64 wParam, qint64 lParam) -> qint64 {
                           if (msg == winmsg::WM_CLOSE)
                               loop.quit();
                           else
                               record.write(QStringLiteral("%1 %2 %3\n").arg(msg).arg(wParam).arg(lParam).toUtf8());
                           return 0;
                       });
    ASSERT_TRUE(bar.isListening());
    ASSERT_TRUE(record.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Run as a process of its own by ItsDobreloEndsWithinSecondsOfAKill: opens the
// bar of an operation question, says on its standard output which process its
// Dobrelo is, and waits to be killed.
TEST_F(OperationSuite, DISABLED_OpenTheBarAndWaitToBeKilled)
{
    if (qEnvironmentVariable("KILLED_BAR_RUN").isEmpty())
        GTEST_SKIP() << "started only by another test";
    openChapter(0);
    workOperation([&](TOperationForm &operation) {
        std::printf("\nDobrelo %lld\n", static_cast<long long>(operation.dobreloProcess));
        std::fflush(stdout);
        // The killer's signal ends this wait; the bound only catches a killer
        // that never comes.
        static_cast<void>(QTest::qWaitFor([] { return false; }, 60000));
        ADD_FAILURE() << "not killed while the bar was open";
        operation.ReturnBtn->click();
    });
    form->closeBtnClick();
}

// The practice program is killed (kill -9) while an operation question's bar
// is open: the Dobrelo its bar started ends within a few seconds.
TEST(KilledPracticeProgram, ItsDobreloEndsWithinSecondsOfAKill)
{
    QProcess practice;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KILLED_BAR_RUN"), QStringLiteral("1"));
    // Its temporary folders inside one of this test's, which goes with it.
    environment.insert(QStringLiteral("TMPDIR"), testenv::makeTempFolder(QStringLiteral("killed-bar")));
    practice.setProcessEnvironment(environment);
    practice.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    practice.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_also_run_disabled_tests"),
                    QStringLiteral("--gtest_filter=OperationSuite.DISABLED_OpenTheBarAndWaitToBeKilled")});
    ASSERT_TRUE(practice.waitForStarted(30000));
    QByteArray output;
    qint64 dobrelo = 0;
    QDeadlineTimer deadline(120000);
    while (dobrelo <= 0 && practice.state() == QProcess::Running && !deadline.hasExpired()) {
        practice.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        output += practice.readAllStandardOutput();
        const qsizetype at = output.indexOf("\nDobrelo ");
        const qsizetype end = at < 0 ? -1 : output.indexOf('\n', at + 1);
        if (end > at)
            dobrelo = output.mid(at + 9, end - at - 9).trimmed().toLongLong();
    }
    if (dobrelo <= 0) {
        practice.kill();
        practice.waitForFinished(30000);
        FAIL() << "the bar did not start Dobrelo:\n" << output.toStdString();
    }
    ASSERT_TRUE(testenv::processRuns(dobrelo));
    ASSERT_EQ(::kill(pid_t(practice.processId()), SIGKILL), 0);
    ASSERT_TRUE(practice.waitForFinished(30000));
    ASSERT_EQ(practice.exitStatus(), QProcess::CrashExit);
    QElapsedTimer timer;
    timer.start();
    const bool ended = QTest::qWaitFor([dobrelo] { return !testenv::processRuns(dobrelo); }, 5000);
    if (!ended)
        ::kill(pid_t(dobrelo), SIGKILL);
    EXPECT_TRUE(ended) << "Dobrelo outlived the killed practice program by 5 s";
    std::printf("Dobrelo ended %lld ms after the kill\n", static_cast<long long>(timer.elapsed()));
}
