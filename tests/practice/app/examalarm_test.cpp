// The exam-date dialog: the date it opens on, the check of a past date, and
// what OK and cancel store.
#include "examalarm.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "inifile.h"
#include "paths.h"
#include "testenv.h"

#include <QDateEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ExamAlarmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = testenv::makeTempFolder(QStringLiteral("exam-alarm"));
        winpath::testing::setProgramFolder(folder_);
        dialogs::testing::enable();
        dialogs::testing::clear();
        form_ = std::make_unique<TexamAlarmForm>();
    }

    void TearDown() override
    {
        form_.reset();
        winpath::testing::setProgramFolder(QString());
    }

    IniFile config() const { return IniFile(folder_ + QStringLiteral("/config.ini")); }
    QString storedDay() const
    {
        return config().readString(QStringLiteral("ExamDate"), QStringLiteral("examDay"), QStringLiteral("none"));
    }

    QString folder_;
    std::unique_ptr<TexamAlarmForm> form_;
};

TEST_F(ExamAlarmTest, OpensOnTheStoredDateEvenInThePast)
{
    const QDate past = QDate::currentDate().addDays(-30);
    config().writeString(QStringLiteral("ExamDate"), QStringLiteral("examDay"), past.toString(QStringLiteral("yyyy-MM-dd")));
    form_->FormShow();
    EXPECT_EQ(form_->DateTimePicker1->date(), past);
    EXPECT_EQ(form_->DateTimePicker1->minimumDate(), past);
}

TEST_F(ExamAlarmTest, OpensOnTodayWithoutAStoredDate)
{
    form_->FormShow();
    EXPECT_EQ(form_->DateTimePicker1->date(), QDate::currentDate());
    EXPECT_EQ(form_->DateTimePicker1->minimumDate(), QDate::currentDate());
}

TEST_F(ExamAlarmTest, APastPickIsRejected)
{
    const QDate today = QDate::currentDate();
    config().writeString(QStringLiteral("ExamDate"), QStringLiteral("examDay"),
                         today.addDays(-10).toString(QStringLiteral("yyyy-MM-dd")));
    form_->FormShow();
    form_->DateTimePicker1->setDate(today);
    form_->DateTimePicker1CloseUp();
    EXPECT_TRUE(dialogs::testing::shown().isEmpty()); // today is accepted
    form_->DateTimePicker1->setDate(today.addDays(-1));
    form_->DateTimePicker1CloseUp();
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown().first().text, QStringLiteral("设置考试时间不能早于当前日期！"));
    EXPECT_EQ(dialogs::testing::shown().first().caption, QStringLiteral("提示"));
    EXPECT_EQ(dialogs::testing::shown().first().flags, unsigned(dialogs::MB_OK | dialogs::MB_ICONQUESTION));
    EXPECT_EQ(form_->DateTimePicker1->date(), today);
}

TEST_F(ExamAlarmTest, OkStoresThePickedDate)
{
    form_->show();
    const QDate picked = QDate::currentDate().addDays(100);
    form_->DateTimePicker1->setDate(picked);
    QTest::mouseClick(form_->qdBtn, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form_->result(), 1);
    EXPECT_EQ(storedDay(), picked.toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(ExamAlarmTest, CancelAndCloseStoreNothing)
{
    form_->show();
    form_->DateTimePicker1->setDate(QDate::currentDate().addDays(3));
    QTest::mouseClick(form_->qxBtn, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form_->result(), 2);
    form_->show();
    QTest::mouseClick(form_->closeBtn, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form_->result(), 2);
    EXPECT_EQ(storedDay(), QStringLiteral("none"));
}

} // namespace
