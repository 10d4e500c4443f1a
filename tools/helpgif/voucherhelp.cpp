/*
 * Parses a voucher question's comma-separated answer and replays entering it in a live voucher
 * form, one help frame per step. parse reads the date, the summary, the attachment count and then
 * one entry per remaining part. voucherFrames sets the header fields, fills one grid row per entry
 * with the shared summary, and ends on the OK button.
 */
#include "voucherhelp.h"

#include "helpframe.h"

#include "ledgergrid.h"
#include "tdm.h"
#include "tvoucherform.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>

bool VoucherHelp::parse(const QString &answer, VoucherHelp &help)
{
    const QStringList parts = answer.split(QLatin1Char(','));
    // A date, a summary, an attachment count and at least one entry are required, so fewer than
    // four parts fails.
    if (parts.size() < 4)
        return false;
    help.date = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
    help.summary = parts[1];
    bool ok = false;
    help.attachments = parts[2].toInt(&ok);
    if (!help.date.isValid() || !ok)
        return false;
    // Each part is split at its first and last blank, so the account text may itself hold blanks.
    // "借 1001 库存现金 5000.00" gives debit, "1001 库存现金" and "5000.00". Any direction word other than
    // 借 counts as credit.
    for (const QString &part : parts.mid(3)) {
        // "借 1001 库存现金 5000.00": direction, account text (with its blank), amount.
        const qsizetype first = part.indexOf(QLatin1Char(' '));
        const qsizetype last = part.lastIndexOf(QLatin1Char(' '));
        // first is -1 when there is no blank and 0 when the part starts with one. last equals
        // first when there is only one blank. Each case fails, because direction, account and
        // amount each need their own span.
        if (first <= 0 || last <= first)
            return false;
        help.lines.append({part.left(first) == QStringLiteral("借"), part.mid(first + 1, last - first - 1),
                           part.mid(last + 1)});
    }
    return true;
}

namespace {

// A trailing ".00" is dropped, so "5000.00" goes into the grid as "5000" while "5000.50" stays as
// written. The caption still shows the amount exactly as given.
QString amountText(const QString &amount)
{
    QString text = amount;
    if (text.endsWith(QStringLiteral(".00")))
        text.chop(3);
    return text;
}

} // namespace

QList<gifencoder::Frame> voucherFrames(const VoucherHelp &help)
{
    TDM dm;
    TvoucherForm form(&dm);
    form.show();
    QList<gifencoder::Frame> frames;
    frames.append({helpFrame(form, QStringLiteral("第1步：在“总账管理”页点击“填制凭证”，打开记账凭证")), 2500});

    form.dtpFDATE->setDate(help.date);
    form.nedtFSERIALNO->setValue(help.attachments);
    frames.append({helpFrame(form, QStringLiteral("第2步：填写凭证日期 %1 和附单据数 %2")
                                   .arg(help.date.toString(QStringLiteral("yyyy-MM-dd")))
                                   .arg(help.attachments)),
                   2500});

    // The first entry goes to grid row 1. Entries beyond the form's EntryLines rows are neither
    // filled nor shown.
    for (int i = 0; i < help.lines.size() && i < TvoucherForm::EntryLines; ++i) {
        const VoucherHelp::Line &line = help.lines[i];
        const int row = i + 1;
        form.LedgerGrid1->setCell(LedgerGrid::SummaryCol, row, help.summary);
        form.LedgerGrid1->setCell(LedgerGrid::AccountCol, row, line.account);
        form.LedgerGrid1->setCell(line.debit ? LedgerGrid::DebitCol : LedgerGrid::CreditCol, row,
                                  amountText(line.amount));
        form.LedgerGrid1->setCurrentCell(row, LedgerGrid::AccountCol); // the account list over the cell
        frames.append({helpFrame(form, QStringLiteral("第3步：第%1行录入摘要，点击科目格选择“%2”，%3金额 %4")
                                       .arg(row)
                                       .arg(line.account, line.debit ? QStringLiteral("借方") : QStringLiteral("贷方"),
                                            line.amount)),
                       2500});
    }

    // The current cell moves back to the first row's summary column, so the final frame is not
    // taken on an account cell.
    form.LedgerGrid1->setCurrentCell(1, LedgerGrid::SummaryCol);
    frames.append({helpFrame(form, QStringLiteral("第4步：点击“确定”保存凭证，再点击操作栏上的“完成”"), form.btnOK), 3500});
    return frames;
}
