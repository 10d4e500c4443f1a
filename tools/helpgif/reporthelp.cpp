/*
 * Parses a report question's four-part answer and replays filling it into a live statement form,
 * capturing a captioned help frame with its display time after each step. reportFrames opens the
 * template file, types the two amounts into B3 and B4 and the formula into B5, then sets B5's font
 * size. Each step appends its frame in order.
 */
#include "reporthelp.h"

#include "helpframe.h"
#include "sheetmodel.h"
#include "spreadsheetview.h"
#include "tdm.h"
#include "treportform.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

bool ReportHelp::parse(const QString &answer, ReportHelp &help)
{
    const QStringList parts = answer.split(QLatin1Char(','));
    // Exactly four comma-separated parts are needed, and the third must begin with '='. So
    // "100,200,=SUM(B3:B4),12" passes, but a formula without '=' or any extra comma fails.
    if (parts.size() != 4 || !parts[2].startsWith(QLatin1Char('=')))
        return false;
    help = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

QList<gifencoder::Frame> reportFrames(const ReportHelp &help, const QString &statementFile)
{
    // The form records the opened file in its current folder: keep that out of the build.
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    // The previous folder is restored at the end, so the caller's working folder is unchanged. The
    // scratch folder is removed when it goes out of scope.
    QDir::setCurrent(scratch.path());
    TDM dm;
    TReportForm form(&dm);
    form.show();
    QList<gifencoder::Frame> frames;
    frames.append({helpFrame(form, QStringLiteral("第1步：点击“打开”按钮，在考生文件夹中选择报表文件"), form.tbsOpen),
                   2500});
    form.loadsrp(statementFile);
    frames.append({helpFrame(form, QStringLiteral("第2步：报表打开后，在答题区域内填写单元格")), 2500});
    SpreadSheetView &sheet = *form.cxSpreadSheet1;
    // Rows are zero-based and column 1 is B. So row 2 is shown to the user as B3 and row 3 as B4,
    // which is why the caption adds 1.
    const QList<std::pair<int, QString>> amounts = {{2, help.cash}, {3, help.receivables}};
    for (const auto &[row, amount] : amounts) {
        sheet.setActiveCell(1, row);
        sheet.setCellText(1, row, amount, true);
        frames.append({helpFrame(form, QStringLiteral("第3步：选中B%1单元格，输入 %2 后按回车").arg(row + 1).arg(amount)),
                       2500});
    }
    sheet.setActiveCell(1, 4);
    sheet.setCellText(1, 4, help.formula, true);
    form.cxSpreadSheet1SetSelection();
    frames.append({helpFrame(form, QStringLiteral("第4步：选中B5，点击 fx 选择函数，得到公式 %1").arg(help.formula),
                             form.RzBitBtn1),
                   3000});
    // B5's existing style is read first so that only its font size changes. toInt gives 0 for a
    // size that is not a number.
    CellStyle style = sheet.sheet().style(1, 4);
    style.fontSize = help.fontSize.toInt();
    sheet.sheet().setStyle(1, 4, style);
    form.cxSpreadSheet1SetSelection();
    frames.append({helpFrame(form, QStringLiteral("第5步：在字号框中把B5的字号设为 %1").arg(help.fontSize), form.cbxSize),
                   2500});
    frames.append({helpFrame(form, QStringLiteral("第6步：关闭报表窗口，或点击操作栏上的“完成”")), 3500});
    form.hide();
    QDir::setCurrent(previous);
    return frames;
}
