// Every window a learner must answer, on a screen with a real window manager
// (openbox): the real practice program from a copy of the built program folder.
// For each window of the table, the window manager's own stacking list must put
// it on top and give it the focus, and a real click on its button must close it.
// Dobrelo, which the operation bar starts, is another process: its windows are
// found through the window manager's lists and answered with real keys and
// clicks at their places on the screen.
#include "../support/e2esupport.h"

#include "examalarm.h"
#include "indexframe.h"
#include "jsontext.h"
#include "kstkframe.h"
#include "mnkcframe.h"
#include "operationform.h"
#include "querytablemodel.h"
#include "rjszframe.h"
#include "trainctfkform.h"
#include "trainksbjform.h"
#include "trainresultform.h"
#include "trainymszform.h"
#include "webbrowser.h"
#include "wmscreen.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

using wmscreen::WindowId;
using e2e::rows;

// Generous bounds for a busy machine: each wait ends as soon as its event came.
constexpr int appearLimitMs = 90000; // the question pages load
constexpr int stackLimitMs = 15000;  // the window manager stacks and focuses
constexpr int closeLimitMs = 15000;

// Where the learner is when the window opens.
enum class Place { MainWindow, ChapterPractice, MockExam, OperationPractice };

// The window a case waits for: its X window and, when it is ours, its widget.
struct Shown
{
    WindowId id = 0;
    QPointer<QWidget> widget;
};

struct Case
{
    Place place;
    const char *name;
    std::function<void()> open;                   // the learner's action; may run a modal loop; none: the row
                                                  // before leads to the window
    std::function<Shown()> find;                  // id 0 until the window is there
    std::function<void(const Shown &)> close;     // the real input that answers it; none: it stays, only checked
    std::function<bool()> arm = {};               // what the test sets up after the action; true once done
    std::function<QString()> after = {};          // what the answer must lead to: why it did not, else empty
    bool actionOutlivesRow = false;               // the action's modal loop goes on through the rows after it
};

// Ours: a visible top-level widget of a kind.
template<typename Form>
Shown shownForm()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<Form *>(widget); form && form->isVisible())
            return {wmscreen::windowOf(form), form};
    }
    return {};
}

void clickButton(const Shown &shown, const std::function<QWidget *(QWidget *)> &button)
{
    if (shown.widget) {
        EXPECT_TRUE(wmscreen::clickWidget(button(shown.widget)));
    }
}

QWidget *boxButton(QWidget *box, const QString &text)
{
    for (QAbstractButton *button : static_cast<QMessageBox *>(box)->buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

TtrainMainForm *practiceWindow()
{
    return trainMainForm;
}

// Walks the rows of one place as a learner goes through them, without waits
// of its own: an action may run a modal loop that lasts for several rows (the
// operation bar's), so the walk advances on a timer inside whichever loop is
// running, and every action is posted to run in the loop of its moment. Each
// step ends on its event or on its bound; a row that fails ends the walk, and
// every modal window of ours still open is answered, so no loop is left
// running when the walk returns.
class CaseWalk
{
public:
    explicit CaseWalk(QList<const Case *> rows) : rows_(std::move(rows)), stacking_(rows_.size()) {}

    void run()
    {
        if (rows_.isEmpty())
            return;
        QTimer ticker;
        ticker.setInterval(20);
        QObject::connect(&ticker, &QTimer::timeout, [this] { step(); });
        begin(0);
        ticker.start();
        // Only a backstop: each step has its own bound, and the first one
        // missed ends the walk.
        testenv::waitFor([this] { return finished_; }, int(rows_.size()) * rowLimitMs);
        ticker.stop();
        report();
    }

private:
    enum class Stage { Arming, Finding, Stacking, Closing, Settling, Ending, Unwinding };

    static constexpr int rowLimitMs = appearLimitMs + stackLimitMs + 2 * closeLimitMs;

    const Case &row() const { return *rows_.at(index_); }

    void begin(qsizetype index)
    {
        index_ = index;
        stage_ = Stage::Arming;
        shown_ = {};
        clock_.start();
        std::fprintf(stderr, "window case: %s\n", row().name);
        if (!row().open)
            return;
        ++running_;
        // Posted: it runs in the loop of its moment, not inside the timer.
        QTimer::singleShot(0, &actions_, [this, index] {
            rows_.at(index)->open();
            --running_;
            returned_.insert(index);
        });
    }

    void step()
    {
        if (finished_ || busy_)
            return;
        busy_ = true;
        advance();
        busy_ = false;
    }

    void advance()
    {
        switch (stage_) {
        case Stage::Arming:
            if (!row().arm || row().arm())
                enter(Stage::Finding);
            else if (clock_.hasExpired(appearLimitMs))
                fail(QStringLiteral("not ready to be set up"));
            return;
        case Stage::Finding:
            if (const Shown found = row().find(); found.id && wmscreen::stacking().contains(found.id)) {
                shown_ = found;
                enter(Stage::Stacking);
            } else if (clock_.hasExpired(appearLimitMs)) {
                fail(QStringLiteral("never shown"));
            }
            return;
        case Stage::Stacking: {
            stacking_[index_] = wmscreen::notOnTopAndFocused(shown_.id);
            // A click on our window is aimed where the program has it, which
            // must be where the window manager put it.
            const bool placed = !shown_.widget || shown_.widget->mapToGlobal(QPoint()) == wmscreen::placed(shown_.id);
            if (!placed && stacking_[index_].isEmpty())
                stacking_[index_] = QStringLiteral("the program has it elsewhere than on screen");
            if (!stacking_[index_].isEmpty() && !clock_.hasExpired(stackLimitMs))
                return;
            // Answered even when it is not on top: the learner would try.
            if (row().close) {
                row().close(shown_);
                enter(Stage::Closing);
            } else {
                enter(Stage::Settling);
            }
            return;
        }
        case Stage::Closing:
            if (!wmscreen::stacking().contains(shown_.id))
                enter(Stage::Settling);
            else if (clock_.hasExpired(closeLimitMs))
                fail(QStringLiteral("not closed by the learner's input") + widgetState());
            return;
        case Stage::Settling:
            settle();
            return;
        case Stage::Ending:
            // The rows' actions have all come back: no modal loop of theirs runs.
            if (running_ == 0)
                finished_ = true;
            else if (clock_.hasExpired(closeLimitMs))
                fail(QStringLiteral("an action's modal loop is still running after the last row"));
            return;
        case Stage::Unwinding:
            // An action goes on after its row failed and may open more modal
            // windows: each is answered until every action has come back.
            unwind();
            if (running_ == 0 || clock_.hasExpired(rowLimitMs))
                finished_ = true;
            return;
        }
    }

    // The row is over once its own action has come back (unless its modal
    // loop goes on through later rows) and what the answer leads to holds.
    void settle()
    {
        QString why;
        if (row().open && !row().actionOutlivesRow && !returned_.contains(index_))
            why = QStringLiteral("the learner's action has not come back");
        else if (row().after)
            why = row().after();
        if (why.isEmpty()) {
            if (index_ + 1 < rows_.size())
                begin(index_ + 1);
            else
                enter(Stage::Ending);
        } else if (clock_.hasExpired(closeLimitMs)) {
            fail(why);
        }
    }

    void enter(Stage stage)
    {
        stage_ = stage;
        clock_.restart();
    }

    QString widgetState() const
    {
        if (!shown_.widget)
            return {};
        return QStringLiteral(" (visible %1 at %2,%3 %4x%5)")
            .arg(shown_.widget->isVisible())
            .arg(shown_.widget->x())
            .arg(shown_.widget->y())
            .arg(shown_.widget->width())
            .arg(shown_.widget->height());
    }

    void fail(const QString &why)
    {
        failures_ << QStringLiteral("%1: %2").arg(QString::fromUtf8(row().name), why);
        std::fprintf(stderr, "window case failed: %s: %s\n", row().name, qPrintable(why));
        for (qsizetype later = index_ + 1; later < rows_.size(); ++later)
            failures_ << QStringLiteral("%1: not walked").arg(QString::fromUtf8(rows_.at(later)->name));
        enter(Stage::Unwinding);
    }

    // Answers every modal window of ours above the practice window, from the
    // top, so that the loops they run end and the walk can return. The bar
    // ends its Dobrelo when it closes.
    static void unwind()
    {
        for (int left = 10; left > 0; --left) {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog == practiceWindow())
                return;
            dialog->reject();
        }
    }

    void report() const
    {
        EXPECT_TRUE(finished_) << "the walk of " << rows_.first()->name << " … did not end";
        for (qsizetype i = 0; i < rows_.size(); ++i)
            EXPECT_EQ(stacking_.at(i), QString()) << rows_.at(i)->name;
        EXPECT_EQ(failures_, QStringList());
    }

    const QList<const Case *> rows_;
    QList<QString> stacking_;
    QStringList failures_;
    QSet<qsizetype> returned_;
    QObject actions_; // posted actions not yet run are dropped with the walk
    QElapsedTimer clock_;
    qsizetype index_ = 0;
    Stage stage_ = Stage::Arming;
    Shown shown_;
    int running_ = 0;
    bool finished_ = false;
    bool busy_ = false;
};

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
}

void answerFirstSingleChoice()
{
    TtrainMainForm *window = practiceWindow();
    const QString script = QStringLiteral("document.querySelector('input[type=radio]').click();");
    EXPECT_TRUE(window->WebBrowser1->execScript(script));
    EXPECT_TRUE(window->pyBtn->isEnabled());
}

// A real click on a tool button of the first question in the page, where the
// learner sees it: the page then reports its command by itself.
void clickPageTool(const QString &caption)
{
    WebBrowser *page = practiceWindow()->WebBrowser1;
    const QString script = QStringLiteral(
        "var tool = Array.from(document.querySelectorAll('button.tool')).find(b => b.textContent === %1);"
        "tool.scrollIntoView({block: 'center'});"
        "var box = tool.getBoundingClientRect();"
        "window.toolCentre = [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];")
                               .arg(JsonText::quote(caption));
    ASSERT_TRUE(page->execScript(script)) << qPrintable(page->lastScriptError());
    const QVariantList centre = page->pageVariable(QStringLiteral("toolCentre")).toList();
    ASSERT_EQ(centre.size(), 2);
    EXPECT_TRUE(wmscreen::click(page->mapToGlobal(QPoint(centre.at(0).toInt(), centre.at(1).toInt()))));
}

void gradeWithOneAnswer()
{
    answerFirstSingleChoice();
    click(practiceWindow()->pyBtn);
}

void closeResults(const Shown &s)
{
    clickButton(s, [](QWidget *w) { return static_cast<TtrainResultForm *>(w)->closeBtn; });
}

const QString examOperation = QStringLiteral("kjdsh-303-016");  // a voucher, in the 会计电算化 paper
const QString loginOperation = QStringLiteral("kjdsh-303-041"); // a new account set, after Dobrelo's login

// The learner steps to an operation question on the answer card and starts
// it: the operation bar's modal run, which starts Dobrelo.
void startOperationQuestion(const QString &QCID)
{
    TtrainMainForm *window = practiceWindow();
    for (const TBtnRC &card : window->cardButtons)
        if (card.QCID == QCID && card.Btn) {
            EXPECT_TRUE(card.Btn->isVisible()) << qPrintable(QCID);
            click(card.Btn);
        }
    ASSERT_EQ(window->currentQuestion.QCID, QCID);
    click(window->ksdtbtn);
}

// Every Dobrelo the operation bar started during the test.
QList<qint64> &dobrelos()
{
    static QList<qint64> processes;
    return processes;
}

qint64 barsDobrelo()
{
    const qint64 process = operationForm ? operationForm->dobreloProcess : 0;
    if (process && !dobrelos().contains(process))
        dobrelos().append(process);
    return process;
}

const QString dobreloMain = QStringLiteral("会计信息系统");

// A window of the Dobrelo the bar started, by its title.
Shown dobreloWindow(const QString &title)
{
    const qint64 process = barsDobrelo();
    return {process ? wmscreen::findWindow(title, process) : 0, nullptr};
}

QString dobreloEnded()
{
    for (qint64 process : dobrelos())
        if (testenv::processRuns(process))
            return QStringLiteral("Dobrelo (process %1) still runs").arg(process);
    return {};
}

void press(const QStringList &keys)
{
    EXPECT_TRUE(wmscreen::keys(keys));
}

// The first menu of Dobrelo's main window (系统), clicked on its menu bar.
void openDobreloMenu()
{
    const WindowId main = dobreloWindow(dobreloMain).id;
    ASSERT_NE(main, 0u) << "no Dobrelo main window";
    EXPECT_TRUE(wmscreen::click(wmscreen::placed(main) + QPoint(20, 10)));
}

// Its first entry (新建帐套), clicked once the menu is open.
bool clickFirstMenuEntry()
{
    const QRect menu = wmscreen::openMenu(barsDobrelo());
    if (menu.isEmpty())
        return false;
    EXPECT_TRUE(wmscreen::click(menu.topLeft() + QPoint(menu.width() / 2, 12)));
    return true;
}

// The exam's clock set one second before its end once Dobrelo's window is up:
// the exam's own timer then ends the exam while the bar is open.
bool endExamWhileDobreloWorks()
{
    const WindowId main = dobreloWindow(dobreloMain).id;
    if (!main || !wmscreen::stacking().contains(main))
        return false;
    practiceWindow()->elapsedSeconds = practiceWindow()->examSeconds - 1;
    return true;
}

QString examBackAndDobreloEnded()
{
    if (!practiceWindow()->isVisible())
        return QStringLiteral("the exam window is not back after its results");
    return dobreloEnded();
}

QString practiceWindowBack()
{
    if (!practiceWindow()->isVisible())
        return QStringLiteral("the practice window is not back");
    return wmscreen::notOnTopAndFocused(wmscreen::windowOf(practiceWindow()));
}

const QList<Case> &cases()
{
    static const QList<Case> table = {
        {Place::MainWindow, "考试时间设置 from the home page",
         [] { click(MainForm->indexFrame->setBtn); },
         [] { return shownForm<TexamAlarmForm>(); },
         [](const Shown &s) { clickButton(s, [](QWidget *w) { return static_cast<TexamAlarmForm *>(w)->qxBtn; }); }},
        {Place::MainWindow, "数据备份 file dialog",
         [] { MainForm->N1->trigger(); },
         [] { return shownForm<QFileDialog>(); },
         [](const Shown &s) {
             clickButton(s, [](QWidget *w) {
                 return w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
             });
         }},
        {Place::MainWindow, "设置成功 on the settings page",
         [] {
             e2e::openFromHome(MainForm->indexFrame->rjszBtn);
             click(MainForm->rjszFrame->bcszBtn);
         },
         [] { return shownForm<QMessageBox>(); },
         [](const Shown &s) { clickButton(s, [](QWidget *w) { return boxButton(w, QStringLiteral("确定")); }); }},

        {Place::ChapterPractice, "答题结果 before grading: the message box",
         [] { click(practiceWindow()->btnDTJG); },
         [] { return shownForm<QMessageBox>(); },
         [](const Shown &s) { clickButton(s, [](QWidget *w) { return boxButton(w, QStringLiteral("确定")); }); }},
        {Place::ChapterPractice, "页面设置",
         [] { click(practiceWindow()->szBtn); },
         [] { return shownForm<TtrainYmszForm>(); },
         [](const Shown &s) { clickButton(s, [](QWidget *w) { return static_cast<TtrainYmszForm *>(w)->closeBtn; }); }},
        {Place::ChapterPractice, "笔记记录 from the page's 添加笔记",
         [] { clickPageTool(QStringLiteral("添加笔记")); },
         [] { return shownForm<TtrainKsbjForm>(); },
         [](const Shown &s) {
             // What the learner types goes into the note.
             if (auto *form = qobject_cast<TtrainKsbjForm *>(s.widget.data())) {
                 EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form->Memo1));
             }
             clickButton(s, [](QWidget *w) { return static_cast<TtrainKsbjForm *>(w)->qxBtn; });
         }},
        {Place::ChapterPractice, "错题反馈 from the page's 纠错",
         [] { clickPageTool(QStringLiteral("纠错")); },
         [] { return shownForm<TtrainCtfkForm>(); },
         [](const Shown &s) { clickButton(s, [](QWidget *w) { return static_cast<TtrainCtfkForm *>(w)->closeBtn; }); }},
        {Place::ChapterPractice, "交卷批阅 → 答题结果 in chapter practice",
         gradeWithOneAnswer, [] { return shownForm<TtrainResultForm>(); }, closeResults},

        {Place::MockExam, "交卷 → 答题结果 in a mock exam",
         gradeWithOneAnswer, [] { return shownForm<TtrainResultForm>(); }, closeResults},
        // The time-up hands in Dobrelo's work on the question (untouched, so
        // wrong) with the exam: the exam is graded and its results follow.
        {Place::MockExam, "交卷时间已到 while the operation bar is open",
         [] {
             click(practiceWindow()->pyBtn); // 重新答题: the exam and its clock start again
             startOperationQuestion(examOperation);
         },
         [] { return shownForm<QMessageBox>(); },
         [](const Shown &s) { clickButton(s, [](QWidget *w) { return boxButton(w, QStringLiteral("确定")); }); },
         endExamWhileDobreloWorks, {}, true},
        {Place::MockExam, "答题结果 after the time-up",
         nullptr, [] { return shownForm<TtrainResultForm>(); }, closeResults, {}, examBackAndDobreloEnded},

        // Dobrelo's windows may cover the bar, and each must be on top with the
        // focus when it opens. Keys reach only the window that has the focus.
        {Place::OperationPractice, "Dobrelo's 打开帐套 over the operation bar",
         [] { startOperationQuestion(loginOperation); },
         [] { return dobreloWindow(QStringLiteral("打开帐套")); },
         [](const Shown &) { press({QStringLiteral("Tab"), QStringLiteral("space")}); }, // 确定
         {}, {}, true},
        {Place::OperationPractice, "Dobrelo's 系统登录",
         nullptr,
         [] { return dobreloWindow(QStringLiteral("系统登录")); },
         [](const Shown &) {
             // The first operator, then 确定.
             press({QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                    QStringLiteral("space")});
         }},
        {Place::OperationPractice, "Dobrelo's main window after the login",
         nullptr, [] { return dobreloWindow(dobreloMain); }, nullptr},
        {Place::OperationPractice, "Dobrelo's 新建帐套 from its menu",
         openDobreloMenu,
         [] { return dobreloWindow(QStringLiteral("新建帐套")); },
         [](const Shown &) { press({QStringLiteral("Escape")}); },
         clickFirstMenuEntry},
        {Place::OperationPractice, "Dobrelo's main window closed by the learner",
         nullptr,
         [] { return dobreloWindow(dobreloMain); },
         [](const Shown &) { press({QStringLiteral("alt+F4")}); }, // the window manager's close
         {}, dobreloEnded},
        {Place::OperationPractice, "the operation bar over the practice window, Dobrelo closed",
         nullptr,
         [] { return shownForm<TOperationForm>(); },
         [](const Shown &s) { clickButton(s, [](QWidget *w) { return static_cast<TOperationForm *>(w)->ReturnBtn; }); },
         {}, practiceWindowBack},

    };
    return table;
}

void walkPlace(Place place)
{
    QList<const Case *> rows;
    for (const Case &c : cases())
        if (c.place == place)
            rows.append(&c);
    CaseWalk(rows).run();
}

bool waitForPage()
{
    TtrainMainForm *window = practiceWindow();
    return window && testenv::waitFor([window] { return window->isVisible() && window->pageLoaded; }, appearLimitMs);
}

int gradingPromptsShown()
{
    int prompts = 0;
    for (const dialogs::testing::Shown &shown : dialogs::testing::shown())
        prompts += shown.kind == QLatin1String("modal") && shown.text == QLatin1String("TpiyueMsgForm") ? 1 : 0;
    return prompts;
}

// A run left with answers not handed in asks on closing whether to grade
// them (answered with 1, grade); a handed-in run closes without asking.
void closePracticeWindow(bool answersLeft)
{
    TtrainMainForm *window = practiceWindow();
    if (!window || !window->isVisible())
        return;
    dialogs::testing::enable();
    const int promptsBefore = gradingPromptsShown();
    if (answersLeft)
        dialogs::testing::queueModal([](QDialog *) { return 1; });
    window->closeBtnClick();
    EXPECT_EQ(gradingPromptsShown() - promptsBefore, answersLeft ? 1 : 0);
    dialogs::testing::disable();
}

// launch opens the practice window modally; inside its loop, once its page
// has loaded, the place is walked and the window closed again.
void walkInPracticeWindow(Place place, const std::function<void()> &launch)
{
    QTimer::singleShot(0, [place] {
        if (waitForPage())
            walkPlace(place);
        // The chapter practice and the mock exam are handed in by their walk;
        // the operation practice's ends with its question done, not handed in.
        closePracticeWindow(place == Place::OperationPractice);
    });
    launch();
}

void clickTreeItem(QTreeWidget *tree, const QString &text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << qPrintable(text);
    QTreeWidgetItem *item = found.first();
    if (item->parent())
        item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void chapterPractice(Place place, const QString &subject, const QString &chapterTitle)
{
    walkInPracticeWindow(place, [&] {
        QTest::mouseClick(MainForm->kstkBtn, Qt::LeftButton, {}, QPoint(45, 45));
        TkstkFrame *page = MainForm->kstkFrame;
        clickTreeItem(page->TreeView1, subject);
        int row = 0;
        while (row < page->dsDsrc->rowCount() && page->dsDsrc->text(row, QStringLiteral("标题")) != chapterTitle)
            ++row;
        ASSERT_LT(row, page->dsDsrc->rowCount()) << qPrintable(chapterTitle);
        const QModelIndex chapter = page->dsDsrc->index(row, 1);
        QTest::mouseClick(page->DBGridEh1->viewport(), Qt::LeftButton, {}, page->DBGridEh1->visualRect(chapter).center());
        click(page->praBtn);
    });
}

// The mock exam room's paper of 会计电算化, which holds operation questions.
void mockExam()
{
    walkInPracticeWindow(Place::MockExam, [] {
        QTest::mouseClick(MainForm->mnkcBtn, Qt::LeftButton, {}, QPoint(45, 45));
        TmnkcFrame *room = MainForm->mnkcFrame;
        clickTreeItem(room->TreeView1, QStringLiteral("会计电算化"));
        ASSERT_GT(room->dsDsrc->rowCount(), 0);
        const QModelIndex paper = room->dsDsrc->index(0, 1);
        QTest::mouseClick(room->DBGridEh1->viewport(), Qt::LeftButton, {}, room->DBGridEh1->visualRect(paper).center());
        click(room->praBtn);
    });
}

// Every Dobrelo ends with its question; one left running is ended here.
void expectNoDobreloLeft()
{
    for (qint64 process : dobrelos()) {
        if (testenv::waitFor([process] { return !testenv::processRuns(process); }, closeLimitMs))
            continue;
        ::kill(pid_t(process), SIGKILL);
        ADD_FAILURE() << "Dobrelo (process " << process << ") was left running";
    }
}

TEST(WindowsUnderAWindowManager, EveryWindowToAnswerIsOnTopFocusedAndClosedByAClick)
{
    ASSERT_TRUE(e2e::prepareProgramCopy(QStringLiteral("windows")));
    // Real boxes and forms: the learner answers them on the screen.
    dialogs::testing::disable();
    e2e::runProgram([] {
        walkPlace(Place::MainWindow);
        chapterPractice(Place::ChapterPractice, QStringLiteral("财经法规章节练习"), QStringLiteral("第二章 结算法律制度"));
        mockExam();
        chapterPractice(Place::OperationPractice, QStringLiteral("会计电算化章节练习"),
                        QStringLiteral("第三章 会计软件的应用"));
        expectNoDobreloLeft();
        if (MainForm)
            MainForm->closeBtnClick();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    e2e::forgetProgramCopy();
}

} // namespace
