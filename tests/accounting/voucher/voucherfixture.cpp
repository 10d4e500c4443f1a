/*
 * Sets up and tears down each voucher test. Setup sends message boxes to the test seam, points the
 * program folder at a fresh temporary folder, enters the shared folder and then makes a new editor
 * over the data module. Teardown destroys the editor before it checks that the shared folder was
 * left untouched and restores it. The helpers drive the editor's grid and account list as a user
 * would. They read stored vouchers back from either the VoucherCDS.cds file or the live dataset,
 * giving each row as a map from field name to value.
 */
#include "voucherfixture.h"

#include "datapacket.h"
#include "dialogs.h"
#include "ledgergrid.h"
#include "paths.h"
#include "testenv.h"

#include <QComboBox>
#include <QFile>

void VoucherFixture::SetUp()
{
    dialogs::testing::enable();
    // Drops messages left from an earlier test, so each test sees only its own.
    dialogs::testing::clear();
    // The trailing slash lets savedFile append the file name directly.
    program = testenv::makeTempFolder(QStringLiteral("voucher")) + QLatin1Char('/');
    winpath::testing::setProgramFolder(program);
    // Started from a shared folder that holds links under the names it writes.
    shared.enter();
    // The editor is made last, once the program folder and the shared folder are in place.
    form = std::make_unique<TvoucherForm>(&dm);
}

void VoucherFixture::TearDown()
{
    // The editor goes first, so the shared-folder check covers everything it did.
    form.reset();
    shared.expectUntouched();
    shared.restore();
    winpath::testing::setProgramFolder(QString());
}

void VoucherFixture::fillLine(int row, const QString &summary, const QString &account, const QString &debit,
                              const QString &credit)
{
    form->LedgerGrid1->setCell(LedgerGrid::SummaryCol, row, summary);
    form->LedgerGrid1->setCell(LedgerGrid::AccountCol, row, account);
    form->LedgerGrid1->setCell(LedgerGrid::DebitCol, row, debit);
    form->LedgerGrid1->setCell(LedgerGrid::CreditCol, row, credit);
}

void VoucherFixture::chooseAccount(int row, const QString &account)
{
    // Moving to the account cell is what shows the account list over it.
    form->LedgerGrid1->setCurrentCell(row, LedgerGrid::AccountCol);
    const int index = form->ComboBox1->findText(account);
    // A fatal assertion here leaves only this helper; the calling test goes on.
    ASSERT_GE(index, 0) << account.toStdString();
    form->ComboBox1->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
    // editor's handler as a real pick would.
    emit form->ComboBox1->activated(index);
}

namespace {

// Pairs each value with its field by position; a row shorter than the field list gives invalid
// QVariants for the missing fields.
std::vector<std::map<QString, QVariant>> keyed(const DataPacket &packet)
{
    std::vector<std::map<QString, QVariant>> rows;
    for (const QVariantList &values : packet.rows) {
        std::map<QString, QVariant> row;
        for (int i = 0; i < packet.fields.size(); ++i)
            row[packet.fields[i].name] = values.value(i);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

std::vector<std::map<QString, QVariant>> VoucherFixture::savedRows() const
{
    QFile file(savedFile());
    // A missing or unreadable file gives no rows, the same result as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return keyed(datapacket::read(file.readAll()));
}

std::vector<std::map<QString, QVariant>> VoucherFixture::dataSetRows() const
{
    std::vector<std::map<QString, QVariant>> rows;
    ClientDataSet &voucher = *dm.VoucherCDS;
    for (int row = 0; row < voucher.recordCount(); ++row) {
        std::map<QString, QVariant> values;
        for (int field = 0; field < voucher.fields().size(); ++field)
            values[voucher.fields()[field].name] = voucher.valueAt(row, field);
        rows.push_back(values);
    }
    return rows;
}
