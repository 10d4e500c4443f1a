// What a graded run leaves in the database: written when it is graded, kept
// whatever the learner or the machine does afterwards, and kept back whole
// when the disk has no room, to be handed in again.
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "smalldisk.h"
#include "termination.h"
#include "trainrun.h"
#include "uniconnection.h"
#include "uniquery.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

void queueResultsWindow()
{
    dialogs::testing::queueModal([](QDialog *) { return 1; });
}

// The database as a program killed at this moment leaves it: the bytes of the
// file, opened by a connection of its own as the next start opens it.
int countInCopyOfTheFile(const QString &sql)
{
    const QString copy = QDir::tempPath() + QStringLiteral("/killed-%1.db").arg(QCoreApplication::applicationPid());
    QFile::remove(copy);
    if (!QFile::copy(DbCtrlForm->UniCtn.database(), copy))
        return -1;
    TUniConnection connection;
    connection.setDatabase(copy);
    connection.setEncryptionKey(DbCtrlForm->UniCtn.encryptionKey());
    connection.open();
    TUniQuery query(&connection);
    query.setSQL(sql);
    query.execute();
    const int n = query.fieldAsString(query.fieldNames().value(0)).toInt();
    connection.close();
    QFile::remove(copy);
    return n;
}

} // namespace

using RecordsTest = TrainFixture;

// Grading records the row; a redo that is never answered and the closing
// after it add nothing and remove nothing.
TEST_F(RecordsTest, AGradedPracticeKeepsItsStudyRecordThroughAnUnansweredRedo)
{
    const QString records = QStringLiteral("select count(*) as n from Exam_Record where CID=202");
    const int before = count(records);
    setChapterRun(202);
    startRun(QStringLiteral("第二章"));
    ASSERT_TRUE(waitLoaded());
    const QString first = QStringLiteral("cjfg-202-001"), second = QStringLiteral("cjfg-202-002");
    answer(first, question(first)[QStringLiteral("rightAnswer")]);
    answer(second, wrongKeys(question(second)[QStringLiteral("rightAnswer")]));

    queueResultsWindow();
    QTest::mouseClick(form->pyBtn, Qt::LeftButton);
    ASSERT_TRUE(form->alreadyPiyue);
    EXPECT_EQ(count(records), before + 1);
    EXPECT_EQ(countInCopyOfTheFile(QStringLiteral("select count(*) from Exam_Record where CID=202")), before + 1);
    const auto stored = row(QStringLiteral("select * from Exam_Record where CID=202 order by rowid desc limit 1"));
    EXPECT_EQ(stored[QStringLiteral("RightRate")].toDouble(), 50.0);

    QTest::mouseClick(form->pyBtn, Qt::LeftButton); // 重新答题
    ASSERT_FALSE(form->alreadyPiyue);
    EXPECT_EQ(TtrainMainForm::tagOf(form->pyBtn), 1);
    EXPECT_EQ(count(records), before + 1);
    form->closeBtnClick();
    EXPECT_EQ(form->result(), 8);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(u'|').toStdString();
    EXPECT_EQ(count(records), before + 1);
    EXPECT_EQ(row(QStringLiteral("select * from Exam_Record where CID=202 order by rowid desc limit 1")), stored);
}

// An exam is in the history as soon as it is handed in: a program killed
// with the results on screen leaves the exam and its answers in the file.
TEST_F(RecordsTest, AnExamIsInTheHistoryOnceHandedIn)
{
    setExamRun(QStringLiteral("1"));
    startRun(QStringLiteral("会计基础模拟试卷（一）"));
    ASSERT_TRUE(waitLoaded());
    const QString first = form->practiceInfo.sections[0].QuesList.at(0).QCID;
    answer(first, question(first)[QStringLiteral("rightAnswer")]);
    const int exams = count(QStringLiteral("select count(*) as n from Exam_ReQuestion"));
    const int answers = count(QStringLiteral("select count(*) as n from exam_reinfo"));

    int seenOnScreen = -1;
    dialogs::testing::queueModal([&](QDialog *) {
        // The results window is up: the program dies here.
        seenOnScreen = countInCopyOfTheFile(QStringLiteral("select count(*) from Exam_ReQuestion"));
        return 1;
    });
    QTest::mouseClick(form->pyBtn, Qt::LeftButton); // 交卷
    ASSERT_TRUE(form->alreadyPiyue);
    EXPECT_EQ(seenOnScreen, exams + 1);
    EXPECT_GT(countInCopyOfTheFile(QStringLiteral("select count(*) from exam_reinfo")), answers);
    const auto exam = row(QStringLiteral("select * from Exam_ReQuestion order by ID desc limit 1"));
    EXPECT_EQ(exam[QStringLiteral("AnswerEdCount")], QStringLiteral("1"));

    form->closeBtnClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_ReQuestion")), exams + 1);
}

// A hand-in on a full disk: the learner is told the disk is full, the window
// and the answers stay, nothing half is written; with room again the same
// answers are handed in and stored.
TEST_F(RecordsTest, AHandInOnAFullDiskKeepsTheAnswersAndStoresThemOnceThereIsRoom)
{
    const QString original = db->UniCtn.database();
    SmallDisk disk(QFileInfo(original).size() + 4 * 1024 * 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QString onDisk = disk.path() + QStringLiteral("/TesvoraDB.db");
    db->UniCtn.close();
    ASSERT_TRUE(QFile::copy(original, onDisk));
    db->UniCtn.setDatabase(onDisk);
    db->UniCtn.open();
    const auto restore = qScopeGuard([&] {
        db->UniCtn.close();
        db->UniCtn.setDatabase(original);
        db->UniCtn.open();
    });

    const struct { const char *name; bool exam; } cases[] = {{"practice", false}, {"exam", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form = std::make_unique<TtrainMainForm>();
        dialogs::testing::clear();
        if (c.exam)
            setExamRun(QStringLiteral("1"));
        else
            setChapterRun(203);
        startRun(QStringLiteral("交卷"));
        ASSERT_TRUE(waitLoaded());
        const QString first = c.exam ? form->practiceInfo.sections[0].QuesList.at(0).QCID : QStringLiteral("cjfg-203-001");
        const QString rightKeys = question(first)[QStringLiteral("rightAnswer")];
        answer(first, rightKeys);
        const auto before = question(first);
        const int studyRecords = count(QStringLiteral("select count(*) as n from Exam_Record"));
        const int exams = count(QStringLiteral("select count(*) as n from Exam_ReQuestion"));

        ASSERT_TRUE(disk.fill());
        dialogs::testing::queueAnswer(dialogs::IDOK); // 磁盘空间不足
        QTest::mouseClick(form->pyBtn, Qt::LeftButton);
        EXPECT_EQ(dialogs::testing::messages(),
                  QStringList({QStringLiteral("磁盘空间不足，数据未能保存。\n请清理磁盘空间（或删除不需要的文件）后再试一次。")}));
        EXPECT_FALSE(termination::requested());
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->alreadyPiyue);
        EXPECT_EQ(TtrainMainForm::tagOf(form->pyBtn), 1);
        EXPECT_TRUE(form->pyBtn->isEnabled());
        EXPECT_EQ(evaluate(QStringLiteral("document.body.classList.contains('graded')")).toBool(), false);
        EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_%1 input[value=\"%2\"]').checked")
                               .arg(first, rightKeys.left(1)))
                      .toBool(),
                  true);
        EXPECT_EQ(question(first), before);
        EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_Record")), studyRecords);
        EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_ReQuestion")), exams);
        if (c.exam)
            EXPECT_TRUE(form->Timer1->isActive());

        disk.free();
        dialogs::testing::clear();
        queueResultsWindow();
        QTest::mouseClick(form->pyBtn, Qt::LeftButton);
        EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(u'|').toStdString();
        EXPECT_TRUE(form->alreadyPiyue);
        EXPECT_EQ(question(first)[QStringLiteral("AnsROrW")], QStringLiteral("1"));
        EXPECT_EQ(question(first)[QStringLiteral("testCount")].toInt(), before[QStringLiteral("testCount")].toInt() + 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_Record")), studyRecords + (c.exam ? 0 : 1));
        EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_ReQuestion")), exams + (c.exam ? 1 : 0));
        form->closeBtnClick();
    }
}
