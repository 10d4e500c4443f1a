// The main window on a small bank: the first show (title, footer, countdown),
// module switching, the message filter, maximise, the exam-date button and
// the restore's rebuild of the home page.
#include "mainform.h"
#include "programfolder.h"

#include "bitmapbutton.h"
#include "dbctrl.h"
#include "examalarm.h"
#include "examdateedit.h"
#include "ctczframe.h"
#include "kstkframe.h"
#include "indexframe.h"
#include "ksznframe.h"
#include "stczframe.h"
#include "ctl.h"
#include "webbrowser.h"
#include "mnkcframe.h"
#include "querytablemodel.h"
#include "rjszframe.h"
#include "tjfxframe.h"
#include "nodatapanel.h"

#include "dialogs.h"
#include "inifile.h"
#include "paths.h"
#include "termination.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets its own program folder from programfolder::make. That folder holds config.ini,
// the Image pictures and the bank. The fixture also turns the dialog seam on and writes an exam
// day 40 days ahead, which the countdown shows as "040".
class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = programfolder::make(QStringLiteral("main-form"));
        winpath::testing::setProgramFolder(folder_);
        dialogs::testing::enable();
        dialogs::testing::clear();
        // The termination state is reset so that requested() starts false in every test.
        termination::setQuitOnRequest(false);
        termination::reset();
        // The display name is set here so the first-show test can see the window replace it with
        // the full title.
        QApplication::setApplicationDisplayName(QStringLiteral("泰思沃"));
        setExamDay(QDate::currentDate().addDays(40));
    }

    // The main form goes first and the database form last, after the forms made alongside it.
    void TearDown() override
    {
        form_.reset();
        alarm_.reset();
        db_.reset();
        winpath::testing::setProgramFolder(QString());
    }

    // The date is written as yyyy-MM-dd under ExamDate/examDay, the same key the exam-date dialog
    // reads.
    void setExamDay(const QDate &day)
    {
        IniFile(folder_ + QStringLiteral("/config.ini"))
            .writeString(QStringLiteral("ExamDate"), QStringLiteral("examDay"), day.toString(QStringLiteral("yyyy-MM-dd")));
    }

    // The start-up order: the main window before the database form.
    void showWithoutWaiting()
    {
        // The alarm form is made last, so it exists before the exam-date button first opens it.
        form_ = std::make_unique<TMainForm>();
        db_ = std::make_unique<TDbCtrlForm>();
        alarm_ = std::make_unique<TexamAlarmForm>();
        form_->show();
    }

    // Shown, and painted: the pages that hold a web view exist from then on.
    void start()
    {
        showWithoutWaiting();
        // The test waits up to 10 s for the first paint. The pages that hold web views are only
        // made after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form_->firstPaintDone(); }, 10000));
    }

    // This writes the wrong answer straight into the bank, marking AnsROrW with 2 and adding one
    // to errorCount, without passing through any page. Tests can then see when a page rereads the
    // bank.
    void markWrong(const QString &QCID)
    {
        TUniQuery query(&db_->UniCtn);
        query.setSQL(QStringLiteral("update Exam_QuesContent set AnsROrW=2, errorCount=errorCount+1 where QCID=?"), {QCID});
        query.execute();
    }

    // This counts every question whose TypeNo is neither 9 nor 11. The footer is expected to show
    // this count after "正式版题量:".
    int questionsCounted()
    {
        TUniQuery query(&db_->UniCtn);
        query.setSQL(QStringLiteral("select count(*) as n from Exam_QuesContent where TypeNo <> 9 and TypeNo <> 11"));
        query.execute();
        return query.fieldValue(QStringLiteral("n")).toInt();
    }

    // The picture for digit c is Image/num/num<c>.jpg. For example, '4' gives num4.jpg, the file
    // the missing-picture test moves away.
    QImage digit(QChar c) const
    {
        return QImage(folder_ + QStringLiteral("/Image/num/num") + c + QStringLiteral(".jpg"));
    }

    // Each of the three day images is compared with its digit's picture. The picture is converted
    // to the label pixmap's format first, so only the pixels are compared. For example, "040"
    // needs num0, num4 and num0.
    void expectCountdown(const QString &digits)
    {
        const QLabel *images[] = {form_->indexFrame->day1Img, form_->indexFrame->day2Img, form_->indexFrame->day3Img};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(images[i]->pixmap().toImage(), digit(digits.at(i)).convertToFormat(images[i]->pixmap().toImage().format()))
                << "digit " << i << " of " << qPrintable(digits);
    }

    // The page under a point of the page area.
    QWidget *pageInFront() const
    {
        // The search climbs from the widget hit at (200,400) to the form's direct child there.
        // That child is the page in front, or null if nothing was hit.
        QWidget *hit = form_->childAt(200, 400);
        while (hit && hit->parentWidget() != form_.get())
            hit = hit->parentWidget();
        return hit;
    }

    QString folder_;
    std::unique_ptr<TMainForm> form_;
    std::unique_ptr<TDbCtrlForm> db_;
    std::unique_ptr<TexamAlarmForm> alarm_;
};

// The window title and the display name both become the name followed by " - " and the subject.
// The window is 1006×656, and the fixture's exam day shows as "040". The home page is in front,
// with focus tag 1, and has been initialised exactly once.
TEST_F(MainFormTest, FirstShowTitlesTheWindowAndCountsTheBank)
{
    start();
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    EXPECT_FALSE(termination::requested());
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("泰思沃 - 会计从业资格考试"));
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("泰思沃 - 会计从业资格考试"));
    // The subject "会计从业资格考试" has no trailing subject name.
    EXPECT_EQ(form_->subVerLabel->text(), QStringLiteral("泰思沃--会计从业资格考试辅导"));
    EXPECT_EQ(form_->verLabel->text(), QStringLiteral("正式版题量:%1题   软件版本：1.0.0").arg(questionsCounted()));
    // right() + 1 is the first x past the label, so the label ends 10 px before the window's right
    // edge.
    EXPECT_EQ(form_->verLabel->geometry().right() + 1, form_->width() - 10);
    EXPECT_EQ(form_->size(), QSize(1006, 656));
    expectCountdown(QStringLiteral("040"));
    EXPECT_EQ(form_->focusTag(), 1);
    EXPECT_EQ(form_->indexFrame->initCalls, 1);
    EXPECT_EQ(pageInFront(), form_->indexFrame);
    EXPECT_TRUE(form_->firstShown());
}

TEST_F(MainFormTest, TheUpdateCheckAndTheGuidePageWaitForTheFirstPaint)
{
    // The check ends at once without asking the network.
    IniFile(folder_ + QStringLiteral("/config.ini"))
        .writeString(QStringLiteral("NorConfig"), QStringLiteral("updateModel"), QStringLiteral("1"));
    showWithoutWaiting();
    QSignalSpy painted(form_.get(), &TMainForm::firstPainted);
    // Before the first paint, Timer1 is not running, the update check has not run and neither
    // web-view page exists.
    EXPECT_FALSE(form_->Timer1->isActive());
    EXPECT_FALSE(form_->firstPaintDone());
    EXPECT_FALSE(ctl->autoCheckDone);
    EXPECT_EQ(form_->ksznFrame, nullptr);
    EXPECT_EQ(form_->stczFrame, nullptr);

    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->firstPaintDone(); }, 10000));
    EXPECT_EQ(painted.count(), 1);
    // The pages with a web view lie on the home page's place, behind it.
    for (QWidget *page : {static_cast<QWidget *>(form_->ksznFrame), static_cast<QWidget *>(form_->stczFrame)}) {
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->geometry(), form_->indexFrame->geometry());
        EXPECT_TRUE(page->isVisible());
    }
    EXPECT_EQ(pageInFront(), form_->indexFrame);
    EXPECT_EQ(form_->ksznFrame->WebBrowser1->page()->requestedUrl().fileName(), QStringLiteral("kszn.htm"));
    EXPECT_TRUE(QTest::qWaitFor([] { return ctl->autoCheckDone; }, 5000));

    // Later shows and paints make nothing again.
    const QWidget *guidePage = form_->ksznFrame;
    form_->hide();
    form_->show();
    form_->repaint();
    // Work the paint queued runs before a zero timer started after it.
    bool queuedAfterPaint = false;
    QTimer::singleShot(0, form_.get(), [&] { queuedAfterPaint = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return queuedAfterPaint; }, 5000));
    // firstPainted still counts one after the hide, show and repaint, so none of them repeats the
    // first-paint work.
    EXPECT_EQ(painted.count(), 1);
    EXPECT_EQ(form_->ksznFrame, guidePage);
}

TEST_F(MainFormTest, OtherSubjectsGetTheirNameInTheTopLine)
{
    // The probe changes subName before start(), so the first show reads the new subject.
    TDbCtrlForm probe; // opens the folder's bank with the derived key
    TUniQuery update(&probe.UniCtn);
    // Exam_User keeps Base64 of GBK text: "会计基础".
    update.setSQL(QStringLiteral("update Exam_User set subName = ?"),
                  {QString::fromLatin1(QByteArray("\xbb\xe1\xbc\xc6\xbb\xf9\xb4\xa1").toBase64())});
    update.execute();
    start();
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("泰思沃 - 会计基础"));
    EXPECT_EQ(form_->subVerLabel->text(), QStringLiteral("泰思沃--会计从业资格考试辅导--会计基础"));
}

// A module button brings its page to the front and initialises it. A second click while that page
// is in front does nothing, not even a reread.
TEST_F(MainFormTest, ModuleButtonsSwitchPagesOnlyWhenNeeded)
{
    start();
    // All module buttons are clicked at (45,45).
    QTest::mouseClick(form_->kstkBtn, Qt::LeftButton, {}, QPoint(45, 45));
    EXPECT_EQ(form_->focusTag(), 3);
    EXPECT_EQ(pageInFront(), form_->kstkFrame);
    // The question bank was initialised: its first subject is listed.
    EXPECT_TRUE(form_->kstkFrame->subTitleLabel->text().startsWith(QStringLiteral("会计基础(共1章")))
        << form_->kstkFrame->subTitleLabel->text().toStdString();
    EXPECT_EQ(form_->kstkFrame->chapErrorLabel->text(), QStringLiteral("错题(0)"));
    // The module in front: nothing happens, so an answer stored meanwhile is not
    // shown yet; it is once the page is brought to the front again (below).
    markWrong(QStringLiteral("t-101-001"));
    QTest::mouseClick(form_->kstkBtn, Qt::LeftButton, {}, QPoint(45, 45));
    EXPECT_EQ(form_->kstkFrame->chapErrorLabel->text(), QStringLiteral("错题(0)"));

    // Each row holds the button, its page, a pointer to the page's initCalls and the expected
    // focus tag. The pointer lets the loop read the counter after each click.
    const struct { TBitmapButton *button; QWidget *frame; const int *calls; int tag; } modules[] = {
        {form_->ksznBtn, form_->ksznFrame, &form_->ksznFrame->initCalls, 2},
        {form_->mnkcBtn, form_->mnkcFrame, &form_->mnkcFrame->initCalls, 4},
        {form_->indexBtn, form_->indexFrame, &form_->indexFrame->initCalls, 1},
    };
    for (const auto &module : modules) {
        const int before = *module.calls;
        QTest::mouseClick(module.button, Qt::LeftButton, {}, QPoint(45, 45));
        EXPECT_EQ(form_->focusTag(), module.tag);
        EXPECT_EQ(*module.calls, before + 1);
        EXPECT_EQ(pageInFront(), module.frame);
        // The second click on the same button must leave the counter unchanged.
        QTest::mouseClick(module.button, Qt::LeftButton, {}, QPoint(45, 45));
        EXPECT_EQ(*module.calls, before + 1) << "tag " << module.tag;
    }
    // The wrong-question page lists what is wrong when it comes to the front,
    // and only then.
    QTest::mouseClick(form_->ctczBtn, Qt::LeftButton, {}, QPoint(45, 45));
    EXPECT_EQ(form_->focusTag(), 5);
    EXPECT_EQ(pageInFront(), form_->ctczFrame);
    // One wrong question is counted after the first markWrong.
    EXPECT_EQ(form_->ctczFrame->dsDsrc->text(0, QStringLiteral("错题数")), QStringLiteral("1"));
    markWrong(QStringLiteral("t-101-002"));
    QTest::mouseClick(form_->ctczBtn, Qt::LeftButton, {}, QPoint(45, 45));
    // The second mark is not shown yet, since clicking the page already in front rereads nothing.
    EXPECT_EQ(form_->ctczFrame->dsDsrc->text(0, QStringLiteral("错题数")), QStringLiteral("1"));
    QTest::mouseClick(form_->kstkBtn, Qt::LeftButton, {}, QPoint(45, 45));
    EXPECT_EQ(pageInFront(), form_->kstkFrame);
    // Returning to the question bank rereads it, so both marks now count: 错题(2).
    EXPECT_EQ(form_->kstkFrame->chapErrorLabel->text(), QStringLiteral("错题(2)"));
}

// The exam day is changed to 7 days while the window is hidden. The next show neither
// reinitialises the home page nor recounts the days, so "040" stays.
TEST_F(MainFormTest, LaterShowsDoNotRepeatTheFirstShow)
{
    start();
    form_->hide();
    setExamDay(QDate::currentDate().addDays(7));
    form_->show();
    EXPECT_EQ(form_->indexFrame->initCalls, 1);
    expectCountdown(QStringLiteral("040"));
}

// Moving num4.jpg away, a digit that "040" needs, makes the first show stop with a message naming
// the file. The queued IDOK answers that message. Afterwards nothing is initialised and the footer
// is left empty.
TEST_F(MainFormTest, AMissingCountdownPictureStopsTheFirstShowUntilTheNextShow)
{
    ASSERT_TRUE(QFile::rename(folder_ + QStringLiteral("/Image/num/num4.jpg"), folder_ + QStringLiteral("/num4.jpg")));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    start();
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages().first().contains(QStringLiteral("num4.jpg")));
    EXPECT_FALSE(form_->firstShown());
    EXPECT_EQ(form_->indexFrame->initCalls, 0);
    EXPECT_TRUE(form_->verLabel->text().isEmpty());

    // With the picture put back, the next show completes the first show.
    ASSERT_TRUE(QFile::rename(folder_ + QStringLiteral("/num4.jpg"), folder_ + QStringLiteral("/Image/num/num4.jpg")));
    form_->hide();
    form_->show();
    EXPECT_TRUE(form_->firstShown());
    EXPECT_EQ(form_->indexFrame->initCalls, 1);
}

// Counts the mouse presses that reach it.
class PressCounter : public QWidget
{
public:
    // Every mouse press is counted, whatever its button.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// The target is its own top-level window, so only an application-wide filter can reach it. Before
// the main window shows, the right press arrives. Afterwards the right press is dropped while the
// left press still counts, for a total of 2. A context-menu event also makes the filter return
// true.
TEST_F(MainFormTest, RightButtonMessagesAreDiscardedAfterTheFirstShow)
{
    PressCounter target;
    target.resize(50, 50);
    target.show();
    QTest::mousePress(&target, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(target.presses, 1); // no filter before the main window shows
    start();
    QTest::mousePress(&target, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(target.presses, 2);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    EXPECT_TRUE(form_->ApplicationEvents1Message(&target, &menu));
}

TEST_F(MainFormTest, MaximiseMovesTheWindowButtonsWithTheRightEdge)
{
    start();
    // This is the distance from the window's right edge to the close button. It must be the same
    // before maximising, while maximised and after restoring.
    const int closeFromRight = form_->width() - form_->closeBtn->x();
    QTest::mouseClick(form_->norBtn, Qt::LeftButton, {}, QPoint(7, 7));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->geometry() == area; }, 2000));
    EXPECT_EQ(form_->width() - form_->closeBtn->x(), closeFromRight);
    // Maximised, the window fills the screen's available area. The home page is 4 px narrower than
    // that area.
    EXPECT_EQ(form_->indexFrame->width(), area.width() - 4);
    // The pages made after the first paint follow the window like the others.
    EXPECT_EQ(form_->ksznFrame->geometry(), form_->indexFrame->geometry());
    EXPECT_EQ(form_->stczFrame->geometry(), form_->indexFrame->geometry());
    // While maximised, norBtn shows norBtn.bmp. Both images are converted to RGB32 so only the
    // pixels are compared.
    EXPECT_EQ(form_->norBtn->Picture().toImage().convertToFormat(QImage::Format_RGB32),
              QImage(folder_ + QStringLiteral("/Image/Main/norBtn.bmp")).convertToFormat(QImage::Format_RGB32));
    form_->norBtnClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->width() == 1006; }, 2000));
    EXPECT_EQ(form_->width() - form_->closeBtn->x(), closeFromRight);
}

// The right end of the title bar switches the window both ways with a click;
// a press that travels moves the window instead.
TEST_F(MainFormTest, ClickingTheTitleBarsRightEndSwitchesBothWays)
{
    start();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // (150,60) lies inside Image6, the title bar's right end. The first click maximises the window
    // and the second restores it to width 1006.
    const QPoint inside(150, 60);
    QTest::mouseClick(form_->Image6, Qt::LeftButton, {}, inside);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->geometry() == area; }, 2000));
    QTest::mouseClick(form_->Image6, Qt::LeftButton, {}, inside);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->width() == 1006; }, 2000));

    // The press, a 40 px move with the left button held and the release 40 px away drag the
    // window. The width stays 1006, so the window did not switch.
    QTest::mousePress(form_->Image6, Qt::LeftButton, {}, inside);
    QMouseEvent drag(QEvent::MouseMove, QPointF(inside + QPoint(40, 0)), form_->Image6->mapToGlobal(QPointF(inside + QPoint(40, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form_->Image6, &drag);
    QTest::mouseRelease(form_->Image6, Qt::LeftButton, {}, inside + QPoint(40, 0));
    EXPECT_EQ(form_->width(), 1006);
    // Had the drag switched the window, this click would switch it back.
    QTest::mouseClick(form_->Image6, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->geometry() == area; }, 2000));
}

TEST_F(MainFormTest, ExamDateButtonRefreshesTheCountdown)
{
    start();
    // The queued modal handler plays the dialog: it shows the form, sets a date 123 days ahead,
    // presses OK and returns the result as the modal result.
    dialogs::testing::queueModal([](QDialog *dialog) {
        auto *alarm = static_cast<TexamAlarmForm *>(dialog);
        alarm->FormShow();
        alarm->DateTimePicker1->setDate(QDate::currentDate().addDays(123));
        alarm->qdBtnClick();
        return alarm->result();
    });
    QTest::mouseClick(form_->indexFrame->setBtn, Qt::LeftButton, {}, QPoint(10, 10));
    expectCountdown(QStringLiteral("123"));

    // config.ini now holds 5 days, yet the countdown keeps 123. The shown count therefore follows
    // only a dialog that was accepted.
    setExamDay(QDate::currentDate().addDays(5)); // a cancelled dialog changes nothing shown
    form_->indexFramesetBtnClick();
    expectCountdown(QStringLiteral("123"));
}

TEST_F(MainFormTest, RestoreRebuildsTheHomePageEvenInFront)
{
    start();
    ASSERT_EQ(form_->indexFrame->initCalls, 1);
    // The backup is given a name without the ending, yet restoring saved.Tesvora succeeds, so the
    // backup stored its file under that name. Each queued IDOK answers one success message.
    dialogs::testing::queueFileName(folder_ + QStringLiteral("/saved"));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    form_->N1->trigger();
    dialogs::testing::queueFileName(folder_ + QStringLiteral("/saved.Tesvora"));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    form_->N2->trigger();
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("备份成功"), QStringLiteral("成功恢复数据")}));
    // The restore initialises the home page a second time, even though it is already in front.
    EXPECT_EQ(form_->indexFrame->initCalls, 2);
    EXPECT_EQ(form_->focusTag(), 1);
    EXPECT_EQ(pageInFront(), form_->indexFrame);
}

TEST_F(MainFormTest, MenuHoldsBackupRestoreAndWebSite)
{
    start();
    // The menu holds exactly three actions, in the order backup, restore, web site.
    const QList<QAction *> actions = form_->PopupMenu1->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("数据备份"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("数据还原"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("官方网站"));
}

// The home page's module buttons open their page as module 6; the home
// button then shows the home page again, reloaded.
TEST_F(MainFormTest, HomePageButtonsOpenTheirModulesAndHomeReloads)
{
    start();
    // The home page's statistics and settings buttons each open their page with focus tag 6.
    const struct { TBitmapButton *button; QWidget *frame; } modules[] = {
        {form_->indexFrame->tjfxBtn, form_->tjfxFrame},
        {form_->indexFrame->rjszBtn, form_->rjszFrame},
    };
    for (const auto &module : modules) {
        const int before = form_->indexFrame->initCalls;
        QTest::mouseClick(module.button, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(form_->focusTag(), 6);
        EXPECT_EQ(pageInFront(), module.frame);
        // Returning with the home button initialises the home page once more each round.
        QTest::mouseClick(form_->indexBtn, Qt::LeftButton, {}, QPoint(45, 45));
        EXPECT_EQ(form_->focusTag(), 1);
        EXPECT_EQ(pageInFront(), form_->indexFrame);
        EXPECT_EQ(form_->indexFrame->initCalls, before + 1);
    }
    // The statistics page was initialised: its totals are filled in.
    EXPECT_TRUE(form_->tjfxFrame->allQuesLabel->text().startsWith(QStringLiteral("总题量：")));
    // The no-data notice leads to the question bank.
    QTest::mouseClick(form_->indexFrame->pnlNoData->lbl1, Qt::LeftButton);
    EXPECT_EQ(pageInFront(), form_->kstkFrame);
}

} // namespace
