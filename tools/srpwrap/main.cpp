// Wraps an Excel 97-2003 workbook into a statement file (.srp) with its
// answer area: used by the build to make the question bank's statement
// templates from readable source. It warns about what the statement will not
// show or could not read; the statement is written all the same, unless its
// answer area holds more than the answer can, which the form refuses to open.
// Usage: srpwrap <workbook.xls> <X> <Y> <statement.srp>
#include "answerarea.h"
#include "authoringchecks.h"
#include "biffreader.h"
#include "sheeterror.h"
#include "sheetmodel.h"
#include "srpfile.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: srpwrap <workbook.xls> <X> <Y> <statement.srp>\n");
        return 2;
    }
    QFile workbook(args[1]);
    if (!workbook.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "srpwrap: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    bool xOk = false;
    bool yOk = false;
    const SrpFile content{QPoint(args[2].toInt(&xOk), args[3].toInt(&yOk)), workbook.readAll()};
    if (!xOk || !yOk || content.setpoint.x() < 0 || content.setpoint.x() > srpfile::maxSetpointX
        || content.setpoint.y() < 0 || content.setpoint.y() > srpfile::maxSetpointY) {
        std::fprintf(stderr, "srpwrap: the answer area must be 0..255 and 0..65535\n");
        return 2;
    }
    try {
        SheetModel sheet;
        BiffReport report;
        BiffReader::read(srpfile::workbookStream(content.workbookFile), &sheet, &report);
        for (const QString &warning : authoringWarnings(report, sheet, content.setpoint))
            std::fprintf(stderr, "srpwrap: 警告：%s\n", qPrintable(warning));
        // A statement the form would refuse to open is not written.
        const qsizetype bytes = answerarea::codePageBytes(answerarea::describe(sheet, content.setpoint));
        if (bytes > answerarea::fieldBytes) {
            std::fprintf(stderr, "srpwrap: %s\n", qPrintable(answerarea::tooLargeMessage(bytes, answerarea::fieldBytes)));
            return 1;
        }
        // The statement must read back as the program reads it.
        srpfile::writeFile(args[4], content);
        srpfile::loadSheet(srpfile::readFile(args[4]));
    } catch (const SheetError &error) {
        std::fprintf(stderr, "srpwrap: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
