// The shipped report question report01 end to end in this process: Dobrelo's
// main window, data module and statement form made as the program makes them,
// on a copy of the question folder and the statement template; the statement
// filled in through the form's widgets; the answer files written when the
// form and then the main window close.
#include "../support/questionfixture.h"
#include "learnerinput.h"
#include "sheetmodel.h"
#include "spreadsheetview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

struct Filling
{
    const char *cash;
    const char *receivables;
};

class ReportQuestion : public SystemQuestion
{
protected:
    void SetUp() override
    {
        SystemQuestion::SetUp();
        const QString shipped = QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/");
        folder = program + QStringLiteral("operationdata/report01/");
        ASSERT_TRUE(testenv::copyTree(shipped + QStringLiteral("report01"), folder));
        ASSERT_TRUE(testenv::copyTree(shipped + QStringLiteral("考生文件夹"),
                                      program + QStringLiteral("operationdata/考生文件夹")));
    }

    void run(const Filling &filling)
    {
        runRoad([&](TReportForm &report) { fill(report, filling); });
    }

    // Starts Dobrelo on the question as main() does and lets its timer show
    // the statement form, which the road works as the learner would; then
    // the form is closed as its window's close button does.
    void runRoad(const std::function<void(TReportForm &)> &road)
    {
        form = std::make_unique<TaccoutmainForm>(QStringList{QStringLiteral("operationdata/report01/")});
        dm = std::make_unique<TDM>();
        const QuestionConfig &config = questionConfig();
        dm->DataModuleCreate(config.folder, config.CDSFileName, config.ActionIniRecord.actVoucherCheckOut,
                             config.ActionIniRecord.actVoucherCharger);
        auto *report = new TReportForm(dm.get(), form.get());
        auto *input = new TfrmExpressionInput(form.get());
        report->setExpressionInput(input);
        form->setStartupForms({dm.get(), new TopenAccountingForm(dm.get(), form.get()), new TloginForm(dm.get(), form.get()), report, input,
                               [report] { report->SaveSheet(); }});
        registerForms(*form, *dm);
        bool filled = false;
        dialogs::testing::queueModal([&](QDialog *shown) {
            EXPECT_EQ(shown, report);
            EXPECT_FALSE(form->isVisible()) << "the main window stays hidden behind the statement";
            report->show();
            QApplication::setActiveWindow(report);
            road(*report);
            filled = true;
            report->close();
            return report->result();
        });
        form->show();
        QTest::qWaitFor([] { return termination::requested(); }, 10000);
        ASSERT_TRUE(filled) << "the statement form was not shown";
    }

    void fill(TReportForm &report, const Filling &filling)
    {
        dialogs::testing::queueFileName(program + QStringLiteral("operationdata/考生文件夹/资产负债表.srp"));
        QTest::mouseClick(report.tbsOpen, Qt::LeftButton);
        SpreadSheetView &sheet = *report.cxSpreadSheet1;
        typeIntoCell(sheet, 1, 2, QString::fromUtf8(filling.cash));
        typeIntoCell(sheet, 1, 3, QString::fromUtf8(filling.receivables));
        clickCell(sheet, 1, 4);
        dialogs::testing::queueModal([](QDialog *shown) {
            auto *input = qobject_cast<TfrmExpressionInput *>(shown);
            input->show();
            input->RzComboBox1->setCurrentIndex(input->RzComboBox1->findText(QStringLiteral("SUM")));
            input->RzComboBox1Change();
            QTest::keyClicks(input->edtExpression, QStringLiteral("B3:B4"));
            QTest::mouseClick(input->btnOK, Qt::LeftButton);
            return input->result();
        });
        QTest::mouseClick(report.RzBitBtn1, Qt::LeftButton);
        EXPECT_EQ(sheet.sheet().value(1, 4).toDisplayText(), sheetTotal(filling));
        // The total's font: size 12 typed into the size list.
        QLineEdit *size = report.cbxSize->lineEdit();
        size->setFocus();
        size->selectAll();
        QTest::keyClicks(size, QStringLiteral("12"));
        QTest::keyClick(size, Qt::Key_Return);
        EXPECT_EQ(sheet.sheet().style(1, 4).fontSize, 12);
    }

    static QString sheetTotal(const Filling &filling)
    {
        return QString::number(QString::fromUtf8(filling.cash).toInt() + QString::fromUtf8(filling.receivables).toInt());
    }

    void clickCell(SpreadSheetView &sheet, int col, int row)
    {
        QTest::mouseClick(sheet.viewport(), Qt::LeftButton, {}, sheet.cellRect(col, row).center());
        ASSERT_EQ(sheet.activeCol(), col);
        ASSERT_EQ(sheet.activeRow(), row);
    }

    // Typing on the sheet starts the cell editor; Enter puts the text in.
    void typeIntoCell(SpreadSheetView &sheet, int col, int row, const QString &text)
    {
        clickCell(sheet, col, row);
        QTest::keyClick(&sheet, text[0].toLatin1());
        ASSERT_TRUE(sheet.isEditing());
        QTest::keyClicks(sheet.cellEditor(), text.mid(1));
        QTest::keyClick(sheet.cellEditor(), Qt::Key_Return);
        ASSERT_FALSE(sheet.isEditing());
    }
};

TEST_F(ReportQuestion, TheRightStatementGivesTheExpectedAnswers)
{
    run({"85000", "32000"});
    const QByteArray expected = gbk::encode(QStringLiteral("资产负债表=85000,32000,=SUM(B3:B4),12\r\n"));
    EXPECT_EQ(file(QStringLiteral("q1a.txt")), expected);
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), expected);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(ReportQuestion, AWrongAmountGivesAWrongAnswer)
{
    run({"85000", "30000"});
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")),
              gbk::encode(QStringLiteral("资产负债表=85000,30000,=SUM(B3:B4),12\r\n")));
    EXPECT_NE(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
}

const QByteArray rightAnswer = gbk::encode(QStringLiteral("资产负债表=85000,32000,=SUM(B3:B4),12\r\n"));

// The learner's roads through the statement, with keys and clicks only on
// the widgets shown.
class ReportRoad : public ReportQuestion
{
protected:
    static void open(TReportForm &report, const QString &path)
    {
        dialogs::testing::queueFileName(path);
        QTest::mouseClick(report.tbsOpen, Qt::LeftButton);
    }

    QString statementPath() const { return program + QStringLiteral("operationdata/考生文件夹/资产负债表.srp"); }

    // The formula dialog on screen: the expression typed, then 确认 or 放弃 clicked.
    static void formulaDialog(TReportForm &report, const QString &expression, bool accept)
    {
        dialogs::testing::queueModal([expression, accept](QDialog *shown) {
            auto *input = qobject_cast<TfrmExpressionInput *>(shown);
            input->show();
            QApplication::setActiveWindow(input); // as its own modal loop makes it
            QTest::mouseClick(input->edtExpression, Qt::LeftButton);
            learnerinput::typeKeys(expression);
            QTest::mouseClick(accept ? input->btnOK : input->btnCancel, Qt::LeftButton);
            return input->result();
        });
        QTest::mouseClick(report.RzBitBtn1, Qt::LeftButton);
        QApplication::setActiveWindow(&report); // back to the form, as when the modal loop ends
    }

    // The size box clicked and its text typed over.
    static void typeSize(TReportForm &report, const QString &size)
    {
        QLineEdit *box = report.cbxSize->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        learnerinput::typeKeys(size);
    }
};

// Keyboard: cells confirmed with Enter or Tab, moves with the arrow keys, the
// size typed and confirmed with Enter.
TEST_F(ReportRoad, KeyboardGivesTheExpectedAnswers)
{
    runRoad([&](TReportForm &report) {
        using namespace learnerinput;
        open(report, statementPath());
        SpreadSheetView &sheet = *report.cxSpreadSheet1;
        ASSERT_EQ(QApplication::focusWidget(), &sheet);
        pressKey(Qt::Key_Down);  // A2, below the title
        pressKey(Qt::Key_Down);  // A3
        pressKey(Qt::Key_Right); // B3
        typeKeys(QStringLiteral("85000"));
        pressKey(Qt::Key_Return); // B4
        typeKeys(QStringLiteral("32000"));
        pressKey(Qt::Key_Tab); // C4
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Left); // B5
        typeKeys(QStringLiteral("=SUM(B3:B4)"));
        pressKey(Qt::Key_Return); // B6
        pressKey(Qt::Key_Up);     // B5
        ASSERT_EQ(sheet.activeCol(), 1);
        ASSERT_EQ(sheet.activeRow(), 4);
        typeSize(report, QStringLiteral("12"));
        pressKey(Qt::Key_Return);
    });
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), rightAnswer);
    EXPECT_EQ(file(QStringLiteral("q1a.txt")), rightAnswer);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// Mouse: the open dialog cancelled and the formula dialog cancelled first,
// cells left by clicking elsewhere, the size left by clicking a cell, and the
// last value typed and left open while 保存 is clicked and the form closed.
TEST_F(ReportRoad, MouseWithoutEnterGivesTheExpectedAnswers)
{
    runRoad([&](TReportForm &report) {
        using namespace learnerinput;
        open(report, QString()); // cancelled
        open(report, statementPath());
        SpreadSheetView &sheet = *report.cxSpreadSheet1;
        formulaDialog(report, QStringLiteral("SUM(A1)"), false);
        clickCell(sheet, 1, 4);
        formulaDialog(report, QStringLiteral("SUM(B3:B4)"), true);
        typeSize(report, QStringLiteral("12"));
        clickCell(sheet, 1, 2);
        typeKeys(QStringLiteral("85000"));
        clickCell(sheet, 1, 3);
        typeKeys(QStringLiteral("32000"));
        ASSERT_TRUE(sheet.isEditing());
        dialogs::testing::queueFileName(program + QStringLiteral("我的报表"));
        QTest::mouseClick(report.tbsSave, Qt::LeftButton);
    });
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), rightAnswer);
    EXPECT_EQ(file(QStringLiteral("q1a.txt")), rightAnswer);
}

// The statement opened and closed untouched is graded wrong.
TEST_F(ReportRoad, UntouchedGivesADifferentAnswer)
{
    runRoad([&](TReportForm &report) { open(report, statementPath()); });
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("资产负债表=,,,\r\n")));
    EXPECT_NE(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
}

// The question's help picture shows the steps in the statement form.
TEST(ReportQuestionFolder, HelpPictureIsAnAnimatedGif)
{
    QImageReader reader(QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/report01/help.gif"));
    EXPECT_EQ(reader.format(), QByteArray("gif"));
    EXPECT_TRUE(reader.supportsAnimation());
    EXPECT_GE(reader.imageCount(), 6);
    const QImage first = reader.read();
    ASSERT_FALSE(first.isNull()) << reader.errorString().toStdString();
    EXPECT_GT(first.width(), 800);
}

} // namespace
