// What Qt itself draws in Tesvora reads Chinese once the program's language
// is set: the backup file dialog and the exam-date calendar, shown for real
// (the dialog seam off) and read from their widgets. CTest runs it on a
// desktop set to no language at all (LC_ALL=C).
#include "examalarm.h"
#include "examdateedit.h"
#include "programfolder.h"

#include "chineselanguage.h"
#include "dialogs.h"
#include "kevro.h"
#include "paths.h"
#include "shownwindow.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTableView>
#include <QTcpServer>
#include <QTreeView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A backup the learner made earlier, as the dialog lists it.
const QString backupName = QStringLiteral("五月的备份.Tesvora");
const QDateTime backupTime(QDate(2027, 5, 20), QTime(14, 3));

class ChineseTexts : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(chineselanguage::use()); }

    void SetUp() override
    {
        folder_ = programfolder::make(QStringLiteral("chinese-texts"));
        winpath::testing::setProgramFolder(folder_);
        QFile backup(folder_ + QLatin1Char('/') + backupName);
        ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
        ASSERT_EQ(backup.write("twelve bytes"), 12);
        ASSERT_TRUE(backup.flush());
        ASSERT_TRUE(backup.setFileTime(backupTime, QFileDevice::FileModificationTime));
        dialogs::testing::disable();
    }

    void TearDown() override
    {
        dialogs::testing::enable();
        winpath::testing::setProgramFolder(QString());
    }

    QString folder_;
};

TEST_F(ChineseTexts, TheBackupDialogIsChinese)
{
    QStringList texts;
    QStringList backupRow;
    const bool shown = shownwindow::whileShown([] { TKevro::dataBackUp(); }, [&](QWidget *window) {
        ASSERT_NE(qobject_cast<QFileDialog *>(window), nullptr);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("数据备份"));
        texts = shownwindow::texts(window);
        // The listed program folder, once the backup in it is read.
        const auto *list = window->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        const QAbstractItemModel *model = list->model();
        const QModelIndex root = list->rootIndex();
        const auto cellsOf = [&](int row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(root); ++column)
                cells.append(model->index(row, column, root).data().toString());
            return cells;
        };
        QStringList kinds;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            kinds.clear();
            for (int row = 0; row < model->rowCount(root); ++row) {
                kinds.append(cellsOf(row).value(2));
                if (cellsOf(row).value(0) == backupName)
                    backupRow = cellsOf(row);
            }
            return !backupRow.isEmpty();
        }, 10000));
        EXPECT_TRUE(kinds.contains(QStringLiteral("文件夹"))) << kinds.join(u'|').toStdString();
        shownwindow::save(window, QStringLiteral("backup-dialog"));
    });
    EXPECT_TRUE(shown);
    for (const QString &expected : {QStringLiteral("保存(&S)"), QStringLiteral("取消"), QStringLiteral("查找范围："),
                                    QStringLiteral("文件名称(&N)："), QStringLiteral("文件类型：")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << " in " << texts.join(u'|').toStdString();
    // Name, size and date as a Chinese desktop lists them.
    EXPECT_EQ(QStringList({backupRow.value(0), backupRow.value(1), backupRow.value(3)}).join(u'|').toStdString(),
              (backupName + QStringLiteral("|12 字节|2027/5/20 14:03")).toStdString());
}

TEST_F(ChineseTexts, TheExamDateCalendarIsChinese)
{
    TexamAlarmForm form;
    form.show();
    form.DateTimePicker1->setDate(QDate(2027, 5, 20));
    form.DateTimePicker1->setFocus();
    QCalendarWidget *calendar = form.DateTimePicker1->calendarWidget();
    // The learner's click on the box's drop-down arrow.
    const QRect box = form.DateTimePicker1->rect();
    QTest::mouseClick(form.DateTimePicker1, Qt::LeftButton, {}, QPoint(box.right() - 6, box.center().y()));
    ASSERT_TRUE(QTest::qWaitFor([calendar] { return calendar->isVisible(); }, 10000));
    shownwindow::save(calendar->window(), QStringLiteral("exam-date-calendar"));
    EXPECT_EQ(calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))->text(),
              QStringLiteral("五月"));
    const QAbstractItemModel *days = calendar->findChild<QTableView *>()->model();
    QStringList header;
    for (int column = 0; column < days->columnCount(); ++column)
        header.append(days->index(0, column).data().toString());
    header.removeAll(QString()); // the week-number column
    EXPECT_EQ(header, QStringList({"周日", "周一", "周二", "周三", "周四", "周五", "周六"}));
    calendar->window()->close();
}

// The reason Qt gives when the feedback cannot reach the service, shown after
// the program's own sentence.
TEST_F(ChineseTexts, QtsNetworkErrorsAreChinese)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(
        manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)))));
    ASSERT_TRUE(QTest::qWaitFor([&reply] { return reply->isFinished(); }, 30000));
    EXPECT_EQ(reply->error(), QNetworkReply::ConnectionRefusedError);
    EXPECT_EQ(reply->errorString(), QStringLiteral("连接被拒绝"));
}

} // namespace
