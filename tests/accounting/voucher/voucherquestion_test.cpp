// The shipped voucher questions end to end: Dobrelo's main window, data module
// and editor made as the program makes them, on a copy of a question folder
// from the program folder; the voucher typed into the editor's widgets; the
// answer files written when the main window closes.
#include "../support/ledgertyping.h"
#include "../support/listpick.h"
#include "../support/questionfixture.h"
#include "ledgergrid.h"
#include "tvoucherform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include "utf8text.h"

namespace {

struct Entry {
    const char *summary;
    const char *account; // picked from the account list
    const char *debit;
    const char *credit;
};

class VoucherQuestion : public SystemQuestion
{
protected:
    // Opens the editor through the main window's action and types the voucher.
    void enterVoucher(const QDate &date, int attachments, const QList<Entry> &entries)
    {
        bool typed = false;
        answerWith<TvoucherForm>([&](TvoucherForm &editor) {
            type(editor, date, attachments, entries);
            QTest::mouseClick(editor.btnOK, Qt::LeftButton);
            typed = true;
        });
        trigger("actInputVoucher");
        ASSERT_TRUE(typed) << "the voucher action did not open the editor";
    }

    void type(TvoucherForm &editor, const QDate &date, int attachments, const QList<Entry> &entries)
    {
        editor.dtpFDATE->setFocus();
        editor.dtpFDATE->setDate(date);
        QLineEdit *count = editor.nedtFSERIALNO->findChild<QLineEdit *>();
        count->selectAll();
        QTest::keyClicks(count, QString::number(attachments));
        for (int i = 0; i < entries.size(); ++i) {
            const Entry &entry = entries[i];
            const int row = i + 1;
            typeCell(editor, LedgerGrid::SummaryCol, row, s(entry.summary));
            clickLedgerCell(editor.LedgerGrid1, LedgerGrid::AccountCol, row);
            pickAccount(editor, s(entry.account));
            EXPECT_EQ(editor.LedgerGrid1->cell(LedgerGrid::AccountCol, row), s(entry.account));
            typeCell(editor, LedgerGrid::DebitCol, row, s(entry.debit));
            typeCell(editor, LedgerGrid::CreditCol, row, s(entry.credit));
        }
    }

    // Drops the account list down and clicks the account in it.
    void pickAccount(TvoucherForm &editor, const QString &account)
    {
        ASSERT_TRUE(editor.ComboBox1->isVisible());
        pick(editor.ComboBox1, account);
    }

    void typeCell(TvoucherForm &editor, int col, int row, const QString &text)
    {
        if (!text.isEmpty())
            typeLedgerCell(&editor, editor.LedgerGrid1, col, row, text);
    }
};

const QList<Entry> kCashWithdrawal = {
    {"提取备用金", "1001 库存现金", "5000", ""},
    {"提取备用金", "1002 银行存款", "", "5000"},
};

TEST_F(VoucherQuestion, RightVoucherGivesTheExpectedAnswers)
{
    start(QStringLiteral("voucher01"));
    enterVoucher(QDate(2025, 1, 5), 1, kCashWithdrawal);
    ASSERT_TRUE(QFile::exists(program + QStringLiteral("VoucherCDS.cds")));

    EXPECT_TRUE(form->close());
    const QByteArray expected =
        gbk::encode(s("记账凭证=2025-01-05,提取备用金,1,借 1001 库存现金 5000.00,贷 1002 银行存款 5000.00\r\n"));
    EXPECT_EQ(file(QStringLiteral("q1a.txt")), expected);
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), expected);
    EXPECT_TRUE(termination::requested());
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// The lines may be typed in any order; a wrong amount (in a voucher that
// still balances) is a wrong answer.
TEST_F(VoucherQuestion, LineOrderDoesNotMatterButAmountsDo)
{
    start(QStringLiteral("voucher03"));
    enterVoucher(QDate(2025, 1, 20), 3,
                 {{"购入原材料", "1002 银行存款", "", "56500"},
                  {"购入原材料", "2221 应交税费", "6500", ""},
                  {"购入原材料", "1403 原材料", "50000", ""}});
    EXPECT_TRUE(form->close());
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));

    start(QStringLiteral("voucher02"));
    enterVoucher(QDate(2025, 1, 10), 2,
                 {{"销售商品", "1002 银行存款", "101300", ""},
                  {"销售商品", "6001 主营业务收入", "", "100000"},
                  {"销售商品", "2221 应交税费", "", "1300"}});
    EXPECT_TRUE(form->close());
    EXPECT_NE(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1Da.txt"))).contains(s("贷 2221 应交税费 1300.00")));
}

// Each shipped folder has an animated help picture that Qt can play.
TEST(VoucherQuestionFolders, HelpPicturesAreAnimatedGifs)
{
    for (const char *question : {"voucher01", "voucher02", "voucher03"}) {
        SCOPED_TRACE(question);
        QImageReader reader(QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/") + QLatin1String(question) +
                            QStringLiteral("/help.gif"));
        EXPECT_EQ(reader.format(), QByteArray("gif"));
        EXPECT_TRUE(reader.supportsAnimation());
        EXPECT_GE(reader.imageCount(), 5);
        const int frames = reader.imageCount();
        for (int frame = 0; frame < frames; ++frame) {
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << "frame " << frame << ": " << reader.errorString().toStdString();
            EXPECT_GT(image.width(), 800);
        }
    }
}

} // namespace
