// Statement files: the answer area and the workbook, and every way a file can
// fail to be one.
#include "sheeterror.h"
#include "sheetmodel.h"
#include "srpfile.h"
#include "testenv.h"

#include <QFile>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Packs two 32-bit values as eight little-endian bytes, x first; going through quint32 keeps the
// two's-complement bytes, so -1 is written as FF FF FF FF.
QByteArray littleEndian(qint32 x, qint32 y)
{
    QByteArray bytes;
    for (const qint32 value : {x, y})
        for (int i = 0; i < 4; ++i)
            bytes += char((quint32(value) >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray workbookFile()
{
    // The same workbook bytes come back on each call, so a value returned by one call compares
    // equal with the next.
    QFile file(QStringLiteral(SHEET_WORKBOOKS "/records.xls"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A compound file with the storage srpSub holding the given streams (a
// stream named "" is put at the top level instead, to leave srpSub out).
QString compoundFile(const std::vector<std::pair<const char *, QByteArray>> &streams, bool withStorage = true)
{
    // The gsf library is set up before its first output is made.
    gsf_init();
    const QString path = testenv::makeTempFolder(QStringLiteral("compound")) + QStringLiteral("/file.srp");
    GsfOutput *output = gsf_output_stdio_new(QFile::encodeName(path).constData(), nullptr);
    GsfOutfile *compound = gsf_outfile_msole_new(output);
    GsfOutfile *parent = compound;
    GsfOutput *storage = nullptr;
    if (withStorage) {
        // TRUE makes srpSub a storage that holds children, not a stream.
        storage = gsf_outfile_new_child(compound, "srpSub", TRUE);
        parent = GSF_OUTFILE(storage);
    }
    for (const auto &[name, bytes] : streams) {
        // FALSE makes a plain stream, written whole, then closed and released before the next one.
        GsfOutput *stream = gsf_outfile_new_child(parent, name, FALSE);
        gsf_output_write(stream, size_t(bytes.size()), reinterpret_cast<const guint8 *>(bytes.constData()));
        gsf_output_close(stream);
        g_object_unref(stream);
    }
    // Children are closed before the compound file and the compound file before its output is
    // released, so each stream is done before the file itself is finished.
    if (storage) {
        gsf_output_close(storage);
        g_object_unref(storage);
    }
    gsf_output_close(GSF_OUTPUT(compound));
    g_object_unref(compound);
    g_object_unref(output);
    return path;
}

TEST(SrpFile, WritesAndReadsTheAnswerAreaAndTheWorkbook)
{
    const QString path = testenv::makeTempFolder(QStringLiteral("srp")) + QStringLiteral("/报表.srp");
    // Column 255 and row 65535 are the largest values kept; the error cases below refuse 256 and
    // 65536.
    srpfile::writeFile(path, {QPoint(255, 65535), workbookFile()});
    const SrpFile content = srpfile::readFile(path);
    EXPECT_EQ(content.setpoint, QPoint(255, 65535));
    EXPECT_EQ(content.workbookFile, workbookFile());
    // The same streams written by another writer read the same.
    const SrpFile other = srpfile::readFile(
        compoundFile({{"Setpoint", littleEndian(3, 9) + QByteArray("extra")}, {"srp", workbookFile()}}));
    EXPECT_EQ(other.setpoint, QPoint(3, 9));
    EXPECT_EQ(srpfile::loadSheet(other)->text(0, 0), QStringLiteral("资产负债表"));
}

TEST(SrpFile, AFileThatIsNoStatementSaysWhy)
{
    const QString plain = testenv::makeTempFolder(QStringLiteral("plain")) + QStringLiteral("/plain.srp");
    QFile file(plain);
    file.open(QIODevice::WriteOnly);
    file.write("not a compound file");
    file.close();
    const QByteArray workbook = workbookFile();
    // Each case names a path and the exact message its SheetError must carry.
    const struct
    {
        QString path;
        const char *message;
    } cases[] = {
        {plain, "所选文件不是报表文件。"},
        {plain + QStringLiteral(".missing"), "无法打开报表文件。"},
        {compoundFile({{"Setpoint", littleEndian(7, 14)}, {"srp", workbook}}, false), "所选文件不是报表文件：其中没有报表的答题区域和工作簿。"},
        {compoundFile({{"srp", workbook}}), "报表文件不完整：缺少答题区域的设置。"},
        {compoundFile({{"Setpoint", littleEndian(7, 14)}}), "报表文件不完整：缺少报表的工作簿。"},
        {compoundFile({{"Setpoint", QByteArray(4, '\0')}, {"srp", workbook}}), "报表文件不完整：答题区域的设置只有 4 字节，应为 8 字节。"},
        {compoundFile({{"Setpoint", littleEndian(256, 14)}, {"srp", workbook}}), "报表文件的答题区域超出工作表范围。"},
        {compoundFile({{"Setpoint", littleEndian(7, -1)}, {"srp", workbook}}), "报表文件的答题区域超出工作表范围。"},
        {compoundFile({{"Setpoint", littleEndian(7, 65536)}, {"srp", workbook}}), "报表文件的答题区域超出工作表范围。"},
    };
    // A read that returns instead of throwing counts as a failure naming the message that was due.
    for (const auto &c : cases) {
        try {
            srpfile::readFile(c.path);
            ADD_FAILURE() << "read " << c.message;
        } catch (const SheetError &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
    // An Excel workbook renamed .srp, and a statement cut short, say so in words
    // the learner can act on, the second with the size that is there.
    const QString folder = testenv::makeTempFolder(QStringLiteral("damaged"));
    // The file is flushed and closed when out goes out of scope on return; only its name is passed
    // on.
    const auto written = [&folder](const QString &name, const QByteArray &bytes) {
        QFile out(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    // A whole statement is written first so that its bytes can be cut to half and to 300 bytes
    // below.
    QFile whole(compoundFile({{"Setpoint", littleEndian(7, 14)}, {"srp", workbook}}));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // For a statement of, say, 3072 bytes, the cut file holds 1536 and the message must name 1536.
    const QByteArray statement = whole.readAll();
    const struct
    {
        QString path;
        QString message;
    } damaged[] = {
        {written(QStringLiteral("renamed.srp"), workbook),
         QStringLiteral("所选文件是 Excel 工作簿，不是报表文件：报表文件里除了工作簿还有答题区域，"
                        "只把扩展名改为 .srp 的工作簿不能作为报表打开。")},
        {written(QStringLiteral("cut.srp"), statement.left(statement.size() / 2)),
         QStringLiteral("报表文件不完整（只有 %1 字节，缺少后面的部分），无法读取。").arg(statement.size() / 2)},
        {written(QStringLiteral("header.srp"), statement.left(300)),
         QStringLiteral("报表文件不完整（只有 300 字节，缺少后面的部分），无法读取。")},
    };
    for (const auto &c : damaged) {
        try {
            srpfile::readFile(c.path);
            ADD_FAILURE() << "read " << qPrintable(c.message);
        } catch (const SheetError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // A statement whose workbook stream is not a workbook is refused when loaded.
    const SrpFile garbage = srpfile::readFile(compoundFile({{"Setpoint", littleEndian(7, 14)}, {"srp", "garbage"}}));
    EXPECT_THROW(srpfile::loadSheet(garbage), SheetError);
}

} // namespace
