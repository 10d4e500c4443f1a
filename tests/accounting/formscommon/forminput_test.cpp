// The keyboard and mouse rules every Dobrelo window shares, driven with real
// key and mouse events: dates typed as they are written, cell editors
// committed before a button or menu entry acts, Enter and Escape in dialogs.
#include "clientdataset.h"
#include "dialogs.h"
#include "editorcommit.h"
#include "formcontrols.h"
#include "toneamountledgergrid.h"
#include "../support/learner.h"

#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// A line edit, then a date box showing 2014-10-31, in a shown window with a
// tool button that reads the date.
struct DateForm {
    QDialog window;
    QLineEdit *before = new QLineEdit(&window);
    QDateEdit *date = formcontrols::datePicker(QDate(2014, 10, 31), &window);
    QLineEdit *after = new QLineEdit(&window);
    QToolButton *store = new QToolButton(&window);
    QDate stored;

    DateForm()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(date);
        layout->addWidget(after);
        store->setText(QStringLiteral("保存"));
        layout->addWidget(store);
        QObject::connect(store, &QToolButton::clicked, [this] { stored = date->date(); });
        learner::activate(&window);
    }
};

struct TypedDate {
    const char *typed;
    QDate expected;
};

void PrintTo(const TypedDate &date, std::ostream *out)
{
    *out << date.typed;
}

class DateBoxTyping : public ::testing::TestWithParam<TypedDate>
{
};

// Tabbed into, typed, and left with Tab.
TEST_P(DateBoxTyping, TabbedIntoGivesTheTypedDate)
{
    DateForm form;
    form.before->setFocus();
    learner::tab();
    ASSERT_EQ(QApplication::focusWidget(), form.date);
    learner::type(QString::fromUtf8(GetParam().typed));
    learner::tab();
    EXPECT_EQ(QApplication::focusWidget(), form.after) << "Tab goes on to the next box";
    EXPECT_EQ(form.date->date(), GetParam().expected);
    EXPECT_EQ(form.date->text(), GetParam().expected.toString(QStringLiteral("yyyy-MM-dd")));
}

// Clicked once inside the year, typed, and confirmed with Enter.
TEST_P(DateBoxTyping, ClickedIntoTheYearGivesTheTypedDate)
{
    DateForm form;
    QLineEdit *line = form.date->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    // Between the "20" and the "14" of the year.
    const int yearMiddle = line->fontMetrics().horizontalAdvance(QStringLiteral("20"));
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->contentsRect().left() + 2 + yearMiddle, line->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), form.date);
    learner::type(QString::fromUtf8(GetParam().typed));
    learner::enter();
    EXPECT_TRUE(form.window.isVisible());
    EXPECT_EQ(form.date->date(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Written, DateBoxTyping,
    ::testing::Values(TypedDate{"2025-01-05", QDate(2025, 1, 5)}, TypedDate{"2014-12-20", QDate(2014, 12, 20)},
                      TypedDate{"2025-01-20", QDate(2025, 1, 20)}, TypedDate{"2025/1/5", QDate(2025, 1, 5)},
                      TypedDate{"2015.3.16", QDate(2015, 3, 16)}, TypedDate{"20150410", QDate(2015, 4, 10)},
                      TypedDate{"２０１５－０３－１６", QDate(2015, 3, 16)}));

// A text that is no date, and the ways a learner leaves a box.
struct RefusedDate {
    const char *typed;
    const char *leaveBy; // "Tab", "Enter", "click 保存", "click box", "menu"
};

void PrintTo(const RefusedDate &date, std::ostream *out)
{
    *out << date.typed << " left by " << date.leaveBy;
}

class DateBoxRefusal : public ::testing::TestWithParam<RefusedDate>
{
};

// The text stays as typed, the reason names it and the form it must take,
// the box keeps the focus, and nothing acts on the old date.
TEST_P(DateBoxRefusal, TextThatIsNoDateIsRefusedAloudAndKept)
{
    dialogs::testing::enable();
    dialogs::testing::clear();
    DateForm form;
    QMenu *menu = new QMenu(&form.window);
    QAction *storeEntry = menu->addAction(QStringLiteral("保存"), [&form] { form.stored = form.date->date(); });
    storeEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    form.window.addAction(storeEntry);
    form.before->setFocus();
    learner::tab();
    ASSERT_EQ(QApplication::focusWidget(), form.date);
    const QString typed = QString::fromUtf8(GetParam().typed);
    learner::type(typed);
    const std::string leaveBy = GetParam().leaveBy;
    dialogs::testing::queueAnswer(dialogs::IDOK); // the refusal
    if (leaveBy == "Tab")
        learner::tab();
    else if (leaveBy == "Enter")
        learner::enter();
    else if (leaveBy == "click 保存")
        learner::click(&form.window, QStringLiteral("保存"));
    else if (leaveBy == "menu")
        learner::press(Qt::Key_S, Qt::ControlModifier);
    else
        learner::clickInto(form.after, false);
    ASSERT_TRUE(learner::waitUntil([] { return !dialogs::testing::messages().isEmpty(); }, 5000))
        << "the refusal was not shown";
    learner::waitUntil([&form] { return QApplication::focusWidget() == form.date; }, 5000);
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("“%1”不是有效的日期，请按“2014-10-31”或“20141031”的格式输入日期。").arg(typed)});
    EXPECT_EQ(QApplication::focusWidget(), form.date);
    EXPECT_TRUE(form.window.isVisible());
    EXPECT_EQ(form.date->findChild<QLineEdit *>()->text(), typed) << "the typed text is kept";
    EXPECT_EQ(form.date->date(), QDate(2014, 10, 31));
    EXPECT_FALSE(form.stored.isValid()) << "the store acted on the date shown before";

    // Typed again as a date, it is taken.
    dialogs::testing::clear();
    learner::type(QStringLiteral("2015-03-16"));
    learner::click(&form.window, QStringLiteral("保存"));
    EXPECT_EQ(form.stored, QDate(2015, 3, 16));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
    dialogs::testing::disable();
}

INSTANTIATE_TEST_SUITE_P(
    NoDate, DateBoxRefusal,
    ::testing::Values(RefusedDate{"2025-13-01", "Tab"}, RefusedDate{"2025-02-30", "Enter"},
                      RefusedDate{"2014.10.311", "click 保存"}, RefusedDate{"2014-1O-31", "click box"},
                      RefusedDate{"2014年10月31日", "menu"}));

TEST(DateBox, EscapeGivesBackTheDateShownBefore)
{
    DateForm form;
    form.before->setFocus();
    learner::tab();
    learner::type(QStringLiteral("2025-13"));
    learner::escape();
    EXPECT_EQ(form.date->text(), QStringLiteral("2014-10-31"));
    EXPECT_EQ(form.date->date(), QDate(2014, 10, 31));
}

TEST(DateBox, ToolButtonReadsTheDateTypedWithoutEnter)
{
    DateForm form;
    form.before->setFocus();
    learner::tab();
    learner::type(QStringLiteral("2025-01-05"));
    learner::click(&form.window, QStringLiteral("保存"));
    EXPECT_EQ(form.stored, QDate(2025, 1, 5));
}

TEST(DateBox, ArrowKeysStillStepTheDate)
{
    DateForm form;
    form.before->setFocus();
    learner::tab();
    learner::press(Qt::Key_Up);
    EXPECT_EQ(form.date->date(), QDate(2015, 10, 31)); // the year is the first section
}

// A grid with one editable cell, a tool button and a push button that read
// the cell when they act, as a form's recalculation does.
struct GridForm {
    QMainWindow window;
    QTableWidget *grid = new QTableWidget(2, 1);
    QToolButton *recalc = new QToolButton;
    QPushButton *ok = new QPushButton(QStringLiteral("确定"));
    QString readByTool;
    QString readByButton;
    QString readByMenu;

    GridForm()
    {
        auto *central = new QWidget(&window);
        auto *layout = new QVBoxLayout(central);
        recalc->setText(QStringLiteral("从新计算"));
        layout->addWidget(recalc);
        layout->addWidget(grid);
        layout->addWidget(ok);
        window.setCentralWidget(central);
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("0")));
        grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("0")));
        QObject::connect(recalc, &QToolButton::clicked, [this] { readByTool = grid->item(0, 0)->text(); });
        QObject::connect(ok, &QPushButton::clicked, [this] { readByButton = grid->item(0, 0)->text(); });
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("工资"));
        QAction *sum = menu->addAction(QStringLiteral("汇总"), [this] { readByMenu = grid->item(0, 0)->text(); });
        sum->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
        learner::activate(&window);
    }

    // The editor is open on the first cell with "2" typed, nothing confirmed.
    void typeWithoutEnter()
    {
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        learner::type(QStringLiteral("2"));
        ASSERT_NE(grid->indexWidget(grid->model()->index(0, 0)), nullptr) << "no editor open";
    }
};

TEST(EditorCommit, ToolButtonActsOnTheValueTypedWithoutEnter)
{
    GridForm form;
    form.typeWithoutEnter();
    learner::click(&form.window, QStringLiteral("从新计算"));
    EXPECT_EQ(form.readByTool, QStringLiteral("2"));
    EXPECT_EQ(form.grid->indexWidget(form.grid->model()->index(0, 0)), nullptr) << "the editor stays open";
}

TEST(EditorCommit, MenuEntryAndShortcutActOnTheTypedValue)
{
    GridForm form;
    form.typeWithoutEnter();
    learner::clickMenu(&form.window, QStringLiteral("工资"), QStringLiteral("汇总"));
    EXPECT_EQ(form.readByMenu, QStringLiteral("2"));

    form.readByMenu.clear();
    learner::activate(&form.window);
    form.grid->setCurrentCell(0, 0);
    learner::type(QStringLiteral("5"));
    learner::press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(form.readByMenu, QStringLiteral("5"));
}

TEST(EditorCommit, PushButtonAndExplicitCommitTakeTheTypedValue)
{
    GridForm form;
    form.typeWithoutEnter();
    learner::click(&form.window, QStringLiteral("确定"));
    EXPECT_EQ(form.readByButton, QStringLiteral("2"));

    form.grid->setFocus();
    form.grid->setCurrentCell(1, 0);
    learner::type(QStringLiteral("9"));
    editorcommit::commitAllOpenEditors();
    EXPECT_EQ(form.grid->item(1, 0)->text(), QStringLiteral("9"));
}

// A data dialog built the way the forms were: 确认 the default button, and
// neither button pressed by Enter when it has the focus.
struct DataDialog {
    QDialog dialog;
    QLineEdit *code = new QLineEdit(&dialog);
    QLineEdit *name = new QLineEdit(&dialog);
    QPushButton *ok = new QPushButton(QStringLiteral("确认"), &dialog);
    QPushButton *cancel = new QPushButton(QStringLiteral("取消"), &dialog);

    DataDialog()
    {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(code);
        layout->addWidget(name);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        ok->setAutoDefault(false);
        cancel->setAutoDefault(false);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        dialog.setResult(-1);
        learner::activate(&dialog);
        code->setFocus();
    }
};

TEST(DialogKeys, EnterInATextBoxNeverAcceptsTheDialog)
{
    DataDialog form;
    learner::type(QStringLiteral("100001"));
    learner::enter();
    EXPECT_TRUE(form.dialog.isVisible());
    EXPECT_EQ(form.dialog.result(), -1);
}

TEST(DialogKeys, EnterAndSpaceOnAFocusedButtonPressIt)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        DataDialog form;
        learner::tab();
        learner::tab();
        ASSERT_EQ(QApplication::focusWidget(), form.ok);
        learner::press(key);
        EXPECT_FALSE(form.dialog.isVisible()) << key;
        EXPECT_EQ(form.dialog.result(), QDialog::Accepted) << key;
    }
    DataDialog form;
    form.cancel->setFocus();
    learner::enter();
    EXPECT_EQ(form.dialog.result(), QDialog::Rejected);
}

// A button that stays on screen when pressed counts its presses: Enter
// presses it once per key press, and a held Enter (the key repeating) once.
TEST(DialogKeys, EnterPressesAFocusedButtonOnceHeldOrNot)
{
    DataDialog form;
    int presses = 0;
    QObject::disconnect(form.ok, nullptr, &form.dialog, nullptr);
    QObject::connect(form.ok, &QPushButton::clicked, [&presses] { ++presses; });
    form.ok->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const int before = presses;
        learner::press(key);
        EXPECT_EQ(presses, before + 1) << key;
    }
    const int before = presses;
    for (bool repeated : {false, true, true, true}) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeated);
        QApplication::sendEvent(form.ok, &held);
    }
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(form.ok, &released);
    EXPECT_EQ(presses, before + 1) << "a held Enter pressed the button more than once";
    EXPECT_TRUE(form.dialog.isVisible());
    EXPECT_FALSE(form.ok->isDown());
}

// Tab in a list nobody types into goes on to the next control; the chosen
// row stays.
TEST(DialogKeys, TabLeavesAReadOnlyGrid)
{
    QDialog dialog;
    auto *grid = new QTableWidget(3, 3, &dialog);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *close = new QPushButton(QStringLiteral("关闭"), &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(close);
    learner::activate(&dialog);
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    learner::tab();
    EXPECT_EQ(QApplication::focusWidget(), close);
    EXPECT_EQ(grid->currentRow(), 1);
}

// A grid made read-only after it was first shown follows the same rule.
TEST(DialogKeys, TabLeavesAGridMadeReadOnlyLater)
{
    QDialog dialog;
    auto *grid = new QTableWidget(3, 3, &dialog);
    auto *close = new QPushButton(QStringLiteral("关闭"), &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(close);
    learner::activate(&dialog);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    learner::tab();
    EXPECT_EQ(QApplication::focusWidget(), close);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 0);
}

TEST(DialogKeys, EscapeCancelsTheDialog)
{
    DataDialog form;
    learner::type(QStringLiteral("100001"));
    learner::escape();
    EXPECT_FALSE(form.dialog.isVisible());
    EXPECT_EQ(form.dialog.result(), QDialog::Rejected);
}

// Text typed into a cell with blanks at its ends is committed without them,
// however the cell editor is committed: Enter, Tab, a push button, a menu
// entry or a shortcut (the last two move no focus).
TEST(TrimmedText, CellTextLosesItsEndBlanksHoweverItIsCommitted)
{
    const struct {
        const char *how;
        std::function<void(GridForm &)> commit;
        std::function<QString(GridForm &)> read;
    } cases[] = {
        {"Enter", [](GridForm &) { learner::enter(); }, [](GridForm &f) { return f.grid->item(0, 0)->text(); }},
        {"Tab", [](GridForm &) { learner::tab(); }, [](GridForm &f) { return f.grid->item(0, 0)->text(); }},
        {"push button", [](GridForm &f) { learner::click(&f.window, QStringLiteral("确定")); },
         [](GridForm &f) { return f.readByButton; }},
        {"menu entry", [](GridForm &f) { learner::clickMenu(&f.window, QStringLiteral("工资"), QStringLiteral("汇总")); },
         [](GridForm &f) { return f.readByMenu; }},
        {"shortcut", [](GridForm &) { learner::press(Qt::Key_R, Qt::ControlModifier); },
         [](GridForm &f) { return f.readByMenu; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        GridForm form;
        form.grid->setFocus();
        form.grid->setCurrentCell(0, 0);
        learner::type(QString::fromUtf8(" 提取 备用金\t "));
        c.commit(form);
        EXPECT_EQ(c.read(form).toStdString(), "提取 备用金");
        EXPECT_EQ(form.grid->item(0, 0)->text().toStdString(), "提取 备用金");
    }
}

// A code or name typed with blanks at its ends loses them when the box is
// left, by Tab or by a click on a button; a password keeps what was typed.
TEST(TrimmedText, TextBoxesLoseTheirEndBlanksWhenLeft)
{
    DataDialog form;
    QLineEdit password(&form.dialog);
    password.setEchoMode(QLineEdit::Password);
    form.dialog.layout()->addWidget(&password);
    QString nameWhenConfirmed;
    QObject::connect(form.ok, &QPushButton::clicked, [&] { nameWhenConfirmed = form.name->text(); });
    learner::type(QStringLiteral("  0101 "));
    learner::tab();
    EXPECT_EQ(form.code->text(), QStringLiteral("0101"));
    learner::type(QString::fromUtf8(" 张 敏 "));
    password.setFocus();
    learner::type(QStringLiteral(" 790813 "));
    learner::tab();
    EXPECT_EQ(password.text(), QStringLiteral(" 790813 "));
    form.name->setFocus();
    learner::press(Qt::Key_End);
    learner::type(QStringLiteral(" "));
    QTest::mouseClick(form.ok, Qt::LeftButton);
    EXPECT_EQ(nameWhenConfirmed.toStdString(), "张 敏");
}

// A ledger line's summary is stored in the FEXP field of the lines' dataset:
// its cell takes no more than that field holds in the system code page, so
// what the cell shows is what is stored. Each key beyond is refused.
TEST(LedgerGridText, SummaryCellHoldsTheWidthOfItsField)
{
    ClientDataSet lines(QStringLiteral("CreditCDS"));
    lines.setFieldDefs({FieldDef::text(QStringLiteral("FEXP"), 10), FieldDef::text(QStringLiteral("FACCTSUB"), 50)});
    TOneAmountLedgerGrid grid;
    grid.storesLinesIn(lines);
    learner::activate(&grid);
    const struct {
        QString typed;
        QString kept;
    } cases[] = {{QString::fromUtf8("提取备用金现金"), QString::fromUtf8("提取备用金")},
                 {QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("ABCDEFGHIJ")},
                 {QString::fromUtf8("付A款项"), QString::fromUtf8("付A款项")}};
    int row = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        grid.setCurrentCell(row, TOneAmountLedgerGrid::SummaryCol);
        for (const QChar character : c.typed)
            learner::type(QString(character));
        learner::enter();
        EXPECT_EQ(grid.cell(TOneAmountLedgerGrid::SummaryCol, row).toStdString(), c.kept.toStdString());
        ++row;
    }
}

} // namespace
