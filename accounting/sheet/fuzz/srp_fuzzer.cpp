// Feeds arbitrary bytes to the statement-file reader at three depths: as a
// whole statement file, as the workbook file inside it, and as the workbook
// stream itself (where most of our own parsing is). The first byte picks the
// depth. Formula text goes through the parser and the engine as well.
// How to build and run: see ../CMakeLists.txt.
#include "authoringchecks.h"
#include "biffreader.h"
#include "formulaparser.h"
#include "sheeterror.h"
#include "sheetmodel.h"
#include "srpfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    SheetModel sheet;
    sheet.setCellText(0, 0, QStringLiteral("keep"), true);
    try {
        switch (data[0] % 4) {
        case 0: {
            const SrpFile content = srpfile::read(bytes);
            if (content.setpoint.x() < 0 || content.setpoint.x() > srpfile::maxSetpointX || content.setpoint.y() < 0
                || content.setpoint.y() > srpfile::maxSetpointY)
                std::abort();
            srpfile::loadSheet(content);
            break;
        }
        case 1:
            srpfile::loadSheet({QPoint(), bytes});
            break;
        case 2: {
            BiffReport report;
            BiffReader::read(bytes, &sheet, &report);
            authoringWarnings(report, sheet, QPoint(7, 14));
            // What was read must stand further entries and a recalculation.
            sheet.setCellText(1, 1, QStringLiteral("=SUM(A1:IV65536)+A1"), true);
            break;
        }
        case 3:
            sheet.setCellText(2, 2, QLatin1Char('=') + QString::fromUtf8(bytes), true);
            if (const auto parsed = FormulaParser::parse(QString::fromUtf8(bytes))) {
                // The sheet's own spelling must parse to the same spelling.
                const auto again = FormulaParser::parse(formulaText(*parsed));
                if (!again || formulaText(*again) != formulaText(*parsed))
                    std::abort();
            }
            break;
        }
    } catch (const SheetError &) {
    }
    return 0;
}
