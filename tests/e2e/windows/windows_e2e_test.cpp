// Every window a learner must answer, on a screen with a real window manager
// (openbox): the real practice program from a copy of the built program folder.
// For each window of the table, the window manager's own stacking list must put
// it on top and give it the focus, and a real click on its button must close it.
#include "../support/e2esupport.h"

#include "examalarm.h"
#include "indexframe.h"
#include "jsontext.h"
#include "kstkframe.h"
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
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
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
enum class Place { MainWindow, ChapterPractice };

// The window a case waits for: its X window and its widget.
struct Shown
{
    WindowId id = 0;
    QPointer<QWidget> widget;
};

struct Case
{
    Place place;
    const char *name;
    std::function<void()> open;                   // the learner's action; may run a modal loop
    std::function<Shown()> find;                  // id 0 until the window is there
    std::function<void(const Shown &)> close;     // the real click that closes it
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

// Walks one case without nested waits of its own: opening a window may run a
// modal loop, and grading waits in loops of the page's, so the checks advance
// on a timer inside whichever loop is running.
class CaseWalk
{
public:
    explicit CaseWalk(const Case &c) : c_(c) {}

    void run()
    {
        QTimer ticker;
        ticker.setInterval(20);
        QObject::connect(&ticker, &QTimer::timeout, [this] { step(); });
        clock_.start();
        ticker.start();
        if (c_.open)
            c_.open();
        testenv::waitFor([this] { return finished_; }, appearLimitMs + stackLimitMs + closeLimitMs + 5000);
        ticker.stop();
        report();
    }

private:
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
        if (!shown_.id) {
            const Shown found = c_.find();
            if (found.id && wmscreen::stacking().contains(found.id)) {
                shown_ = found;
                clock_.restart();
            } else if (clock_.hasExpired(appearLimitMs)) {
                failure_ = QStringLiteral("never shown");
                finished_ = true;
            }
            return;
        }
        if (!clicked_) {
            stacking_ = wmscreen::notOnTopAndFocused(shown_.id);
            // The click is aimed where the program has the window, which must
            // be where the window manager put it.
            const bool placed = shown_.widget && shown_.widget->mapToGlobal(QPoint()) == wmscreen::placed(shown_.id);
            if (!placed && stacking_.isEmpty())
                stacking_ = QStringLiteral("the program has it elsewhere than on screen");
            if (!stacking_.isEmpty() && !clock_.hasExpired(stackLimitMs))
                return;
            // Clicked even when it is not on top: the learner would try.
            c_.close(shown_);
            clicked_ = true;
            clock_.restart();
            return;
        }
        if (!wmscreen::stacking().contains(shown_.id)) {
            finished_ = true;
        } else if (clock_.hasExpired(closeLimitMs)) {
            failure_ = QStringLiteral("not closed by the learner's click");
            if (shown_.widget)
                failure_ += QStringLiteral(" (visible %1 at %2,%3 %4x%5)")
                                .arg(shown_.widget->isVisible())
                                .arg(shown_.widget->x())
                                .arg(shown_.widget->y())
                                .arg(shown_.widget->width())
                                .arg(shown_.widget->height());
            // A modal window left open would hold the rest of the road.
            if (auto *dialog = qobject_cast<QDialog *>(shown_.widget.data()))
                dialog->reject();
            finished_ = true;
        }
    }

    void report() const
    {
        EXPECT_TRUE(finished_) << c_.name << ": the walk did not end (window " << shown_.id << ", clicked "
                               << clicked_ << ", busy " << busy_ << ")";
        EXPECT_EQ(stacking_, QString()) << c_.name;
        EXPECT_EQ(failure_, QString()) << c_.name;
    }

    const Case &c_;
    QElapsedTimer clock_;
    Shown shown_;
    QString stacking_;
    QString failure_;
    bool clicked_ = false;
    bool finished_ = false;
    bool busy_ = false;
};

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
}

TtrainMainForm *practiceWindow()
{
    return trainMainForm;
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
         [](const Shown &s) { clickButton(s, [](QWidget *w) { return static_cast<TtrainKsbjForm *>(w)->qxBtn; }); }},
        {Place::ChapterPractice, "错题反馈 from the page's 纠错",
         [] { clickPageTool(QStringLiteral("纠错")); },
         [] { return shownForm<TtrainCtfkForm>(); },
         [](const Shown &s) { clickButton(s, [](QWidget *w) { return static_cast<TtrainCtfkForm *>(w)->closeBtn; }); }},
        {Place::ChapterPractice, "交卷批阅 → 答题结果 in chapter practice",
         [] {
             answerFirstSingleChoice();
             click(practiceWindow()->pyBtn);
         },
         [] { return shownForm<TtrainResultForm>(); },
         [](const Shown &s) { clickButton(s, [](QWidget *w) { return static_cast<TtrainResultForm *>(w)->closeBtn; }); }},

    };
    return table;
}

void walkPlace(Place place)
{
    for (const Case &c : cases())
        if (c.place == place) {
            SCOPED_TRACE(c.name);
            std::fprintf(stderr, "window case: %s\n", c.name);
            CaseWalk(c).run();
        }
}

bool waitForPage()
{
    TtrainMainForm *window = practiceWindow();
    return window && testenv::waitFor([window] { return window->isVisible() && window->pageLoaded; }, appearLimitMs);
}

void closePracticeWindow()
{
    TtrainMainForm *window = practiceWindow();
    if (!window || !window->isVisible())
        return;
    dialogs::testing::enable();
    dialogs::testing::queueModal([](QDialog *) { return 1; });
    window->closeBtnClick();
    dialogs::testing::disable();
}

void chapterPractice()
{
    QTimer::singleShot(0, [] {
        if (waitForPage())
            walkPlace(Place::ChapterPractice);
        closePracticeWindow();
    });
    QTest::mouseClick(MainForm->kstkBtn, Qt::LeftButton, {}, QPoint(45, 45));
    TkstkFrame *page = MainForm->kstkFrame;
    const auto found = page->TreeView1->findItems(QStringLiteral("财经法规章节练习"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    QTreeWidgetItem *subject = found.first();
    if (subject->parent())
        subject->parent()->setExpanded(true);
    page->TreeView1->scrollToItem(subject);
    QTest::mouseClick(page->TreeView1->viewport(), Qt::LeftButton, {}, page->TreeView1->visualItemRect(subject).center());
    ASSERT_GT(page->dsDsrc->rowCount(), 1);
    const QModelIndex chapter = page->dsDsrc->index(1, 1);
    QTest::mouseClick(page->DBGridEh1->viewport(), Qt::LeftButton, {}, page->DBGridEh1->visualRect(chapter).center());
    click(page->praBtn);
}

TEST(WindowsUnderAWindowManager, EveryWindowToAnswerIsOnTopFocusedAndClosedByAClick)
{
    ASSERT_TRUE(e2e::prepareProgramCopy(QStringLiteral("windows")));
    // Real boxes and forms: the learner answers them on the screen.
    dialogs::testing::disable();
    e2e::runProgram([] {
        walkPlace(Place::MainWindow);
        chapterPractice();
        if (MainForm)
            MainForm->closeBtnClick();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    e2e::forgetProgramCopy();
}

} // namespace
