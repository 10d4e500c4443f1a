// A chapter practice with an operation question, started from the question-bank
// page through the practice window's real modal run. The accounting program is
// stood in for by a window of this test that writes matching answer files.
#include "ctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "dobrelostandin.h"
#include "kstkframe.h"
#include "operationform.h"
#include "paths.h"
#include "querytablemodel.h"
#include "termination.h"
#include "testenv.h"
#include "trainmainform.h"
#include "uniquery.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

bool waitFor(const std::function<bool()> &done, int milliseconds = 30000)
{
    return QTest::qWaitFor(done, milliseconds);
}

const QString operationQuestion = QStringLiteral("kjdsh-303-016");

class KstkOperationRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("runtime")).toLocal8Bit());
        folder = testenv::makeTempFolder(QStringLiteral("kstkoperation"));
        ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR), folder));
        winpath::testing::setProgramFolder(folder);
        termination::setQuitOnRequest(false);
        dialogs::testing::enable();
        writeStandInDobrelo();
    }

    static void TearDownTestSuite() { winpath::testing::setProgramFolder(QString()); }

    // The program the bar starts only waits until the bar ends it; the answers
    // come from the stand-in window of this test, which writes the same answer
    // into both files.
    static void writeStandInDobrelo()
    {
        QFile script(folder + QStringLiteral("/dsh/Dobrelo"));
        QFile::remove(script.fileName());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec sleep 600\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    void SetUp() override
    {
        dialogs::testing::clear();
        db = std::make_unique<TDbCtrlForm>();
        controller = std::make_unique<Tctl>();
        train = std::make_unique<TtrainMainForm>();
        bar = std::make_unique<TOperationForm>();
        frame = std::make_unique<TkstkFrame>();
        frame->resize(996, 498);
        frame->show();
    }

    void TearDown() override
    {
        frame.reset();
        bar.reset();
        train.reset();
        controller.reset();
        db.reset();
    }

    QString value(const QString &sql, const QVariantList &values)
    {
        TUniQuery query(&db->UniCtn);
        query.setSQL(sql, values);
        query.execute();
        return query.eof() ? QString() : query.fieldAsString(query.fieldNames().first());
    }

    // Selects the chapter's subject in the tree and the chapter in the list.
    void selectChapter(const QString &CID)
    {
        frame->initInterFace();
        const QString subject = value(QStringLiteral("select q.QName from Exam_QuestionChapter c inner join "
                                                     "Exam_QuestionClass q on c.QID=q.QID where c.CID=?"),
                                      {CID});
        const auto nodes = frame->TreeView1->findItems(subject, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(nodes.size(), 1);
        frame->TreeView1->setCurrentItem(nodes.first());
        for (int r = 0; r < frame->dsDsrc->rowCount(); ++r)
            if (frame->dsDsrc->text(r, QStringLiteral("CID")) == CID)
                frame->DBGridEh1->setCurrentIndex(frame->dsDsrc->index(r, 1));
        ASSERT_EQ(frame->dsDsrc->text(frame->DBGridEh1->currentIndex().row(), QStringLiteral("CID")), CID);
    }

    QPushButton *cardButton(const QString &QCID)
    {
        for (const TBtnRC &card : trainMainForm->cardButtons)
            if (card.QCID == QCID)
                return card.Btn;
        return nullptr;
    }

    static QString folder;
    std::unique_ptr<TDbCtrlForm> db;
    std::unique_ptr<Tctl> controller;
    std::unique_ptr<TtrainMainForm> train;
    std::unique_ptr<TOperationForm> bar;
    std::unique_ptr<TkstkFrame> frame;
};

QString KstkOperationRun::folder;

} // namespace

// The operation bar hides the practice window; the run stays modal behind it,
// ends only when the learner closes it, and the page then counts the result.
TEST_F(KstkOperationRun, TheRunStaysModalAcrossTheBarAndThePageCountsItsResult)
{
    selectChapter(QStringLiteral("303"));
    const QString unanswered = frame->chapNoLabel->text();
    ASSERT_TRUE(unanswered.startsWith(QStringLiteral("未答(")));
    const int before = unanswered.mid(3).chopped(1).toInt();

    bool barShown = false, modalAfterBar = false, closed = false;
    QTimer::singleShot(0, [&] {
        // A failure here closes the run, so that the modal run never waits for ever.
        if (!waitFor([] { return trainMainForm->pageLoaded; }) || !cardButton(operationQuestion)) {
            ADD_FAILURE() << "the run did not load its operation question";
            trainMainForm->closeBtnClick();
            return;
        }
        trainMainForm->cardButtonClick(cardButton(operationQuestion));
        // The bar, shown for real: Finish once the stand-in has written its files.
        dialogs::testing::queueModal([&](QDialog *shown) {
            barShown = shown == bar.get();
            bar->show();
            DobreloStandIn dobrelo(folder + QStringLiteral("/dsh/operationdata/voucher01/"), "a=1\r\n", "a=1\r\n", 1);
            bar->dobreloProcess = QCoreApplication::applicationPid(); // the stand-in's process
            bar->FinishBtn->click();
            return bar->result();
        });
        trainMainForm->ksdtbtn->click();
        // The learner closes the run later, from the run's own loop, and grades it.
        QTimer::singleShot(0, [&] {
            modalAfterBar = trainMainForm->isVisible() && QApplication::activeModalWidget() == trainMainForm;
            dialogs::testing::queueModal([](QDialog *) { return 1; });
            trainMainForm->closeBtnClick();
            closed = true;
        });
    });
    frame->praBtnClick();
    // Returned from the modal run: it must have been closed by the learner.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(trainMainForm->isVisible());
    EXPECT_TRUE(barShown);
    EXPECT_TRUE(modalAfterBar);
    EXPECT_EQ(value(QStringLiteral("select AnsROrW from Exam_QuesContent where QCID=?"), {operationQuestion}),
              QStringLiteral("1"));
    // The page listed itself again: one question fewer unanswered.
    EXPECT_EQ(frame->chapNoLabel->text(), QStringLiteral("未答(%1)").arg(before - 1));
}
