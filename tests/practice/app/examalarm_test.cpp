// The exam-date dialog: the date it opens on, the check of a past date, and
// what OK and cancel store.
#include "examalarm.h"
#include "examdateedit.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "inifile.h"
#include "paths.h"
#include "testenv.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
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

// Storing a date ten days back lowers the picker's minimum, so yesterday can be set and reaches
// the close-up check. Today passes that check without any message. Yesterday shows one message,
// and the date goes back to today.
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
    // The answer is queued before the call because the message is answered from the queue while it
    // is shown.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    form_->DateTimePicker1CloseUp();
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown().first().text, QStringLiteral("设置考试时间不能早于当前日期！"));
    EXPECT_EQ(dialogs::testing::shown().first().caption, QStringLiteral("提示"));
    EXPECT_EQ(dialogs::testing::shown().first().flags, unsigned(dialogs::MB_OK | dialogs::MB_ICONQUESTION));
    EXPECT_EQ(form_->DateTimePicker1->date(), today);
}

// The click lands at (10,10) on qdBtn. A result of 1 is the accepted dialog, and the date is
// written in config.ini as yyyy-MM-dd.
TEST_F(ExamAlarmTest, OkStoresThePickedDate)
{
    form_->show();
    const QDate picked = QDate::currentDate().addDays(100);
    form_->DateTimePicker1->setDate(picked);
    QTest::mouseClick(form_->qdBtn, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(form_->result(), 1);
    EXPECT_EQ(storedDay(), picked.toString(QStringLiteral("yyyy-MM-dd")));
}

// Both qxBtn and closeBtn end the dialog with result 2. The form is shown again between the two
// clicks so the second click reaches a visible window.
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

// Typed into the shown box with real keys, then OK: a date written in any of
// the usual ways is stored as that date; anything else is refused aloud and
// the dialog stays open with nothing stored.
TEST_F(ExamAlarmTest, ATypedDateIsTakenAsWrittenOrRefusedAloud)
{
    // Ten days ahead, so every well-written case also passes the past-date check. Each case pairs
    // what is typed with either the stored text expected or the one message expected, and never
    // both.
    const QDate later = QDate::currentDate().addDays(10);
    const QString refused = QStringLiteral("不是有效的日期，请按“2026-12-23”或“20261223”的格式输入考试时间。");
    const struct { QString typed; QString stored; QString message; } cases[] = {
        {later.toString(QStringLiteral("yyyyMMdd")), later.toString(QStringLiteral("yyyy-MM-dd")), {}},
        {later.toString(QStringLiteral("yyyy-MM-dd")), later.toString(QStringLiteral("yyyy-MM-dd")), {}},
        {later.toString(QStringLiteral("yyyy/M/d")), later.toString(QStringLiteral("yyyy-MM-dd")), {}},
        {QStringLiteral("20271332"), {}, QStringLiteral("“20271332”") + refused},
        {QStringLiteral("2027123"), {}, QStringLiteral("“2027123”") + refused},
        {QStringLiteral("12-ab"), {}, QStringLiteral("“12-ab”") + refused},
        {QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd")), {},
         QStringLiteral("设置考试时间不能早于当前日期！")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each round starts with no config.ini and result 0. A result still 0 after OK therefore
        // means the dialog did not close in that round.
        QFile::remove(folder_ + QStringLiteral("/config.ini"));
        dialogs::testing::clear();
        form_->setResult(0);
        form_->show();
        form_->activateWindow();
        // The click lands in the box's left part, away from the drop-down arrow near its right
        // end.
        QTest::mouseClick(form_->DateTimePicker1, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClicks(form_->DateTimePicker1, c.typed);
        // An answer is queued only for the cases that expect a message.
        if (!c.message.isEmpty())
            dialogs::testing::queueAnswer(dialogs::IDOK);
        QTest::mouseClick(form_->qdBtn, Qt::LeftButton, {}, QPoint(10, 10));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(u'|').toStdString();
            EXPECT_EQ(form_->result(), 1);
            EXPECT_EQ(storedDay(), c.stored);
        } else {
            // The refused text is the typed text in quotes followed by the format hint, or the
            // past-date message for yesterday.
            EXPECT_EQ(dialogs::testing::messages(), QStringList{c.message});
            EXPECT_TRUE(form_->isVisible());
            EXPECT_EQ(form_->result(), 0);
            EXPECT_EQ(storedDay(), QStringLiteral("none"));
        }
        form_->hide();
    }
}

// Opening the calendar after typing shows the typed date, not the old one.
TEST_F(ExamAlarmTest, TheCalendarOpensOnTheTypedDate)
{
    // Forty days ahead is typed as yyyyMMdd. The second click, six pixels in from the box's right
    // edge and at its vertical centre, opens the drop-down.
    const QDate later = QDate::currentDate().addDays(40);
    form_->show();
    form_->activateWindow();
    QTest::mouseClick(form_->DateTimePicker1, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClicks(form_->DateTimePicker1, later.toString(QStringLiteral("yyyyMMdd")));
    const QRect box = form_->DateTimePicker1->rect();
    QTest::mouseClick(form_->DateTimePicker1, Qt::LeftButton, {}, QPoint(box.right() - 6, box.center().y()));
    EXPECT_EQ(form_->DateTimePicker1->date(), later);
    EXPECT_EQ(form_->DateTimePicker1->calendarWidget()->selectedDate(), later);
    // The calendar is closed so that its popup does not stay open.
    form_->DateTimePicker1->calendarWidget()->window()->close();
}
