// Workbooks written by xlwt read back through a statement file to the texts,
// formulas, fonts, borders and merges they were written with.
#include "biffreader.h"
#include "sheeterror.h"
#include "sheetmodel.h"
#include "srpfile.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Reads a fixture from the SHEET_WORKBOOKS folder. A missing file records a non-fatal failure and
// yields an empty array, so the test still runs on and fails in its later checks.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(SHEET_WORKBOOKS "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name.toStdString();
    return file.readAll();
}

// The workbook wrapped into a statement file on disk, and read back.
std::unique_ptr<SheetModel> throughStatementFile(const QByteArray &workbook, QPoint *setpoint = nullptr)
{
    const QString path = testenv::makeTempFolder(QStringLiteral("srp")) + QStringLiteral("/sheet.srp");
    // The setpoint (7, 14) is stored beside the workbook so that a caller can check it survives
    // the round trip together with the sheet.
    srpfile::writeFile(path, {QPoint(7, 14), workbook});
    const SrpFile content = srpfile::readFile(path);
    // The setpoint output is optional; a null pointer skips the copy.
    if (setpoint)
        *setpoint = content.setpoint;
    // The sheet is built from the bytes read back from disk, so a fault in either writing or
    // reading the statement file shows up as a wrong sheet.
    return srpfile::loadSheet(content);
}

TEST(BiffReader, EveryRecordKindReadsBackAsWritten)
{
    QPoint setpoint;
    const std::unique_ptr<SheetModel> sheet = throughStatementFile(fixture(QStringLiteral("records.xls")), &setpoint);
    EXPECT_EQ(setpoint, QPoint(7, 14));
    // records.json holds what each written cell must read back as, so the expectations live beside
    // the workbook they describe.
    const QJsonObject expected = QJsonDocument::fromJson(fixture(QStringLiteral("records.json"))).object();
    for (const QJsonValue &entry : expected[QStringLiteral("cells")].toArray()) {
        const QJsonObject cell = entry.toObject();
        const int col = cell[QStringLiteral("col")].toInt();
        const int row = cell[QStringLiteral("row")].toInt();
        // The "col,row" label is streamed into every failure below, so a message names the cell
        // that differs.
        const std::string where = (QString::number(col) + QLatin1Char(',') + QString::number(row)).toStdString();
        EXPECT_EQ(sheet->text(col, row), cell[QStringLiteral("text")].toString()) << where;
        const CellStyle style = sheet->style(col, row);
        // The "number" and "display" keys are optional: only cells that carry them check the
        // computed value. Numbers are compared within 1e-9 so floating-point rounding does not
        // fail the test.
        if (cell.contains(QStringLiteral("number"))) {
            EXPECT_NEAR(sheet->value(col, row).asNumber(), cell[QStringLiteral("number")].toDouble(), 1e-9) << where;
        }
        if (cell.contains(QStringLiteral("display"))) {
            EXPECT_EQ(sheet->value(col, row).toDisplayText(), cell[QStringLiteral("display")].toString()) << where;
        }
        // A key missing from a JSON cell falls back to the default given here (Tahoma, size 10,
        // colour 0, false, alignment 0, no border), so the fixture lists only what differs.
        EXPECT_EQ(style.fontName, cell[QStringLiteral("font")].toString(QStringLiteral("Tahoma"))) << where;
        EXPECT_EQ(style.fontSize, cell[QStringLiteral("size")].toInt(10)) << where;
        EXPECT_EQ(style.fontColor, cell[QStringLiteral("colour")].toInt(0)) << where;
        EXPECT_EQ(style.bold, cell[QStringLiteral("bold")].toBool()) << where;
        EXPECT_EQ(style.italic, cell[QStringLiteral("italic")].toBool()) << where;
        EXPECT_EQ(style.underline, cell[QStringLiteral("underline")].toBool()) << where;
        EXPECT_EQ(style.strikeOut, cell[QStringLiteral("strikeOut")].toBool()) << where;
        EXPECT_EQ(style.hAlign, cell[QStringLiteral("align")].toInt(0)) << where;
        // Only left and top borders are checked. The border presets tests show a right or bottom
        // line as the left or top edge of the neighbouring cell.
        EXPECT_EQ(style.left.style, cell[QStringLiteral("left")].toInt(0)) << where;
        EXPECT_EQ(style.top.style, cell[QStringLiteral("top")].toInt(0)) << where;
    }
    QList<CellRange> merges;
    for (const QJsonValue &merge : expected[QStringLiteral("merges")].toArray()) {
        const QJsonArray corners = merge.toArray();
        // Each merge is four numbers in CellRange's field order. QList equality is ordered, so
        // mergedAreas must return the areas in the fixture's order.
        merges << CellRange{corners[0].toInt(), corners[1].toInt(), corners[2].toInt(), corners[3].toInt()};
    }
    EXPECT_EQ(sheet->mergedAreas(), merges);
    const QJsonObject widths = expected[QStringLiteral("columnWidths")].toObject();
    // JSON object keys are strings, so each column index is parsed back with toInt. Only the
    // listed columns are checked.
    for (auto it = widths.begin(); it != widths.end(); ++it)
        EXPECT_EQ(sheet->columnWidth(it.key().toInt()), it.value().toInt());
    const QJsonObject heights = expected[QStringLiteral("rowHeights")].toObject();
    for (auto it = heights.begin(); it != heights.end(); ++it)
        EXPECT_EQ(sheet->rowHeight(it.key().toInt()), it.value().toInt());
    // Entry 12 must match the fixture's value, and entry 0 must stay 0x000000.
    EXPECT_EQ(sheet->palette()[12], unsigned(expected[QStringLiteral("palette")][QStringLiteral("12")].toInt()));
    EXPECT_EQ(sheet->palette()[0], 0x000000u);
}

TEST(BiffReader, AChainOfFormulasLoadsAndRecalculates)
{
    // In this workbook A20000 holds =A19999+1 and reads 20000, so computing the last cell walks
    // back through the whole chain.
    const QByteArray workbook = fixture(QStringLiteral("chain20000.xls"));
    const std::unique_ptr<SheetModel> sheet = srpfile::loadSheet({QPoint(), workbook});
    EXPECT_EQ(sheet->text(0, 19999), QStringLiteral("=A19999+1"));
    EXPECT_EQ(sheet->value(0, 19999).toText(), QStringLiteral("20000"));
    // Pointing A1 at A20000 closes the chain into a circle. Every cell in it then depends on
    // itself, so the last one reads #REF!.
    sheet->setCellText(0, 0, QStringLiteral("=A20000"), true);
    EXPECT_EQ(sheet->value(0, 19999).toText(), QStringLiteral("#REF!"));
}

TEST(BiffReader, BytesThatAreNoWorkbookRaiseAnError)
{
    const QByteArray workbook = fixture(QStringLiteral("records.xls"));
    // The bare workbook stream is taken out of the compound file so it can be damaged directly and
    // handed to BiffReader::read.
    const QByteArray stream = srpfile::workbookStream(workbook);
    // Two failures at the container level: bytes that are no compound file at all, and a real
    // workbook cut to half its length.
    const QByteArray cases[] = {
        QByteArray("plain text, not a compound file"),
        workbook.left(workbook.size() / 2),
    };
    for (const QByteArray &bytes : cases)
        EXPECT_THROW(srpfile::loadSheet({QPoint(), bytes}), SheetError);
    // The workbook stream cut short, or with a BIFF5 start.
    SheetModel sheet;
    // A third of the stream ends part-way through the records.
    EXPECT_THROW(BiffReader::read(stream.left(stream.size() / 3), &sheet), SheetError);
    QByteArray biff5 = stream;
    biff5[5] = 0x05;
    EXPECT_THROW(BiffReader::read(biff5, &sheet), SheetError);
}

TEST(BiffReader, DamagedStreamsSayWhatIsWrong)
{
    // The third case differs from bof only in its sixth byte, 05 in place of 06. That is the same
    // byte the test above sets to 0x05.
    QByteArray bof = QByteArray::fromHex("0908100000060500") + QByteArray(12, '\0');
    const QByteArray eof = QByteArray::fromHex("0a000000");
    const struct
    {
        QByteArray stream;
        const char *message;
    } cases[] = {
        {bof + eof, "工作簿中没有工作表。"},
        {bof + QByteArray::fromHex("3100150000"), "工作簿的数据不完整。"},
        {QByteArray::fromHex("0908100000050500") + QByteArray(12, '\0') + eof,
         "报表中的工作簿不是可以读取的 Excel 97-2003 工作簿。"},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh SheetModel, so a partial read from one case cannot carry into the
        // next.
        SheetModel sheet;
        try {
            BiffReader::read(c.stream, &sheet);
            // This line is reached only when read returned without throwing. The message names the
            // error that was expected.
            ADD_FAILURE() << "read " << c.message;
        } catch (const SheetError &error) {
            // The expected text is compared exactly. It is decoded from UTF-8 because the literals
            // hold Chinese text.
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
}

} // namespace
