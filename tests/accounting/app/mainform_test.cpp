/*
 * Tests the main window class TaccoutmainForm through MainFormFixture. Each test writes a
 * question's files, builds the form with create(), and then calls its show handlers, actions,
 * timer and window procedure directly. Results are read from the status panes, the datasets of dm,
 * the captions and messages the dialog seam recorded, the answer files and
 * termination::requested(). Answers queued in the dialog seam stand in for the user, so they must
 * be queued before the step that opens the dialog they answer. Where one test builds the form more
 * than once, the seam and termination are reset between builds so that counts and messages belong
 * to the current build only.
 */
#include "mainformfixture.h"
#include "operationhandover.h"

#include <QLabel>
#include <QSet>
#include <QToolButton>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>

namespace {

class MainForm : public MainFormFixture
{
protected:
    // The four status panes in their order: operator, accounting period, registration date and
    // account set name. The tests compare all four at once or pick one by index.
    QStringList statusTexts() const
    {
        return {form->RzStatusPane1->text(), form->RzStatusPane2->text(), form->RzStatusPane3->text(),
                form->RzStatusPane4->text()};
    }

    // What a completed login dialog leaves: a row of LoginCDS.
    void queueLogin(const QString &name, const QDate &date)
    {
        // The seam hands out queued answers in the order dialogs open. The first answer accepts
        // the account set chooser with 1, and the second plays the login dialog. In
        // InteractiveLoginTakes… the login caption is shown()[1], after the chooser.
        dialogs::testing::queueModal([](QDialog *) { return 1; });
        dialogs::testing::queueModal([this, name, date](QDialog *) {
            dm->LoginCDS->append();
            dm->LoginCDS->fieldByName(QStringLiteral("loginname")).setValue(name);
            dm->LoginCDS->fieldByName(QStringLiteral("userloginDate")).setValue(date);
            return 1;
        });
    }

    int loginRows() const
    {
        // An inactive LoginAccountCDS counts as zero rows, so tests where no login was made never
        // read a closed dataset.
        return dm->LoginAccountCDS->active() ? dm->LoginAccountCDS->recordCount() : 0;
    }
};

TEST_F(MainForm, WindowIsRegisteredUnderItsClassAndCaption)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\n"));
    create();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("会计信息系统"));
    // A nonzero Msg2 means the practice program's message number was registered. The checks that
    // follow hold the form's fixed counts: 8 module pages, starting at page 0, and 36 menu
    // actions.
    EXPECT_NE(form->Msg2(), 0u);
    EXPECT_FALSE(winmsg::findWindow(operationhandover::dobreloClass, operationhandover::dobreloCaption).isEmpty());
    EXPECT_EQ(form->basicpathstr(), argument);
    EXPECT_EQ(form->RzPageControl1->count(), 8);
    EXPECT_EQ(form->RzPageControl1->currentIndex(), 0);
    EXPECT_EQ(form->menuActionList.size(), 36);
}

TEST_F(MainForm, ConfiguredLoginFillsLoginAccountAndStatusBar)
{
    // A worked date: userloginDate=2014-1-5 must show as 注册日期：2014-01-05 and as 会计期间：2014年第1期, the
    // period taken from month 1.
    write(QStringLiteral("config.txt"),
          QStringLiteral("Step=0\r\nNeedLogin=0\r\nloginname=张会计\r\nuserloginDate=2014-1-5\r\naccountingName=北京某公司\r\n"));
    create();
    form->FormShow();
    EXPECT_EQ(statusTexts(), (QStringList{QStringLiteral("操作员：张会计"), QStringLiteral("会计期间：2014年第1期"),
                                          QStringLiteral("注册日期：2014-01-05"), QStringLiteral("账套名称：北京某公司")}));
    EXPECT_EQ(loginRows(), 1);
    // Timer1 stays off because this config has no baobiao entry. Compare the report test, where
    // baobiao=1 leaves it running after FormShow.
    EXPECT_FALSE(form->Timer1->isActive());
    // No dialog was shown for a configured login.
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
}

// A configured login without a valid date cannot be made: the question is
// refused at start-up, and its first show ends the run without answers.
TEST_F(MainForm, ConfiguredLoginWithoutAValidDateRefusesTheQuestion)
{
    // Month 13 and day 40 make the date invalid. baobiao=1 is set so that the later check shows
    // the refusal also keeps the report timer from starting.
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nbaobiao=1\r\nloginname=a\r\nuserloginDate=2014-13-40\r\n"));
    // The refusal box opens while the form is being built, so its answer must be queued before
    // create().
    dialogs::testing::queueAnswer(dialogs::IDOK); // the refusal
    create();
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("题目文件“operationdata/q1/config.txt”有误，本题不能作答。\n"
                                         "'2014-13-40' is not a valid date")});
    form->show();
    // The run does not end during construction, only once the form is first shown, so the test
    // polls for the termination request.
    ASSERT_TRUE(waitUntil([] { return termination::requested(); }));
    EXPECT_EQ(form->RzStatusPane1->text(), QString());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(loginRows(), 0);
    EXPECT_FALSE(answerFilesExist());
    EXPECT_EQ(dialogs::testing::messages().size(), 1);
}

TEST_F(MainForm, InteractiveLoginCancelledLeavesNoLoginAndEmptyLabels)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nNeedLogin=1\r\n"));
    create();
    form->FormShow(); // the seam answers the chooser with cancel
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown()[0].caption, QStringLiteral("打开帐套"));
    EXPECT_EQ(loginRows(), 0);
    EXPECT_EQ(statusTexts(), (QStringList{QStringLiteral("操作员："), QStringLiteral("会计期间："),
                                          QStringLiteral("注册日期："), QStringLiteral("账套名称：")}));
    // A cancelled chooser still leaves the module area visible, and the labels keep their captions
    // with empty values.
    EXPECT_TRUE(form->RzPageControl2->isVisibleTo(form.get()));
}

TEST_F(MainForm, InteractiveLoginTakesTheLoginRowAndTheChosenAccountSet)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nNeedLogin=1\r\n"));
    create();
    // The test expects the status bar to name the row that is current when the chooser is
    // accepted. Moving to the last row makes that name differ from whatever the first row holds.
    dm->AccountingCDS->last();
    const QString chosen = dm->AccountingCDS->fieldByName(QStringLiteral("accountingName")).asString();
    queueLogin(QStringLiteral("系统管理员"), QDate(2014, 12, 1));
    form->FormShow();
    EXPECT_EQ(dialogs::testing::shown()[1].caption, QStringLiteral("系统登录"));
    EXPECT_EQ(loginRows(), 1);
    EXPECT_EQ(statusTexts()[0], QStringLiteral("操作员：系统管理员"));
    // With the login date 2014-12-01, the period reads 第12期, the month of that date.
    EXPECT_EQ(statusTexts()[1], QStringLiteral("会计期间：2014年第12期"));
    EXPECT_EQ(statusTexts()[3], QStringLiteral("账套名称：") + chosen);
}

TEST_F(MainForm, CloseAndOpenAccountBookSwitchTheModuleAreaAndMenus)
{
    write(QStringLiteral("config.txt"),
          QStringLiteral("Step=0\r\nloginname=甲\r\nuserloginDate=2014-01-05\r\naccountingName=A\r\n"
                         "actNewAccountBook=1\r\n"));
    create();
    form->FormShow();
    form->action(QStringLiteral("actCloseAccountBook"))->trigger();
    EXPECT_FALSE(form->RzPageControl2->isVisibleTo(form.get()));
    for (QMenu *menu : form->moduleMenus)
        EXPECT_FALSE(menu->menuAction()->isVisible()) << menu->title().toStdString();
    // N9 is enabled while the account book is closed. After the book is reopened it is disabled
    // again, the inverse of the module area's visibility.
    EXPECT_TRUE(form->N9->isEnabled());
    EXPECT_EQ(statusTexts()[0], QStringLiteral("操作员：甲")); // kept

    // A cancelled chooser changes nothing.
    form->N10Click();
    EXPECT_FALSE(form->RzPageControl2->isVisibleTo(form.get()));

    // A completed login replaces the current one and opens the account set.
    queueLogin(QStringLiteral("乙"), QDate(2015, 3, 9));
    // This time the queued chooser and login answers complete the login. The new operator 乙 and
    // the date 2015-03-09 replace those from config.txt.
    form->N10Click();
    EXPECT_TRUE(form->RzPageControl2->isVisibleTo(form.get()));
    for (QMenu *menu : form->moduleMenus)
        EXPECT_TRUE(menu->menuAction()->isVisible());
    EXPECT_FALSE(form->N9->isEnabled());
    EXPECT_EQ(loginRows(), 1);
    EXPECT_EQ(statusTexts()[0], QStringLiteral("操作员：乙"));
    EXPECT_EQ(statusTexts()[2], QStringLiteral("注册日期：2015-03-09"));
}

TEST_F(MainForm, SwitchActionsShowThePageOfTheirTag)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\n"));
    create();
    const QStringList names{QStringLiteral("Switch2zongzhang"), QStringLiteral("Switch2yingshou"),
                            QStringLiteral("switch2yingfu"), QStringLiteral("switch2gongzi"),
                            QStringLiteral("switch2gudingzichan"), QStringLiteral("switch2xitong"),
                            QStringLiteral("switch2jichubianma"), QStringLiteral("switch2qichushezhi")};
    // Triggering from the last tag down means every trigger moves away from the page that is
    // already current, since page 0 starts current. An action that did nothing could not pass. Tag
    // t must show TabSheett+1; for example, tag 0 shows TabSheet1.
    for (int tag = names.size() - 1; tag >= 0; --tag) {
        form->action(names[tag])->trigger();
        EXPECT_EQ(form->RzPageControl1->currentWidget()->objectName(), QStringLiteral("TabSheet%1").arg(tag + 1));
    }
}

TEST_F(MainForm, ReportQuestionHidesTheWindowShowsTheStatementAndCloses)
{
    write(QStringLiteral("config.txt"),
          QStringLiteral("Step=0\r\nbaobiao=1\r\nloginname=a\r\nuserloginDate=2014-01-05\r\n"));
    create();
    // The window is shown before FormShow so that the modal answer below can see it become hidden
    // while the statement is open.
    form->show();
    form->FormShow();
    EXPECT_TRUE(form->Timer1->isActive());
    bool windowHiddenDuringReport = false;
    // This lambda runs while the statement dialog is modal, so it records the window's visibility
    // at that moment. Returning 2 then closes the dialog.
    dialogs::testing::queueModal([&](QDialog *) {
        windowHiddenDuringReport = !form->isVisible();
        return 2;
    });
    // The timer handler is called directly instead of waiting for Timer1 to fire.
    form->Timer1Timer();
    EXPECT_TRUE(windowHiddenDuringReport);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(dialogs::testing::shown().last().caption, QStringLiteral("财务报表"));
    // Closing the window wrote the (empty) answer files and ended the run.
    EXPECT_EQ(file(QStringLiteral("q1a.txt")), QByteArray());
    EXPECT_TRUE(termination::requested());
}

TEST_F(MainForm, StartedWithoutArgumentClosesAtOnceWritingEmptyFilesBesideTheProgram)
{
    // An empty argument list means there is no question folder, so the answer files land beside
    // the program.
    create(QStringList{});
    form->show();
    ASSERT_TRUE(waitUntil([] { return termination::requested(); }));
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("q1a.txt")));
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("q1Da.txt")));
    EXPECT_EQ(QFileInfo(program + QStringLiteral("q1Da.txt")).size(), 0);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// A configuration that cannot be read refuses the question: one message
// naming the file, and the practice program's message is answered with a
// failure, writing nothing.
TEST_F(MainForm, UnreadableConfigurationRefusesTheQuestion)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=abc\r\nactArea=1\r\n"));
    dialogs::testing::queueAnswer(dialogs::IDOK); // the refusal
    create();
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("题目文件“operationdata/q1/config.txt”有误，本题不能作答。\n"
                                         "'abc' is not a valid integer value")});
    // The window procedure is called directly with the registered message. After a refusal it must
    // report AnswersFailed and leave no answer file.
    EXPECT_EQ(form->WndProc(form->Msg2(), 0, 0), qint64(operationhandover::Reply::AnswersFailed));
    EXPECT_FALSE(answerFilesExist());

    // Clearing the seam makes the second build's message the only one counted. Removing config.txt
    // then tests a missing file instead of a malformed one.
    dialogs::testing::clear();
    QFile::remove(folder + QStringLiteral("config.txt"));
    dialogs::testing::queueAnswer(dialogs::IDOK); // the refusal
    create();
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    // For a missing configuration, the message must contain the absolute path formed from folder
    // and config.txt.
    EXPECT_TRUE(dialogs::testing::messages()[0].contains(folder + QStringLiteral("config.txt")));
    // The practice program can still reach the window, and is told there are no answers.
    EXPECT_NE(form->Msg2(), 0u);
    EXPECT_EQ(form->WndProc(form->Msg2(), 0, 0), qint64(operationhandover::Reply::AnswersFailed));
    EXPECT_FALSE(answerFilesExist());
}

// The argument must name a folder below operationdata/: anything else is
// refused, nothing is read or written, and the run ends at its first show.
TEST_F(MainForm, ArgumentsLeavingTheQuestionFoldersAreRefused)
{
    const QString outside = testenv::makeTempFolder(QStringLiteral("outside")) + QLatin1Char('/');
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\n"));
    QDir(program).mkpath(QStringLiteral("x"));
    // Five refused forms: climbing above the program folder, climbing out after the operationdata
    // prefix, the same with backslashes, an absolute folder elsewhere, and operationdata itself
    // with no question folder below it.
    for (const QString &argument : {QStringLiteral("../../x/"), QStringLiteral("operationdata/../x/"),
                                    QStringLiteral("operationdata\\..\\..\\x\\"), outside, QStringLiteral("operationdata/")}) {
        dialogs::testing::clear();
        // The previous iteration's run requested termination, so the flag is reset before each
        // build; otherwise waitUntil would pass at once.
        termination::reset();
        dialogs::testing::queueAnswer(dialogs::IDOK); // the refusal
        create({argument});
        EXPECT_EQ(dialogs::testing::messages(),
                  QStringList{QStringLiteral("题目文件夹有误，本题不能作答。\n'%1' is not a question folder below operationdata/")
                                  .arg(argument)});
        // An empty basicpathstr means the refused argument was never taken as the question folder.
        EXPECT_TRUE(questionConfig().basicpathstr.isEmpty());
        form->show();
        ASSERT_TRUE(waitUntil([] { return termination::requested(); })) << argument.toStdString();
        // A message sent after the refusal must not open a second box, so the message count stays
        // at 1.
        form->WndProc(form->Msg2(), 0, 0);
        EXPECT_EQ(dialogs::testing::messages().size(), 1);
        form.reset();
    }
    // Every place a refused argument could have pointed to, including the program folder and
    // operationdata/, must hold no answer file.
    for (const QString &place : {program, program + QStringLiteral("x/"), outside, folder, program + QStringLiteral("operationdata/")})
        EXPECT_FALSE(QFile::exists(place + QStringLiteral("q1a.txt")) || QFile::exists(place + QStringLiteral("q1Da.txt")))
            << place.toStdString();
}

TEST_F(MainForm, StepHasAnUpperBound)
{
    // The value 2000000000 fits in an int but is above the bound Step is checked against. The
    // empty AnswerRecords show that the refusal comes before any answer definition is taken.
    write(QStringLiteral("config.txt"), QStringLiteral("Step=2000000000\r\n"));
    dialogs::testing::queueAnswer(dialogs::IDOK); // the refusal
    create();
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("题目文件“operationdata/q1/config.txt”有误，本题不能作答。\n"
                                         "Range check error: Step is 2000000000")});
    EXPECT_TRUE(questionConfig().AnswerRecords.isEmpty());
}

// With an interactive login the current login is open and empty until a login
// completes, so that stamps of the operator's name write an empty name.
TEST_F(MainForm, InteractiveLoginLeavesTheLoginOpenAndEmptyWhenCancelled)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nNeedLogin=1\r\n"));
    create();
    form->FormShow();
    EXPECT_TRUE(dm->LoginAccountCDS->active());
    EXPECT_TRUE(dm->LoginAccountCDS->isEmpty());
    EXPECT_EQ(dm->LoginAccountCDS->fieldByName(QStringLiteral("loginname")).asString(), QString());
}

// A message that arrives before the data module exists (while a start-up error
// box is open) is answered once it does, with the real datasets.
TEST_F(MainForm, MessageBeforeTheDataModuleIsAnsweredAfterIt)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=1\r\nNeedLogin=1\r\n"));
    write(QStringLiteral("answer0.txt"), QStringLiteral("TableName=VoucherCDS\r\nAnswerName=凭证\r\nAnswer=6\r\n"));
    write(QStringLiteral("VoucherCDS.js"), QStringLiteral("answerstr = VoucherCDS === null ? 'none' : VoucherCDS.RecordCount;"));
    // The form is built directly rather than through create(), so no data module exists yet when
    // the message arrives.
    form = std::make_unique<TaccoutmainForm>(QStringList{argument});
    const QString window = winmsg::findWindow(operationhandover::dobreloClass, operationhandover::dobreloCaption);
    ASSERT_FALSE(window.isEmpty());
    // The message is posted rather than sent, so the test does not block while the form holds it.
    ASSERT_TRUE(winmsg::postMessage(window, form->Msg2(), 0, 0));
    // A window of this process that is not held, told after it: once it has
    // its message, the held one has had every chance to answer.
    const QString markerClass = operationhandover::dobreloClass + QStringLiteral("-marker");
    bool markerHandled = false;
    winmsg::Window marker(markerClass, operationhandover::dobreloCaption, [&](unsigned, qint64, qint64) {
        markerHandled = true;
        return 0;
    });
    ASSERT_TRUE(winmsg::postMessage(winmsg::findWindow(markerClass, operationhandover::dobreloCaption), 0xC001, 0, 0));
    ASSERT_TRUE(waitUntil([&] { return markerHandled; }));
    // One more pass of the event loop, after which the held message must still be unanswered:
    // there is no termination request and no answer file.
    QCoreApplication::processEvents();
    EXPECT_FALSE(termination::requested());
    EXPECT_FALSE(answerFilesExist());

    // Once the data module and the start-up forms are supplied, the held message is answered, and
    // the run ends.
    dm = std::make_unique<TDM>();
    form->setStartupForms({dm.get(), new TopenAccountingForm(dm.get(), form.get()), new TloginForm(dm.get(), form.get()),
                           new TReportForm(dm.get(), form.get()), new TfrmExpressionInput(form.get()), {}});
    ASSERT_TRUE(waitUntil([] { return termination::requested(); }));
    // The script reads the real VoucherCDS, not null, so the answer is its record count: 凭证=6
    // rather than 'none'.
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("凭证=6\r\n")));
}

// Every tool button of the module pages shows a picture of its own, drawn at
// build time into the program folder, and the strip carries the title.
TEST_F(MainForm, EveryToolButtonHasItsOwnPictureAndTheStripItsTitle)
{
    // The program folder is pointed at the built distribution, where the button pictures are drawn
    // at build time.
    winpath::testing::setProgramFolder(QStringLiteral(TESVORA_DIST_DIR "/dsh/"));
    create(QStringList{});
    QSet<QByteArray> faces;
    int buttons = 0;
    for (int page = 0; page < form->RzPageControl1->count(); ++page) {
        const QList<QToolButton *> pageButtons = form->RzPageControl1->widget(page)->findChildren<QToolButton *>();
        EXPECT_FALSE(pageButtons.isEmpty()) << page;
        QSet<QByteArray> pageFaces;
        for (QToolButton *button : pageButtons) {
            ++buttons;
            // Each icon is rendered at 48×48 and its raw pixel bytes are used as the key. Two
            // buttons with identical bytes count as sharing a picture.
            const QImage face = button->icon().pixmap(48, 48).toImage();
            ASSERT_FALSE(face.isNull()) << page << " " << button->text().toStdString();
            const QByteArray bits(reinterpret_cast<const char *>(face.constBits()), face.sizeInBytes());
            EXPECT_FALSE(pageFaces.contains(bits)) << "two buttons of page " << page << " share a picture: "
                                                   << button->text().toStdString();
            pageFaces.insert(bits);
            faces.insert(bits);
        }
    }
    // The module pages hold 57 tool buttons in all. With 57 distinct faces, no two buttons on any
    // pages share a picture, not only within one page.
    EXPECT_EQ(buttons, 57);
    EXPECT_EQ(faces.size(), buttons) << "no two buttons share a picture";
    auto *title = form->skyStrip->findChild<QLabel *>(QStringLiteral("stripTitle"));
    ASSERT_NE(title, nullptr);
    // The strip's title label must carry a picture rather than no pixmap.
    EXPECT_FALSE(title->pixmap().isNull());
}

} // namespace
