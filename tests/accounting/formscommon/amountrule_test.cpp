// Amounts as the learner types or pastes them into a grid cell, and the one
// commit before every button: a value is read as the learner means it or
// refused aloud with the editor still open, never dropped or read as zero,
// and a refused value stops the button.
#include "clientdataset.h"
#include "datasetgriddelegate.h"
#include "datasettablemodel.h"
#include "dialogs.h"
#include "fieldvalue.h"
#include "../support/learner.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A dialog with a grid over a dataset of empty rows: a narrow text column
// first, then an amount (Amount) and a count (Count), and a push button and
// a tool button that count their presses.
struct AmountForm {
    QDialog window;
    ClientDataSet rows{QStringLiteral("AmountCDS")};
    DataSetTableModel model{&rows};
    QTableView *grid = new QTableView(&window);
    QPushButton *ok = new QPushButton(QStringLiteral("确定"), &window);
    QToolButton *recalc = new QToolButton(&window);
    int okPresses = 0;
    int recalcPresses = 0;

    explicit AmountForm(int rowCount = 1)
    {
        dialogs::testing::enable();
        dialogs::testing::clear();
        rows.setFieldDefs({FieldDef::text(QStringLiteral("Name"), 200),
                           FieldDef::of(QStringLiteral("Amount"), FieldType::Float),
                           FieldDef::of(QStringLiteral("Count"), FieldType::Float)});
        rows.createDataSet();
        for (int row = 0; row < rowCount; ++row)
            rows.appendRecord({QVariant(), QVariant(), QVariant()});
        grid->setModel(&model);
        grid->setItemDelegate(new DataSetGridDelegate(grid, {QStringLiteral("Amount")}));
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        grid->horizontalHeader()->setDefaultSectionSize(120);
        grid->setColumnWidth(0, 60);
        recalc->setText(QStringLiteral("从新计算"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(recalc);
        layout->addWidget(grid);
        layout->addWidget(ok);
        window.resize(600, 400);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okPresses; });
        QObject::connect(recalc, &QToolButton::clicked, [this] { ++recalcPresses; });
        learner::activate(&window);
    }

    ~AmountForm()
    {
        delete grid;
        dialogs::testing::clear();
    }

    QModelIndex cell(int row, int column) const { return model.index(row, column); }
    QWidget *editorOf(int row, int column) const { return grid->indexWidget(cell(row, column)); }
    QVariant stored(int row, int column) const { return rows.valueAt(row, column); }

    // The cell chosen with the keys and its editor opened by the first key
    // typed, or by F2 and the text pasted with Ctrl+V.
    void enterInto(int row, int column, const QString &text, bool paste)
    {
        grid->setFocus();
        grid->setCurrentIndex(cell(row, column));
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            learner::press(Qt::Key_F2);
            learner::press(Qt::Key_V, Qt::ControlModifier);
        } else {
            learner::type(text);
        }
        ASSERT_NE(editorOf(row, column), nullptr) << "no editor open";
    }

    // The one message shown once the refusal comes, empty when none came.
    static QString refusal()
    {
        learner::waitUntil([] { return !dialogs::testing::messages().isEmpty(); }, 5000);
        const QStringList shown = dialogs::testing::messages();
        EXPECT_LE(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
        return shown.isEmpty() ? QString() : shown.first();
    }
};

struct AmountCase {
    const char *entered;
    bool paste;
    std::optional<double> value; // nothing: refused
    const char *reason;          // part of the refusal's message
};

void PrintTo(const AmountCase &c, std::ostream *out)
{
    *out << c.entered << (c.paste ? " pasted" : " typed");
}

// One reading for every amount: separators, a sign, the full-width forms an
// input method types; at most the cents, at most thirteen places of the yuan
// (fifteen digits in all, what is stored exactly).
const AmountCase kAmountCases[] = {
    {"13,000.00", false, 13000.0, ""},
    {"13,000.00", true, 13000.0, ""},
    {"3500", false, 3500.0, ""},
    {"１２，０００．５０", false, 12000.5, ""},
    {"１２，０００．５０", true, 12000.5, ""},
    {"-1,234.5", false, -1234.5, ""},
    {"－８８", true, -88.0, ""},
    {" 0.07 ", true, 0.07, ""},
    {"9,999,999,999,999.99", true, 9999999999999.99, ""},
    {"9999999999999.99", false, 9999999999999.99, ""},
    {"99,999,999,999,999.99", true, std::nullopt, "超出范围"},
    {"12345678901234.56", false, std::nullopt, "超出范围"},
    {"1,2,3", false, std::nullopt, "千位分隔符"},
    {"13,00.00", true, std::nullopt, "千位分隔符"},
    {"abc", false, std::nullopt, "只能输入数字"},
    {"abc", true, std::nullopt, "只能输入数字"},
    {"12.345", false, std::nullopt, "两位小数"},
    {"1.2.3", false, std::nullopt, "只能输入数字"},
    {"-", false, std::nullopt, "没有数字"},
};

class AmountRule : public ::testing::TestWithParam<AmountCase>
{
};

// Typed or pasted and confirmed with Enter: the value read is stored, or the
// editor stays open with what was entered and the reason is shown.
TEST_P(AmountRule, EnteredAmountIsReadOrRefusedAloud)
{
    const AmountCase &c = GetParam();
    AmountForm form;
    const QString entered = u8(c.entered);
    if (!c.value)
        dialogs::testing::queueAnswer(dialogs::IDOK); // the refusal
    form.enterInto(0, 1, entered, c.paste);
    learner::enter();
    if (c.value) {
        EXPECT_EQ(form.editorOf(0, 1), nullptr) << "the editor stays open";
        EXPECT_EQ(form.stored(0, 1).toDouble(), *c.value);
        EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().first().toStdString();
        return;
    }
    const QString refusal = AmountForm::refusal();
    EXPECT_TRUE(refusal.contains(u8(c.reason))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(entered.trimmed())) << "the message names what was entered";
    auto *editor = qobject_cast<QLineEdit *>(form.editorOf(0, 1));
    ASSERT_NE(editor, nullptr) << "the refused value's editor was closed";
    EXPECT_EQ(editor->text(), entered) << "the editor lost what was entered";
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_TRUE(form.stored(0, 1).isNull());
}

INSTANTIATE_TEST_SUITE_P(TypedAndPasted, AmountRule, ::testing::ValuesIn(kAmountCases));

// With no editor open, Ctrl+V puts the clipboard's text into the current
// cell by the same rule and Delete empties it; a paste the rule refuses
// stays in the cell's editor with the reason, as typed text does, and a
// block of several cells is refused aloud.
TEST(AmountRuleGridKeys, CtrlVAndDeleteActOnACellWithNoEditorOpen)
{
    AmountForm form;
    form.grid->setFocus();
    form.grid->setCurrentIndex(form.cell(0, 1));
    QGuiApplication::clipboard()->setText(QStringLiteral("3,500.00\n"));
    learner::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.stored(0, 1).toDouble(), 3500.0);
    EXPECT_EQ(form.editorOf(0, 1), nullptr);
    learner::press(Qt::Key_Delete);
    EXPECT_TRUE(form.stored(0, 1).isNull());

    form.grid->setCurrentIndex(form.cell(0, 0));
    QGuiApplication::clipboard()->setText(u8(" 差旅费 "));
    learner::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.stored(0, 0).toString(), u8("差旅费")) << "blanks at the ends are stored";
    learner::press(Qt::Key_Delete);
    EXPECT_TRUE(form.stored(0, 0).toString().isEmpty());
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().first().toStdString();

    form.grid->setCurrentIndex(form.cell(0, 1));
    QGuiApplication::clipboard()->setText(QStringLiteral("100\t200"));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    learner::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(AmountForm::refusal().startsWith(u8("剪贴板中是多个单元格")));
    EXPECT_EQ(form.editorOf(0, 1), nullptr);
    dialogs::testing::clear();

    QGuiApplication::clipboard()->setText(QStringLiteral("12,00"));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    learner::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(AmountForm::refusal().contains(u8("千位分隔符")));
    auto *editor = qobject_cast<QLineEdit *>(form.editorOf(0, 1));
    ASSERT_NE(editor, nullptr) << "the refused paste was dropped";
    EXPECT_EQ(editor->text(), QStringLiteral("12,00"));
    EXPECT_TRUE(form.stored(0, 1).isNull());
}

// The largest amount is stored exactly: its field's own text, which the
// answer scripts read, is the amount as typed.
TEST(AmountRuleLimits, LargestAmountRoundTripsExactly)
{
    AmountForm form;
    form.enterInto(0, 1, QStringLiteral("9,999,999,999,999.99"), false);
    learner::enter();
    const FieldDef amount = FieldDef::of(QStringLiteral("Amount"), FieldType::Float);
    EXPECT_EQ(fieldvalue::toText(amount, form.stored(0, 1)).toStdString(), "9999999999999.99");
    EXPECT_EQ(form.model.data(form.cell(0, 1), Qt::EditRole).toString().toStdString(), "9999999999999.99");
}

// A refused value when a button is clicked: the button does not act and is
// not left down, the editor stays open with the value and the focus, and the
// reason is shown once; corrected, the next click acts on it. For the amount
// ("-") and for a count ("abc"), with a push button and a tool button.
TEST(CommitBeforeAction, RefusedValueStopsTheClickedButton)
{
    const struct {
        int column;
        const char *refused;
        const char *corrected;
        double value;
    } cases[] = {{1, "-", "1,500", 1500.0}, {2, "abc", "12", 12.0}};
    for (const auto &c : cases) {
        for (bool toolButton : {false, true}) {
            SCOPED_TRACE(std::string(c.refused) + (toolButton ? " tool button" : " push button"));
            AmountForm form;
            QAbstractButton *button = toolButton ? static_cast<QAbstractButton *>(form.recalc) : form.ok;
            const int &presses = toolButton ? form.recalcPresses : form.okPresses;
            form.enterInto(0, c.column, QString::fromLatin1(c.refused), false);
            dialogs::testing::queueAnswer(dialogs::IDOK);
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            EXPECT_FALSE(AmountForm::refusal().isEmpty());
            EXPECT_EQ(presses, 0) << "the button acted on a refused value";
            EXPECT_FALSE(button->isDown()) << "the button stays down";
            auto *editor = qobject_cast<QLineEdit *>(form.editorOf(0, c.column));
            ASSERT_NE(editor, nullptr) << "the editor was closed";
            EXPECT_EQ(editor->text().toStdString(), c.refused);
            EXPECT_TRUE(editor->hasFocus());
            EXPECT_TRUE(form.stored(0, c.column).isNull());

            learner::press(Qt::Key_A, Qt::ControlModifier);
            learner::type(QString::fromLatin1(c.corrected));
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            EXPECT_EQ(presses, 1);
            EXPECT_EQ(form.stored(0, c.column).toDouble(), c.value);
            EXPECT_EQ(dialogs::testing::messages().size(), 1);
        }
    }
}

// Clicking another cell, Tab or a shortcut with a refused value: the value
// stays in its open editor, the reason is shown.
TEST(CommitBeforeAction, RefusedValueIsNotLeftByAClickOrTab)
{
    for (bool byTab : {false, true}) {
        SCOPED_TRACE(byTab ? "Tab" : "click on another cell");
        AmountForm form(2);
        form.enterInto(0, 1, QStringLiteral("1,2,3"), false);
        dialogs::testing::queueAnswer(dialogs::IDOK);
        if (byTab)
            learner::tab();
        else
            QTest::mouseClick(form.grid->viewport(), Qt::LeftButton, {},
                              form.grid->visualRect(form.cell(1, 1)).center());
        EXPECT_TRUE(AmountForm::refusal().contains(u8("千位分隔符")));
        auto *editor = qobject_cast<QLineEdit *>(form.editorOf(0, 1));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("1,2,3"));
        EXPECT_EQ(form.grid->currentIndex(), form.cell(0, 1));
        learner::escape();
        EXPECT_EQ(form.editorOf(0, 1), nullptr) << "Escape still gives the value up";
        EXPECT_TRUE(form.stored(0, 1).isNull());
    }
}

// An editor that grew wider than its cell with a long text is committed
// before a tool button acts, which takes no focus from it.
TEST(CommitBeforeAction, LongTextInAWideEditorIsCommitted)
{
    AmountForm form;
    const QString text = QStringLiteral("a long remark that runs far past the narrow cell it was typed in");
    form.enterInto(0, 0, text, false);
    QWidget *editor = form.editorOf(0, 0);
    ASSERT_NE(editor, nullptr);
    ASSERT_GT(editor->width(), form.grid->columnWidth(0) * 2) << "the editor did not grow past its cell";
    QTest::mouseClick(form.recalc, Qt::LeftButton, {}, form.recalc->rect().center());
    EXPECT_EQ(form.recalcPresses, 1);
    EXPECT_EQ(form.stored(0, 0).toString(), text);
    EXPECT_EQ(form.editorOf(0, 0), nullptr);
}

} // namespace
