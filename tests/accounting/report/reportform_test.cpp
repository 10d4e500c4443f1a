// The statement form on its own: opening statement files, the answer area,
// typing through the formula row, styles, and the description it saves.
#include "clientdataset.h"
#include "datapacket.h"
#include "learnerinput.h"
#include "dialogs.h"
#include "paths.h"
#include "../support/sharedfolder.h"
#include "sheetmodel.h"
#include "spreadsheetview.h"
#include "srpfile.h"
#include "tdm.h"
#include "testenv.h"
#include "tfrmexpressioninput.h"
#include "treportform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sys/resource.h>

namespace {

using learnerinput::pressKey;
using learnerinput::typeKeys;

const QString templatePath =
    QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/") + QStringLiteral("考生文件夹/资产负债表.srp");

class ReportFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogs::testing::enable();
        dialogs::testing::clear();
        program = testenv::makeTempFolder(QStringLiteral("dsh")) + QLatin1Char('/');
        winpath::testing::setProgramFolder(program);
        // Started from a shared folder that holds links under the names it writes.
        shared.enter();
        dm = std::make_unique<TDM>();
        report = std::make_unique<TReportForm>(dm.get());
        report->setExpressionInput(new TfrmExpressionInput(report.get()));
        report->show();
        QApplication::setActiveWindow(report.get());
    }

    void TearDown() override
    {
        report.reset();
        dm.reset();
        shared.expectUntouched();
        shared.restore();
        winpath::testing::setProgramFolder(QString());
    }

    SpreadSheetView &sheetView() { return *report->cxSpreadSheet1; }
    SheetModel &sheet() { return report->cxSpreadSheet1->sheet(); }

    // Selects a cell and types into the formula row, leaving it as the learner does.
    void typeInFormulaRow(int col, int row, const QString &text)
    {
        ASSERT_TRUE(sheetView().setActiveCell(col, row));
        report->Edit1->setFocus();
        report->Edit1->selectAll();
        // One key event carries the whole text, as an input method commits Chinese.
        QTest::sendKeyEvent(QTest::Click, report->Edit1, Qt::Key_unknown, text, Qt::NoModifier);
        QTest::keyClick(report->Edit1, Qt::Key_Return);
    }

    // A statement file in the test folder: the template's workbook, or a
    // crafted one, with the given answer area.
    QString statement(const QString &name, QPoint setpoint, const QString &craftedWorkbook = QString())
    {
        QByteArray workbook = srpfile::readFile(templatePath).workbookFile;
        if (!craftedWorkbook.isEmpty()) {
            QFile file(QStringLiteral(SHEET_CRAFTED "/") + craftedWorkbook + QStringLiteral(".xls"));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
            workbook = file.readAll();
        }
        const QString path = program + name;
        srpfile::writeFile(path, {setpoint, workbook});
        return path;
    }

    void clickCell(int col, int row) { learnerinput::clickCell(sheetView(), col, row); }

    QString savedContent()
    {
        report->SaveSheet();
        ClientDataSet saved(QStringLiteral("saved"));
        saved.loadFromFile(program + QStringLiteral("SheetContentCDS.cds"));
        saved.first();
        EXPECT_EQ(saved.fieldByName(QStringLiteral("ItemName")).asString(), QStringLiteral("报表内容"));
        return saved.fieldByName(QStringLiteral("Content")).asString();
    }

    QString program;
    SharedFolder shared;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TReportForm> report;
};

TEST_F(ReportFormTest, ShowingTakesTheAnswerAreaAndTheColoursAndShowsA1)
{
    EXPECT_EQ(report->setpoint(), QPoint(7, 14));
    EXPECT_EQ(report->RzImageComboBox1->count(), 56);
    EXPECT_EQ(report->pnCellsRect->text(), QStringLiteral("A1"));
    EXPECT_EQ(report->windowTitle(), QStringLiteral("财务报表"));
}

TEST_F(ReportFormTest, OpeningTheTemplateLoadsItAndRecordsTheFileName)
{
    dialogs::testing::queueFileName(templatePath);
    QTest::mouseClick(report->tbsOpen, Qt::LeftButton);
    const dialogs::testing::Shown &open = dialogs::testing::shown().last();
    EXPECT_EQ(open.kind, QStringLiteral("open"));
    EXPECT_EQ(sheet().text(0, 0), QStringLiteral("资产负债表（简表）"));
    EXPECT_EQ(sheet().style(0, 0).fontName, QStringLiteral("宋体"));
    EXPECT_EQ(sheet().style(0, 0).fontSize, 16);
    ASSERT_NE(sheet().mergedAreaAt(1, 0), nullptr);
    EXPECT_EQ(report->setpoint(), QPoint(7, 14));
    ClientDataSet opened(QStringLiteral("opened"));
    opened.loadFromFile(program + QStringLiteral("sheetOpenCDS.cds"));
    ASSERT_EQ(opened.recordCount(), 1);
    opened.first();
    EXPECT_EQ(opened.fieldByName(QStringLiteral("ItemName")).asString(), QStringLiteral("打开报表"));
    EXPECT_EQ(opened.fieldByName(QStringLiteral("Content")).asString(), QStringLiteral("资产负债表.srp"));
}

TEST_F(ReportFormTest, AFileThatFailsLeavesTheSheetAndAreaAndSaysWhy)
{
    typeInFormulaRow(1, 2, QStringLiteral("1000"));
    const QString bad = program + QStringLiteral("bad.srp");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no statement");
    file.close();
    // A statement whose answer area reads well but whose workbook does not:
    // the area must not change either.
    const QString wide = program + QStringLiteral("wide.srp");
    srpfile::writeFile(wide, {QPoint(255, 65535), QByteArray("not a workbook")});

    dialogs::testing::queueAnswer(dialogs::IDOK);
    EXPECT_FALSE(report->loadsrp(bad));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    EXPECT_FALSE(report->loadsrp(wide));
    EXPECT_EQ(dialogs::testing::messages(),
              (QStringList{QStringLiteral("所选文件不是报表文件。"),
                           QStringLiteral("报表中的工作簿不是可以读取的 Excel 97-2003 工作簿。")}));
    EXPECT_EQ(sheet().text(1, 2), QStringLiteral("1000"));
    EXPECT_EQ(report->setpoint(), QPoint(7, 14));
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("sheetOpenCDS.cds")));
}

TEST_F(ReportFormTest, TheActiveCellStaysInTheSavedRange)
{
    EXPECT_TRUE(sheetView().setActiveCell(8, 15));   // I16: the last saved cell
    EXPECT_FALSE(sheetView().setActiveCell(9, 0));   // column J
    EXPECT_FALSE(sheetView().setActiveCell(0, 16));  // row 17 is shown but never saved
    EXPECT_EQ(sheetView().activeCol(), 8);
    EXPECT_EQ(sheetView().activeRow(), 15);
    QTest::keyClick(&sheetView(), Qt::Key_Down);
    EXPECT_EQ(sheetView().activeRow(), 15);
}

TEST_F(ReportFormTest, TheFormulaRowTypesPlainTextAndEntersOnLeaving)
{
    ASSERT_TRUE(sheetView().setActiveCell(1, 2));
    report->Edit1->setFocus();
    QTest::keyClicks(report->Edit1, QStringLiteral("=1+1"));
    // While typing the cell holds the text as it stands.
    EXPECT_EQ(sheet().value(1, 2), CellValue::text(QStringLiteral("=1+1")));
    QTest::keyClick(report->Edit1, Qt::Key_Return);
    EXPECT_EQ(sheet().value(1, 2).toText(), QStringLiteral("2"));
    EXPECT_EQ(sheet().text(1, 2), QStringLiteral("=1+1"));
    typeInFormulaRow(1, 3, QStringLiteral("1000.50"));
    EXPECT_EQ(sheet().value(1, 3), CellValue::number(1000.5));
}

TEST_F(ReportFormTest, SavingDescribesTheFilledCellsOfTheArea)
{
    EXPECT_EQ(savedContent(), QString());
    typeInFormulaRow(0, 0, QStringLiteral("资产负债表"));
    ASSERT_TRUE(sheetView().setActiveCell(0, 0));
    report->SetCellsStyle(svFontName | svSize, 0, 12, QStringLiteral("宋体"), 0, {});
    typeInFormulaRow(1, 2, QStringLiteral("1000"));
    typeInFormulaRow(1, 3, QStringLiteral("=B3*2"));
    sheet().setCellText(9, 0, QStringLiteral("outside"), true); // beyond column I
    EXPECT_EQ(savedContent(), QStringLiteral("A1:资产负债表 字体名称:宋体 字体大小:12,B3:1000 字体名称:Tahoma "
                                             "字体大小:10,B4:=B3*2 字体名称:Tahoma 字体大小:10,"));
}

// A full answer area runs far past the 1000 bytes the field once held, and
// every cell of it reaches the answer script.
TEST_F(ReportFormTest, AFullAreaIsSavedWhole)
{
    for (int row = 0; row <= 15; ++row)
        for (int col = 0; col <= 8; ++col)
            sheet().setCellText(col, row, QStringLiteral("金额%1").arg(row * 9 + col), true);
    const QString content = savedContent();
    EXPECT_GT(content.toUtf8().size(), 1000);
    EXPECT_TRUE(content.endsWith(QStringLiteral("I16:金额143 字体名称:Tahoma 字体大小:10,")));
    EXPECT_EQ(content.count(QLatin1Char(',')), 144);
}

TEST_F(ReportFormTest, SelectionShowsItsReferenceAndStyleButtonsSetTheCells)
{
    sheetView().setSelection({0, 0, 2, 2});
    EXPECT_EQ(report->pnCellsRect->text(), QStringLiteral("A1 x C3"));
    QTest::mouseClick(report->tbBold, Qt::LeftButton);
    QTest::mouseClick(report->tbCenterAlign, Qt::LeftButton);
    EXPECT_TRUE(sheet().style(2, 2).bold);
    EXPECT_EQ(sheet().style(1, 1).hAlign, haCENTER);
    QTest::mouseClick(report->tbBold, Qt::LeftButton);
    EXPECT_FALSE(sheet().style(2, 2).bold);
    const struct
    {
        const char *typed;
        int size;
    } sizes[] = {{"14", 14}, {" 1 6 ", 16}, {"abc", 16}, {"", 16}};
    for (const auto &entry : sizes) {
        report->cbxSize->lineEdit()->setText(QString::fromUtf8(entry.typed));
        emit report->cbxSize->lineEdit()->editingFinished();
        EXPECT_EQ(sheet().style(1, 2).fontSize, entry.size) << entry.typed;
    }
    report->RzImageComboBox1->setCurrentIndex(2);
    EXPECT_EQ(sheet().style(0, 0).fontColor, 2);
    QTest::mouseClick(report->tbMerge, Qt::LeftButton);
    EXPECT_EQ(sheet().mergedAreas(), (QList<CellRange>{{0, 0, 2, 2}}));
    QTest::mouseClick(report->tgSplit, Qt::LeftButton);
    EXPECT_TRUE(sheet().mergedAreas().isEmpty());
    report->N11Click(11);
    EXPECT_EQ(sheet().style(0, 0).left.style, lsThick);
    EXPECT_EQ(sheet().style(3, 1).left.style, lsThick);
}

TEST_F(ReportFormTest, TheFormulaDialogPutsTheFunctionAndItsHelpAndTheFormulaInTheCell)
{
    auto *dialog = report->findChild<TfrmExpressionInput *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(sheetView().setActiveCell(1, 4));
    sheet().setCellText(1, 2, QStringLiteral("85000"), true);
    sheet().setCellText(1, 3, QStringLiteral("32000"), true);
    dialogs::testing::queueModal([](QDialog *shown) {
        auto *input = qobject_cast<TfrmExpressionInput *>(shown);
        EXPECT_EQ(input->pnCellsRect->text(), QStringLiteral("B5"));
        EXPECT_TRUE(input->edtExpression->text().isEmpty());
        input->show();
        input->RzComboBox1->setCurrentIndex(1);
        input->RzComboBox1Change();
        EXPECT_EQ(input->edtExpression->text(), QStringLiteral("AVERAGE()"));
        EXPECT_EQ(input->edtExpression->cursorPosition(), 8);
        EXPECT_EQ(input->RzMemo1->toPlainText(),
                  QStringLiteral("AVERAGE(number1,number2,...)\n返回其参数的算术平均值；参数可以是数值或包含数值的名称、"
                                 "数组或引用"));
        QTest::keyClicks(input->edtExpression, QStringLiteral("B3:B4"));
        QTest::mouseClick(input->btnOK, Qt::LeftButton);
        return input->result();
    });
    QTest::mouseClick(report->RzBitBtn1, Qt::LeftButton);
    EXPECT_EQ(report->Edit1->text(), QStringLiteral("=AVERAGE(B3:B4)"));
    EXPECT_EQ(sheet().value(1, 4).toText(), QStringLiteral("58500"));
    // 放弃 leaves the cell as it was.
    dialogs::testing::queueModal([](QDialog *shown) {
        auto *input = qobject_cast<TfrmExpressionInput *>(shown);
        QTest::keyClicks(input->edtExpression, QStringLiteral("1"));
        QTest::mouseClick(input->btnCancel, Qt::LeftButton);
        return input->result();
    });
    QTest::mouseClick(report->RzBitBtn1, Qt::LeftButton);
    EXPECT_EQ(sheet().text(1, 4), QStringLiteral("=AVERAGE(B3:B4)"));
}

TEST_F(ReportFormTest, SavingTheFileRecordsItsNameOnly)
{
    dialogs::testing::queueFileName(program + QStringLiteral("sub/我的报表"));
    QTest::mouseClick(report->tbsSave, Qt::LeftButton);
    ClientDataSet saved(QStringLiteral("saved"));
    saved.loadFromFile(program + QStringLiteral("SheetSaveCDS.cds"));
    saved.first();
    EXPECT_EQ(saved.fieldByName(QStringLiteral("ItemName")).asString(), QStringLiteral("保存报表"));
    EXPECT_EQ(saved.fieldByName(QStringLiteral("Content")).asString(), QStringLiteral("我的报表.srp"));
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("sub/我的报表.srp")));
}

// Only the answer area is painted: lines up to row 16 and column I, row 17
// white without lines of its own, and nothing beyond.
TEST_F(ReportFormTest, ThePainterShowsTheLinedAreaTheRowAfterItAndNothingBeyond)
{
    SpreadSheetView &view = sheetView();
    ASSERT_TRUE(view.setActiveCell(8, 15));
    ASSERT_TRUE(view.setActiveCell(0, 0));
    const QImage image = view.viewport()->grab().toImage();
    auto at = [&](QPoint point) { return image.pixelColor(point); };
    const QColor white(Qt::white);
    const QColor blank = view.palette().color(QPalette::Window);
    ASSERT_GT(image.height(), view.cellRect(0, 17).bottom());
    ASSERT_GT(image.width(), view.cellRect(9, 0).right());
    EXPECT_EQ(at(view.cellRect(8, 15).center()), white);  // I16, the last saved cell
    EXPECT_EQ(at(view.cellRect(1, 16).center()), white);  // row 17
    EXPECT_EQ(at(view.cellRect(1, 17).center()), blank);  // row 18
    EXPECT_EQ(at(view.cellRect(9, 3).center()), blank);   // column J
    const QRect b16 = view.cellRect(1, 15);
    const QRect b17 = view.cellRect(1, 16);
    EXPECT_NE(at({b16.left(), b16.center().y()}), white); // B16 has its left line
    EXPECT_EQ(at({b17.left(), b17.center().y()}), white); // B17 has none
    EXPECT_NE(at({b17.center().x(), b17.top()}), white);  // the area's bottom line
}

// The crafted files: each is refused, leaving what was typed, the answer
// area and the open record as they were, or loads and takes a click.
TEST_F(ReportFormTest, CraftedStatementsAreRefusedOrLoadWithinTheBounds)
{
    typeInFormulaRow(1, 2, QStringLiteral("1000"));
    const struct
    {
        const char *workbook;
        const char *refusal;
    } refused[] = {{"whole_sheet_mulblank", "报表文件过大：单元格超过报表可用的上限 65536 个。"},
                   {"merges_320000", "报表文件过大：合并区域超过报表可用的上限 4096 个。"}};
    for (const auto &entry : refused) {
        dialogs::testing::clear();
        const QString path = statement(QStringLiteral("crafted.srp"), QPoint(20, 300), QString::fromUtf8(entry.workbook));
        dialogs::testing::queueAnswer(dialogs::IDOK);
        EXPECT_FALSE(report->loadsrp(path)) << entry.workbook;
        EXPECT_EQ(dialogs::testing::messages(), QStringList{QString::fromUtf8(entry.refusal)});
        EXPECT_EQ(sheet().text(1, 2), QStringLiteral("1000"));
        EXPECT_EQ(report->setpoint(), QPoint(7, 14));
        EXPECT_FALSE(QFile::exists(program + QStringLiteral("sheetOpenCDS.cds")));
    }
    // 65,535 rows: painted and clicked at the top and at the very bottom.
    ASSERT_TRUE(report->loadsrp(statement(QStringLiteral("tall.srp"), QPoint(7, 65535))));
    EXPECT_EQ(report->setpoint(), QPoint(7, 65535));
    EXPECT_FALSE(sheetView().viewport()->grab().isNull());
    clickCell(1, 5);
    EXPECT_EQ(sheetView().activeRow(), 5);
    sheetView().verticalScrollBar()->setValue(sheetRowCount - 5);
    EXPECT_FALSE(sheetView().viewport()->grab().isNull());
    clickCell(2, sheetRowCount - 2);
    EXPECT_EQ(sheetView().activeCol(), 2);
    EXPECT_EQ(sheetView().activeRow(), sheetRowCount - 2);
}

// Run only in the child process that OutOfMemoryIsReportedNotFatal starts:
// with little address space left, opening a large statement runs out of
// memory, which the form reports like any other failure.
TEST_F(ReportFormTest, OutOfMemoryChild)
{
    const QString path = qEnvironmentVariable("REPORT_OOM_STATEMENT");
    if (path.isEmpty())
        GTEST_SKIP() << "run by OutOfMemoryIsReportedNotFatal";
    typeInFormulaRow(1, 2, QStringLiteral("1000"));
    QFile status(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch used = QRegularExpression(QStringLiteral("VmSize:\\s*(\\d+) kB")).match(status.readAll());
    ASSERT_TRUE(used.hasMatch());
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    const rlimit before = limit;
    limit.rlim_cur = rlim_t(used.captured(1).toLongLong() * 1024 + 48 * 1024 * 1024);
    dialogs::testing::queueAnswer(dialogs::IDOK);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    const bool opened = report->loadsrp(path);
    setrlimit(RLIMIT_AS, &before);
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("内存不足，无法打开报表文件。")});
    EXPECT_EQ(sheet().text(1, 2), QStringLiteral("1000"));
    EXPECT_EQ(report->setpoint(), QPoint(7, 14));
}

TEST_F(ReportFormTest, OutOfMemoryIsReportedNotFatal)
{
    // A 34 MB statement: reading it takes more than the child has left.
    const QString path = statement(QStringLiteral("large.srp"), QPoint(7, 14), QStringLiteral("whole_sheet_mulblank"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("REPORT_OOM_STATEMENT"), path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ReportFormTest.OutOfMemoryChild")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << qPrintable(output);
    EXPECT_EQ(child.exitCode(), 0) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(output);
}

// Every cell the learner can click and type into is saved, and no other:
// with an area of (0, 0) as with any other.
TEST_F(ReportFormTest, WhatCanBeTypedIsExactlyWhatIsSaved)
{
    for (const QPoint setpoint : {QPoint(0, 0), QPoint(1, 2)}) {
        ASSERT_TRUE(report->loadsrp(statement(QStringLiteral("area.srp"), setpoint)));
        std::set<QString> typed;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                clickCell(col, row);
                if (sheetView().activeCol() != col || sheetView().activeRow() != row)
                    continue; // refused, or inside a merged area led by another cell
                typeKeys(QStringLiteral("x"));
                pressKey(Qt::Key_Return);
                typed.insert(CellRef{col, row}.toA1());
            }
        std::set<QString> saved;
        const QRegularExpression savedX(QStringLiteral("([A-Z]+[0-9]+):x 字体名称"));
        for (const QRegularExpressionMatch &match : savedX.globalMatch(savedContent()))
            saved.insert(match.captured(1));
        EXPECT_FALSE(typed.empty());
        EXPECT_EQ(typed, saved) << setpoint.x() << "," << setpoint.y();
    }
}

// Escape in any box or button of the form keeps the statement open: closing
// it would end the question.
TEST_F(ReportFormTest, EscapeNeverClosesTheForm)
{
    QWidget *const targets[] = {report->cbxSize->lineEdit(), report->RzFontComboBox1, report->RzImageComboBox1,
                                report->tbsOpen, report->tbBold, report->Edit1, &sheetView()};
    for (QWidget *target : targets) {
        target->setFocus();
        ASSERT_TRUE(target->hasFocus()) << qPrintable(target->objectName());
        pressKey(Qt::Key_Escape);
        EXPECT_TRUE(report->isVisible()) << qPrintable(target->objectName());
        report->show();
    }
    // In the cell editor Escape drops what was typed, and only that.
    clickCell(1, 2);
    typeKeys(QStringLiteral("9"));
    ASSERT_EQ(QApplication::focusWidget(), sheetView().cellEditor());
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(sheetView().isEditing());
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(sheet().text(1, 2), QString());
}

// The menus offer only what does something: 打开, of the file menu, and
// 粘贴 while the clipboard holds text.
TEST_F(ReportFormTest, TheMenusOfferOnlyWhatWorks)
{
    const auto offered = [this] {
        QStringList items;
        for (QAction *menu : report->MainMenu1->actions())
            for (QAction *item : menu->menu()->actions())
                if (item->isEnabled())
                    items << menu->text() + QLatin1Char('/') + item->text();
        return items;
    };
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(offered(), QStringList{QStringLiteral("文件/打开")});
    EXPECT_FALSE(report->tbsCut->isEnabled());
    EXPECT_FALSE(report->tbsPaste->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("100"));
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("文件/打开"), QStringLiteral("编辑/粘贴")}));
    EXPECT_TRUE(report->tbsPaste->isEnabled());
}

// The learner's input as a spreadsheet program takes it: a number grouped by
// thousands, Ctrl+V and 粘贴 on a selected cell, Ctrl+End to the area's end.
TEST_F(ReportFormTest, GroupedNumbersPasteAndCtrlEndWorkOnTheShownSheet)
{
    clickCell(1, 1);
    typeKeys(QStringLiteral("32,000"));
    pressKey(Qt::Key_Return);
    typeKeys(QStringLiteral("=SUM(B2:B2)+1"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(sheet().value(1, 1), CellValue::number(32000));
    EXPECT_EQ(sheet().displayAlignment(1, 1), 2); // a number, to the right
    EXPECT_EQ(sheet().value(1, 2), CellValue::number(32001));

    QGuiApplication::clipboard()->setText(QStringLiteral("1,500"));
    clickCell(2, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(sheetView().isEditing());
    EXPECT_EQ(sheet().value(2, 1), CellValue::number(1500));
    QGuiApplication::clipboard()->setText(QStringLiteral("甲\t乙\r\n丙\t丁\r\n"));
    clickCell(3, 14);
    QTest::mouseClick(report->tbsPaste, Qt::LeftButton);
    EXPECT_EQ(sheet().text(3, 14), QStringLiteral("甲"));
    EXPECT_EQ(sheet().text(4, 14), QStringLiteral("乙"));
    EXPECT_EQ(sheet().text(3, 15), QStringLiteral("丙"));
    EXPECT_EQ(sheet().text(4, 15), QStringLiteral("丁"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(sheetView().activeCol(), 8); // the area (7, 14) ends at I16
    EXPECT_EQ(sheetView().activeRow(), 15);
    ASSERT_TRUE(report->loadsrp(statement(QStringLiteral("small.srp"), QPoint(3, 5), QStringLiteral("numbers_12000"))));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(sheetView().activeCol(), 4);
    EXPECT_EQ(sheetView().activeRow(), 6);
}

// The description reaches the answer scripts in one field of 65,535 bytes: a
// statement whose answer area holds more is refused when it is opened, one
// that fits is saved whole, and typing that would pass the field is refused.
TEST_F(ReportFormTest, AnAnswerAreaTooLargeForTheAnswerIsRefusedAloud)
{
    const QString crowded = QStringLiteral("numbers_12000");
    dialogs::testing::queueAnswer(dialogs::IDOK);
    EXPECT_FALSE(report->loadsrp(statement(QStringLiteral("full.srp"), QPoint(10, 998), crowded)));
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages()[0].contains(QStringLiteral("超出答案能容纳的 65535 字节，无法打开")))
        << qPrintable(dialogs::testing::messages()[0]);
    EXPECT_EQ(report->setpoint(), QPoint(7, 14));

    // 5 columns of 102 rows: 510 cells, every one of them saved.
    ASSERT_TRUE(report->loadsrp(statement(QStringLiteral("part.srp"), QPoint(3, 100), crowded)));
    EXPECT_EQ(savedContent().count(QStringLiteral("字体名称")), 510);

    clickCell(0, 0);
    pressKey(Qt::Key_F2);
    ASSERT_TRUE(sheetView().isEditing());
    // 30,000 characters (the editor's most) of two bytes each.
    sheetView().cellEditor()->setText(QString(30000, QChar(u'金')));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    pressKey(Qt::Key_Return);
    ASSERT_EQ(dialogs::testing::messages().size(), 2);
    EXPECT_TRUE(dialogs::testing::messages()[1].startsWith(QStringLiteral("填入 A1 后报表答案将超出"))) << qPrintable(dialogs::testing::messages()[1]);
    EXPECT_EQ(sheet().text(0, 0), QStringLiteral("0"));
    EXPECT_EQ(savedContent().count(QStringLiteral("字体名称")), 510);
}

// 打开 over a statement the learner has filled in asks first: 否 keeps what
// was typed, 是 opens the file afresh; with nothing typed it does not ask.
TEST_F(ReportFormTest, OpeningOverTypedEntriesAsksFirst)
{
    dialogs::testing::queueFileName(templatePath);
    QTest::mouseClick(report->tbsOpen, Qt::LeftButton);
    ASSERT_EQ(sheet().text(0, 0), QStringLiteral("资产负债表（简表）"));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
    const QString opened = sheet().text(1, 4);
    clickCell(1, 4);
    typeKeys(QStringLiteral("98765"));
    pressKey(Qt::Key_Return);

    dialogs::testing::queueFileName(templatePath);
    dialogs::testing::queueAnswer(dialogs::IDNO);
    QTest::mouseClick(report->tbsOpen, Qt::LeftButton);
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages()[0].contains(QStringLiteral("放弃"))) << qPrintable(dialogs::testing::messages()[0]);
    EXPECT_EQ(sheet().text(1, 4), QStringLiteral("98765"));
    EXPECT_TRUE(savedContent().contains(QStringLiteral("B5:98765 ")));

    // Still typing when 打开 is clicked: the entry counts as typed.
    clickCell(1, 5);
    typeKeys(QStringLiteral("55"));
    dialogs::testing::queueFileName(templatePath);
    dialogs::testing::queueAnswer(dialogs::IDYES);
    QTest::mouseClick(report->tbsOpen, Qt::LeftButton);
    EXPECT_EQ(dialogs::testing::messages().size(), 2);
    EXPECT_EQ(sheet().text(1, 4), opened);
    EXPECT_FALSE(savedContent().contains(QStringLiteral("98765")));

    dialogs::testing::queueFileName(templatePath);
    QTest::mouseClick(report->tbsOpen, Qt::LeftButton);
    EXPECT_EQ(dialogs::testing::messages().size(), 2);
}

// A pasted block that would run past the answer area (columns A .. I, rows
// 1 .. 16) is refused aloud, whole; one that fits is pasted.
TEST_F(ReportFormTest, APastedBlockPastTheAnswerAreaIsRefusedAloud)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("甲\t乙\t丙\r\n丁\t戊\t己\r\n"));
    clickCell(7, 14);
    dialogs::testing::queueAnswer(dialogs::IDOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages()[0].contains(QStringLiteral("超出报表的答题区域 A1:I16")))
        << qPrintable(dialogs::testing::messages()[0]);
    EXPECT_TRUE(sheet().text(7, 14).isEmpty());
    EXPECT_TRUE(sheet().text(8, 15).isEmpty());
    EXPECT_FALSE(savedContent().contains(QStringLiteral("甲")));

    clickCell(6, 14);
    QTest::mouseClick(report->tbsPaste, Qt::LeftButton);
    EXPECT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_EQ(sheet().text(8, 15), QStringLiteral("己"));
    EXPECT_TRUE(savedContent().contains(QStringLiteral("G15:甲 ")));

    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3"));
    clickCell(0, 14);
    dialogs::testing::queueAnswer(dialogs::IDOK);
    QTest::mouseClick(report->tbsPaste, Qt::LeftButton);
    EXPECT_EQ(dialogs::testing::messages().size(), 2);
    EXPECT_TRUE(sheet().text(0, 14).isEmpty());
}

// Amounts in parentheses and percentages typed are numbers a formula can use,
// and are saved as the numbers they are.
TEST_F(ReportFormTest, AmountsInParenthesesAndPercentagesTypedAreNumbers)
{
    clickCell(1, 1);
    typeKeys(QStringLiteral("(1,234.50)"));
    pressKey(Qt::Key_Return);
    typeKeys(QStringLiteral("25%"));
    pressKey(Qt::Key_Return);
    typeKeys(QStringLiteral("=B2*B3"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(sheet().value(1, 3), CellValue::number(-308.625));
    EXPECT_EQ(sheet().displayText(1, 2), QStringLiteral("25%"));
    EXPECT_TRUE(savedContent().startsWith(QStringLiteral("B2:-1234.5 字体名称:Tahoma 字体大小:10,B3:0.25 ")))
        << qPrintable(savedContent());
}

// After 打开 the keys go into the sheet, at A1, not to the open button.
TEST_F(ReportFormTest, AfterOpeningTypingGoesIntoTheSheet)
{
    report->tbsOpen->setFocus();
    dialogs::testing::queueFileName(templatePath);
    QTest::mouseClick(report->tbsOpen, Qt::LeftButton);
    ASSERT_EQ(sheet().text(0, 0), QStringLiteral("资产负债表（简表）"));
    typeKeys(QStringLiteral("123"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(sheet().text(0, 0), QStringLiteral("123"));
}

// A value still in the cell editor is saved, by the answer's save and by
// closing the form alike.
TEST_F(ReportFormTest, AnOpenCellEditorIsSaved)
{
    clickCell(1, 2);
    typeKeys(QStringLiteral("85000"));
    ASSERT_TRUE(sheetView().isEditing());
    EXPECT_TRUE(savedContent().startsWith(QStringLiteral("B3:85000 ")));
    clickCell(1, 3);
    typeKeys(QStringLiteral("32000"));
    ASSERT_TRUE(sheetView().isEditing());
    report->close();
    ClientDataSet saved(QStringLiteral("saved"));
    saved.loadFromFile(program + QStringLiteral("SheetContentCDS.cds"));
    saved.first();
    EXPECT_TRUE(saved.fieldByName(QStringLiteral("Content")).asString().contains(QStringLiteral("B4:32000 ")));
}

// A value still being typed in the formula row is saved as normal entry
// makes it, as if the learner had left the row.
TEST_F(ReportFormTest, TheFormulaRowBeingTypedIsSavedAsEntered)
{
    clickCell(1, 2);
    QTest::mouseClick(report->Edit1, Qt::LeftButton);
    ASSERT_TRUE(report->Edit1->hasFocus());
    typeKeys(QStringLiteral("1000.50"));
    EXPECT_TRUE(savedContent().startsWith(QStringLiteral("B3:1000.5 "))) << qPrintable(savedContent());
}

} // namespace

// A teacher's statement with its reference answers in a hidden column and
// hidden rows: the learner's keys step over them, the answer holds none of
// them, and the formulas follow what the learner types.
TEST_F(ReportFormTest, HiddenAnswersAreNeitherReachedNorSavedAndFormulasFollowTheLearner)
{
    QFile file(QStringLiteral(WRITER_WORKBOOKS "/libreoffice-statement.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString path = program + QStringLiteral("hidden.srp");
    srpfile::writeFile(path, {QPoint(5, 10), file.readAll()});
    ASSERT_TRUE(report->loadsrp(path));
    ASSERT_TRUE(sheetView().setActiveCell(4, 1)); // E2
    QTest::keyClick(&sheetView(), Qt::Key_Right);
    EXPECT_EQ(sheetView().activeCol(), 6); // G2: column F is hidden
    QTest::keyClick(&sheetView(), Qt::Key_Left);
    EXPECT_EQ(sheetView().activeCol(), 4);
    ASSERT_TRUE(sheetView().setActiveCell(1, 7)); // B8
    QTest::keyClick(&sheetView(), Qt::Key_Down);
    EXPECT_EQ(sheetView().activeRow(), 10); // B11: rows 9 and 10 are hidden
    QTest::keyClick(&sheetView(), Qt::Key_Up);
    EXPECT_EQ(sheetView().activeRow(), 7);
    typeInFormulaRow(1, 1, QStringLiteral("310000")); // 上期 B2
    EXPECT_EQ(sheet().displayText(3, 1), QStringLiteral("6700"));
    EXPECT_EQ(sheet().displayText(1, 3), QStringLiteral("不平衡"));
    const QString content = savedContent();
    EXPECT_TRUE(content.contains(QStringLiteral("B2:310000 ")));
    EXPECT_TRUE(content.contains(QStringLiteral("A11:合计 ")));
    for (const char *hidden : {"F1:", "F2:", "A9:", "B9:", "A10:", "B10:"})
        EXPECT_FALSE(content.contains(QLatin1String(hidden))) << hidden;
}
