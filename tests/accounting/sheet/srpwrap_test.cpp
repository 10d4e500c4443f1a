// The statement tool as the build runs it: what it refuses, what it warns
// about, and that every line it prints is the tool's own, in Chinese.
#include "answerarea.h"
#include "biffreader.h"
#include "sheetmodel.h"
#include "srpfile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    int status = -1;
    QString errors;
};

ToolRun srpwrap(const QString &workbook, int x, int y, const QString &statement)
{
    QProcess process;
    process.start(QStringLiteral(SRPWRAP), {workbook, QString::number(x), QString::number(y), statement});
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// An answer area whose own content passes the answer field is refused with
// the figures the statement form gives when it refuses to open it, and no
// statement is written; a smaller area of the same workbook is wrapped.
TEST(Srpwrap, RefusesAnAnswerAreaTheFormCannotOpenWithTheFormsFigures)
{
    QTemporaryDir dir;
    const QString workbook = QStringLiteral(SHEET_CRAFTED "/numbers_12000.xls");
    SheetModel sheet;
    BiffReader::read(srpfile::workbookStream(fileBytes(workbook)), &sheet);
    const qsizetype bytes = answerarea::codePageBytes(answerarea::describe(sheet, QPoint(11, 65534)));
    ASSERT_GT(bytes, answerarea::fieldBytes);
    const ToolRun refused = srpwrap(workbook, 11, 65534, dir.filePath(QStringLiteral("huge.srp")));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors, QStringLiteral("srpwrap: 报表答题区域中的内容过多（%1 字节），超出答案能容纳的 65535 字节，无法打开。\n")
                                  .arg(bytes));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("huge.srp"))));
    const ToolRun wrapped = srpwrap(workbook, 3, 3, dir.filePath(QStringLiteral("small.srp")));
    EXPECT_EQ(wrapped.status, 0) << qPrintable(wrapped.errors);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("small.srp"))));
}

// Hidden columns and rows in the answer area are named with what they hold.
TEST(Srpwrap, WarnsOfHiddenCellsInTheAnswerArea)
{
    QTemporaryDir dir;
    const ToolRun run = srpwrap(QStringLiteral(WRITER_WORKBOOKS "/libreoffice-statement.xls"), 5, 9,
                            dir.filePath(QStringLiteral("statement.srp")));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.errors.contains(
        QStringLiteral("srpwrap: 警告：答题区域 A1:G12 中有隐藏的列 F，行 9、10，报表不显示它们，答案中也没有它们；"
                       "其中有内容的 6 个单元格：F1, F2, A9, B9, A10, B10\n")))
        << qPrintable(run.errors);
}

// A damaged workbook is named in Chinese, with no line from the libraries
// under the tool.
TEST(Srpwrap, NamesADamagedWorkbookInChineseOnly)
{
    QTemporaryDir dir;
    const QByteArray whole = fileBytes(QStringLiteral(WRITER_WORKBOOKS "/libreoffice-statement.xls"));
    QFile cut(dir.filePath(QStringLiteral("cut.xls")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.left(3000));
    cut.close();
    const ToolRun run = srpwrap(cut.fileName(), 3, 5, dir.filePath(QStringLiteral("cut.srp")));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, QStringLiteral("srpwrap: 工作簿文件不完整（只有 3000 字节，缺少后面的部分），无法读取。\n"));
}

} // namespace
