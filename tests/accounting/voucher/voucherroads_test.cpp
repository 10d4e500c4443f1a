// The shipped voucher questions worked the ways a learner works them, with
// real keys and clicks on the shown windows: the editor opened from the menu,
// the voucher typed with the keyboard only (Tab from box to box and cell to
// cell, the account typed into the list, the date typed as written, 确定
// reached with Tab and pressed with Space), or with the mouse (boxes and
// cells clicked, values typed without Enter, accounts clicked in the list, 确定
// clicked after a first showing left with 放弃). Every road gives the answer
// files the question expects; an untouched or wrong voucher does not.
#include "../support/learner.h"
#include "../support/listpick.h"
#include "../support/questionfixture.h"
#include "clientdataset.h"
#include "ledgergrid.h"
#include "tvoucherform.h"

#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

struct Line {
    const char *summary;
    const char *accountKeys; // what the keyboard road types into the account list
    const char *account;     // what the mouse road clicks in it
    const char *debit;       // empty: none
    const char *credit;
};

struct VoucherWork {
    const char *question;
    const char *date;
    const char *attachments;
    QList<Line> lines;
};

enum class Road { Keyboard, Mouse };

struct RoadCase {
    VoucherWork work;
    Road road;
};

void PrintTo(const RoadCase &value, std::ostream *out)
{
    *out << value.work.question << (value.road == Road::Keyboard ? "_keyboard" : "_mouse");
}

const VoucherWork kVoucher01 = {"voucher01", "2025-01-05", "1",
                                {{"提取备用金", "1001", "1001 库存现金", "5000", ""},
                                 {"提取备用金", "1002", "1002 银行存款", "", "5000"}}};
const VoucherWork kVoucher02 = {"voucher02", "2025-01-10", "2",
                                {{"销售商品", "1002", "1002 银行存款", "113000", ""},
                                 {"销售商品", "6001", "6001 主营业务收入", "", "100000"},
                                 {"销售商品", "2221", "2221 应交税费", "", "13000"}}};
const VoucherWork kVoucher03 = {"voucher03", "2025-01-20", "3",
                                {{"购入原材料", "1403", "1403 原材料", "50000", ""},
                                 {"购入原材料", "2221", "2221 应交税费", "6500", ""},
                                 {"购入原材料", "1002", "1002 银行存款", "", "56500"}}};

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A text or amount typed into the current cell; one written "paste:..." is
// put on the clipboard, the cell's editor opened with F2 and the text pasted
// with Ctrl+V.
void enterCell(const QString &text)
{
    if (!text.startsWith(QLatin1String("paste:"))) {
        learner::type(text);
        return;
    }
    QGuiApplication::clipboard()->setText(text.mid(6));
    learner::press(Qt::Key_F2);
    learner::press(Qt::Key_V, Qt::ControlModifier);
}

void clickCell(LedgerGrid *grid, int col, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Keyboard only: the header boxes and then every cell in Tab order.
void keyboardRoad(TvoucherForm &editor, const VoucherWork &work)
{
    learner::activate(&editor);
    learner::tabTo(editor.dtpFDATE);
    learner::type(QString::fromLatin1(work.date));
    learner::tab(); // the attachments, its number selected
    learner::type(QString::fromLatin1(work.attachments));
    learner::tabTo(editor.LedgerGrid1);
    for (const Line &line : work.lines) {
        enterCell(u(line.summary)); // an empty summary: the cell passed with Tab
        learner::tab();
        ASSERT_EQ(QApplication::focusWidget(), editor.ComboBox1);
        learner::type(QString::fromLatin1(line.accountKeys));
        learner::tab();
        enterCell(QString::fromUtf8(line.debit));
        learner::tab();
        enterCell(QString::fromUtf8(line.credit));
        learner::tab();
    }
    learner::tabTo(editor.btnOK);
    learner::space();
}

// Mouse: boxes and cells clicked, values typed without Enter, the account
// clicked in the dropped-down list.
void mouseFill(TvoucherForm &editor, const VoucherWork &work)
{
    learner::activate(&editor);
    QLineEdit *date = editor.dtpFDATE->findChild<QLineEdit *>();
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() / 4, date->height() / 2));
    learner::type(QString::fromLatin1(work.date));
    QLineEdit *count = editor.nedtFSERIALNO->findChild<QLineEdit *>();
    QTest::mouseDClick(count, Qt::LeftButton, {}, count->rect().center());
    learner::type(QString::fromLatin1(work.attachments));
    for (int i = 0; i < work.lines.size(); ++i) {
        const Line &line = work.lines[i];
        const int row = i + 1;
        if (*line.summary != '\0') { // an empty summary: the cell not clicked
            clickCell(editor.LedgerGrid1, LedgerGrid::SummaryCol, row);
            learner::type(u(line.summary));
        }
        clickCell(editor.LedgerGrid1, LedgerGrid::AccountCol, row);
        pick(editor.ComboBox1, u(line.account));
        learner::activate(&editor);
        for (int col : {int(LedgerGrid::DebitCol), int(LedgerGrid::CreditCol)}) {
            const char *amount = col == LedgerGrid::DebitCol ? line.debit : line.credit;
            if (*amount == '\0')
                continue;
            clickCell(editor.LedgerGrid1, col, row);
            learner::type(QString::fromLatin1(amount));
        }
    }
}

// The mouse road ends with 确定 clicked.
void mouseRoad(TvoucherForm &editor, const VoucherWork &work)
{
    mouseFill(editor, work);
    learner::click(&editor, u("确定"));
}

class VoucherRoads : public SystemQuestion, public ::testing::WithParamInterface<RoadCase>
{
protected:
    void SetUp() override
    {
        SystemQuestion::SetUp();
        // An account's digits typed into the list count as one search however
        // busy the machine is between two keys.
        QApplication::setKeyboardInputInterval(10000);
    }

    // Opens the editor from the menu 总账 → 填制凭证 and works it.
    void openEditor(std::function<void(TvoucherForm &)> work)
    {
        bool worked = false;
        answerWith<TvoucherForm>([&](TvoucherForm &editor) {
            work(editor);
            worked = true;
        });
        learner::activate(form.get());
        learner::clickMenu(form.get(), u("总账"), u("填制凭证"));
        ASSERT_TRUE(worked) << "the menu entry did not open the editor";
    }
};

class VoucherRoad : public VoucherRoads
{
};

TEST_P(VoucherRoad, GivesTheExpectedAnswers)
{
    const RoadCase &road = GetParam();
    start(QString::fromLatin1(road.work.question));
    if (road.road == Road::Keyboard) {
        openEditor([&road](TvoucherForm &editor) { keyboardRoad(editor, road.work); });
    } else {
        // A first showing left with 放弃 before the work is done.
        openEditor([](TvoucherForm &editor) {
            learner::activate(&editor);
            learner::click(&editor, u("放弃"));
        });
        openEditor([&road](TvoucherForm &editor) { mouseRoad(editor, road.work); });
    }
    finishAndExpectAnswer(true);
}

INSTANTIATE_TEST_SUITE_P(Questions, VoucherRoad,
                         ::testing::Values(RoadCase{kVoucher01, Road::Keyboard}, RoadCase{kVoucher01, Road::Mouse},
                                           RoadCase{kVoucher02, Road::Keyboard}, RoadCase{kVoucher02, Road::Mouse},
                                           RoadCase{kVoucher03, Road::Keyboard}, RoadCase{kVoucher03, Road::Mouse}),
                         [](const ::testing::TestParamInfo<RoadCase> &info) {
                             return std::string(info.param.work.question) +
                                    (info.param.road == Road::Keyboard ? "_keyboard" : "_mouse");
                         });

class VoucherVariants : public VoucherRoads
{
};

// Nothing done: no voucher, answers that differ.
TEST_F(VoucherVariants, UntouchedQuestionsGiveDifferingAnswers)
{
    for (const char *question : {"voucher01", "voucher02", "voucher03"}) {
        SCOPED_TRACE(question);
        start(QString::fromLatin1(question));
        finishAndExpectAnswer(false);
    }
}

// The keyboard road with one amount typed wrong, and with the date left as
// the editor showed it.
TEST_F(VoucherVariants, WrongAmountOrDateGivesDifferingAnswers)
{
    VoucherWork wrongAmount = kVoucher01;
    wrongAmount.lines[0].debit = "500";
    wrongAmount.lines[1].credit = "500";
    start(QStringLiteral("voucher01"));
    openEditor([&wrongAmount](TvoucherForm &editor) { keyboardRoad(editor, wrongAmount); });
    finishAndExpectAnswer(false);

    VoucherWork noDate = kVoucher02;
    noDate.date = "";
    start(QStringLiteral("voucher02"));
    openEditor([&noDate](TvoucherForm &editor) { keyboardRoad(editor, noDate); });
    finishAndExpectAnswer(false);
}

// voucher02 with its amounts as a learner writes them: with thousands
// separators and cents, in the full-width forms of a Chinese input method,
// and pasted with Ctrl+V. Each is read as the amount: the same answers.
TEST_F(VoucherVariants, AmountsTypedOrPastedAsWrittenGiveTheExpectedAnswers)
{
    VoucherWork written = kVoucher02;
    written.lines[0].debit = "113,000.00";
    written.lines[1].credit = "１００，０００．００";
    written.lines[2].credit = "paste:13,000.00";
    start(QStringLiteral("voucher02"));
    openEditor([&written](TvoucherForm &editor) { keyboardRoad(editor, written); });
    finishAndExpectAnswer(true);
}

// A line given a wrong account is emptied again: the account cell clicked,
// Delete (or Backspace) pressed in the account list. The line is left with
// nothing in it and is not stored, so the answers are the question's.
TEST_F(VoucherVariants, ALineEmptiedAfterAWrongAccountGivesTheExpectedAnswers)
{
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(key == Qt::Key_Delete ? "Delete" : "Backspace");
        start(QStringLiteral("voucher01"));
        openEditor([key](TvoucherForm &editor) {
            mouseFill(editor, kVoucher01);
            clickCell(editor.LedgerGrid1, LedgerGrid::AccountCol, 3);
            pick(editor.ComboBox1, u("1221 其他应收款"));
            learner::activate(&editor);
            ASSERT_EQ(editor.LedgerGrid1->cell(LedgerGrid::AccountCol, 3), u("1221 其他应收款"));
            clickCell(editor.LedgerGrid1, LedgerGrid::AccountCol, 3);
            ASSERT_EQ(QApplication::focusWidget(), editor.ComboBox1);
            learner::press(key);
            EXPECT_TRUE(editor.LedgerGrid1->cell(LedgerGrid::AccountCol, 3).isEmpty());
            EXPECT_FALSE(editor.ComboBox1->isVisible());
            EXPECT_FALSE(editor.Panel4->isVisible());
            learner::click(&editor, u("确定"));
            EXPECT_FALSE(editor.isVisible());
        });
        finishAndExpectAnswer(true);
    }
}

// Debits of 56000 against credits of 56500 are refused aloud with the editor
// still open and the stored vouchers untouched; the amount put right, 确定
// stores the voucher.
TEST_F(VoucherVariants, AnUnbalancedVoucherIsRefusedAndTheEditorStaysOpen)
{
    VoucherWork unbalanced = kVoucher03;
    unbalanced.lines[1].debit = "6000";
    start(QStringLiteral("voucher03"));
    const QByteArray storedBefore = dm->VoucherCDS->saveToBytes(PacketFormat::Binary);
    openEditor([&](TvoucherForm &editor) {
        dialogs::testing::queueAnswer(dialogs::IDOK); // the refusal at the road's 确定
        mouseRoad(editor, unbalanced);
        EXPECT_EQ(dialogs::testing::messages(), QStringList{u("借贷不平衡，不能保存。")});
        EXPECT_TRUE(editor.isVisible()) << "the refused voucher closed the editor";
        EXPECT_EQ(dm->VoucherCDS->saveToBytes(PacketFormat::Binary), storedBefore);
        dialogs::testing::clear();
        clickCell(editor.LedgerGrid1, LedgerGrid::DebitCol, 2);
        learner::type(QStringLiteral("6500"));
        learner::click(&editor, u("确定"));
        EXPECT_FALSE(editor.isVisible());
    });
    finishAndExpectAnswer(true);
}

// voucher01 with its one summary given once, as the task gives it: typed on
// line 1 only, the line below takes it when the learner moves there. Typed or
// pasted with blanks at its ends (a copy from the question page brings one),
// the summary is stored without them. Every way gives the expected answers.
TEST_F(VoucherVariants, OneSummaryTypedOnceOrWithBlanksGivesTheExpectedAnswers)
{
    struct Case {
        Road road;
        const char *first;
        const char *second;
    };
    const Case cases[] = {{Road::Keyboard, "提取备用金", ""},
                          {Road::Mouse, "提取备用金", ""},
                          {Road::Keyboard, "提取备用金 ", ""},
                          {Road::Keyboard, "paste: 提取备用金 ", ""},
                          {Road::Mouse, " 提取备用金 ", "提取备用金 "}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.road == Road::Keyboard ? "keyboard [" : "mouse [") + c.first + "][" + c.second + "]");
        VoucherWork work = kVoucher01;
        work.lines[0].summary = c.first;
        work.lines[1].summary = c.second;
        start(QStringLiteral("voucher01"));
        openEditor([&](TvoucherForm &editor) {
            if (c.road == Road::Keyboard)
                keyboardRoad(editor, work);
            else
                mouseRoad(editor, work);
            EXPECT_FALSE(editor.isVisible());
        });
        ASSERT_EQ(dm->VoucherCDS->recordCount(), 2);
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(dm->VoucherCDS->valueAt(row, dm->VoucherCDS->findField(QStringLiteral("FEXP"))).toString(),
                      u("提取备用金"));
        finishAndExpectAnswer(true);
    }
}

// A line the learner moved to and gave only a summary (typed, or carried down
// from the line above) books nothing: it is not stored, and voucher03 keeps
// the expected answers.
TEST_F(VoucherVariants, ALineWithOnlyASummaryIsNotStored)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "summary typed" : "summary carried down");
        start(QStringLiteral("voucher03"));
        openEditor([typed](TvoucherForm &editor) {
            mouseFill(editor, kVoucher03);
            clickCell(editor.LedgerGrid1, LedgerGrid::SummaryCol, 4);
            if (typed)
                learner::type(u("购入原材料"));
            learner::click(&editor, u("确定"));
            EXPECT_EQ(editor.LedgerGrid1->cell(LedgerGrid::SummaryCol, 4), u("购入原材料"));
            EXPECT_FALSE(editor.isVisible());
        });
        EXPECT_EQ(dm->VoucherCDS->recordCount(), 3);
        finishAndExpectAnswer(true);
    }
}

// voucher01 stored with 500 on both sides; the editor opened again, 5000
// typed over both amounts and a new summary, and left with 放弃: the stored
// voucher and VoucherCDS.cds are as they were, the editor opened once more
// shows the stored 500s, and 确定 there stores them again, so the answers
// are the stored (wrong) voucher's.
TEST_F(VoucherVariants, AfterAbandoningTheEditorShowsWhatIsStored)
{
    VoucherWork small = kVoucher01;
    small.lines[0].debit = "500";
    small.lines[1].credit = "500";
    start(QStringLiteral("voucher01"));
    openEditor([&small](TvoucherForm &editor) { mouseRoad(editor, small); });
    const QByteArray stored = dm->VoucherCDS->saveToBytes(PacketFormat::Binary);
    QFile storedFile(program + QStringLiteral("VoucherCDS.cds"));
    ASSERT_TRUE(storedFile.open(QIODevice::ReadOnly));
    const QByteArray storedBytes = storedFile.readAll();
    storedFile.close();

    openEditor([](TvoucherForm &editor) {
        learner::activate(&editor);
        clickCell(editor.LedgerGrid1, LedgerGrid::DebitCol, 1);
        learner::type(QStringLiteral("5000"));
        clickCell(editor.LedgerGrid1, LedgerGrid::CreditCol, 2);
        learner::type(QStringLiteral("5000"));
        clickCell(editor.LedgerGrid1, LedgerGrid::SummaryCol, 1);
        learner::type(u("备用金"));
        clickCell(editor.LedgerGrid1, LedgerGrid::SummaryCol, 2);
        ASSERT_EQ(editor.LedgerGrid1->cell(LedgerGrid::DebitCol, 1), QStringLiteral("5000"));
        learner::click(&editor, u("放弃"));
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(dm->VoucherCDS->saveToBytes(PacketFormat::Binary), stored);
    ASSERT_TRUE(storedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(storedFile.readAll(), storedBytes);
    storedFile.close();

    openEditor([](TvoucherForm &editor) {
        const LedgerGrid *grid = editor.LedgerGrid1;
        EXPECT_EQ(grid->cell(LedgerGrid::DebitCol, 1), QStringLiteral("500"));
        EXPECT_EQ(grid->cell(LedgerGrid::CreditCol, 2), QStringLiteral("500"));
        EXPECT_EQ(grid->cell(LedgerGrid::SummaryCol, 1), u("提取备用金"));
        EXPECT_EQ(grid->cell(LedgerGrid::AccountCol, 2), u("1002 银行存款"));
        learner::activate(&editor);
        learner::click(&editor, u("确定"));
    });
    EXPECT_EQ(dm->VoucherCDS->saveToBytes(PacketFormat::Binary), stored);
    finishAndExpectAnswer(false);
}

} // namespace
