#include "tfixedassetvoucherform.h"

#include "datasettablemodel.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "scrapsplit.h"
#include "tdm.h"
#include "tvoucherform.h"
#include "voucherbuilder.h"
#include "wizardpages.h"

#include <QComboBox>
#include <QDate>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kPurchase = QStringLiteral("购入-增加");
const QString kScrapping = QStringLiteral("减少-报废");

QString text(ClientDataSet &changes, const char *field)
{
    return changes.fieldByName(QLatin1String(field)).asString();
}

double originalValue(ClientDataSet &changes)
{
    return changes.fieldByName(QStringLiteral("OriginalValue")).asFloat();
}

struct BookingLine
{
    bool debit;
    QString account;
    qint64 cents;
};

// The voucher a change is booked with: its summary, its date and its lines
// in order, the debits first.
struct Booking
{
    QString summary;
    QDate date;
    QList<BookingLine> lines;
};

// The current change's voucher: 购入-增加 and 减少-报废 each have one, any
// other change none.
std::optional<Booking> bookingOf(ClientDataSet &changes)
{
    const QString change = text(changes, "ChangeType");
    if (change != kPurchase && change != kScrapping)
        return std::nullopt;
    const ScrapSplit split = ScrapSplit::of(originalValue(changes));
    const QDate date = changes.fieldByName(QStringLiteral("DateChange")).value().toDate();
    if (change == kPurchase)
        return Booking{QStringLiteral("固定资产结转"), date,
                       {{true, QStringLiteral("1601固定资产"), split.originalCents},
                        {false, QStringLiteral("1002银行存款"), split.originalCents}}};
    return Booking{QStringLiteral("报废固定资产"), date,
                   {{true, QStringLiteral("1602累计折旧"), split.depreciationCents},
                    {true, QStringLiteral("1606固定资产清理"), split.disposalCents},
                    {false, QStringLiteral("1601固定资产"), split.originalCents}}};
}

// The vouchers of the ticked changes, in the list's order; the preview and
// the editor are both written from them, so what the learner ticked is what
// is booked, wherever the grid's cursor stands. The cursor is left in place.
QList<Booking> tickedBookings(ClientDataSet &changes)
{
    QList<Booking> bookings;
    if (!changes.active() || changes.isEmpty())
        return bookings;
    const int current = changes.recNo();
    for (changes.first(); !changes.eof(); changes.next()) {
        if (!changes.fieldByName(QStringLiteral("Selected")).asBoolean())
            continue;
        if (const std::optional<Booking> booking = bookingOf(changes))
            bookings << *booking;
    }
    changes.setRecNo(current);
    return bookings;
}

} // namespace

TFixedAssetVoucherForm::TFixedAssetVoucherForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("TFixedAssetVoucherForm"));
    setWindowTitle(QStringLiteral("固定资产凭证"));
    pages = new QStackedWidget(this);
    pages->addWidget(assetPage());
    pages->addWidget(previewPage());
    navigation_ = buildChrome(this, pages);
    connect(navigation_, &WizardPages::pageShown, this, [this](int index) {
        if (index == 1)
            TabSheet2Show();
    });
    resize(720, 420);
}

QWidget *TFixedAssetVoucherForm::assetPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("固定资产列表"), page));
    auto *model = new DataSetTableModel(DM_->FixedAsset2VoucherCDS, this);
    model->setColumns({QStringLiteral("Selected"), QStringLiteral("FixedAssetNo"), QStringLiteral("FixedAssetName"),
                       QStringLiteral("ChangeType"), QStringLiteral("DateChange"), QStringLiteral("DEC"),
                       QStringLiteral("DM")});
    model->setCheckBoxFields({QStringLiteral("Selected")});
    assetGrid = new QTableView(page);
    assetGrid->setModel(model);
    makeSelectionGrid(assetGrid);
    assetGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    assetGrid->horizontalHeader()->setStretchLastSection(true);
    model->followCurrentRow(assetGrid->selectionModel());
    showDataSetErrors(model, this);
    layout->addWidget(assetGrid, 1);
    auto *selection = new QHBoxLayout;
    btnSelectAll = new QPushButton(QStringLiteral("全部选择"), page);
    btnSelectNone = new QPushButton(QStringLiteral("取消选择"), page);
    for (QPushButton *button : {btnSelectAll, btnSelectNone}) {
        button->setAutoDefault(false);
        inertcontrol::inert(button); // they select nothing: the grid's current row is booked
    }
    selection->addWidget(btnSelectAll);
    selection->addWidget(btnSelectNone);
    selection->addStretch();
    layout->addLayout(selection);
    return page;
}

QWidget *TFixedAssetVoucherForm::previewPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *type = new QHBoxLayout;
    type->addWidget(new QLabel(QStringLiteral("凭证类型:"), page));
    cbbVoucherType = new QComboBox(page);
    cbbVoucherType->addItems({QStringLiteral("记账凭证"), QStringLiteral("转账凭证")});
    // The voucher is always a 记 voucher: the kind is not read.
    cbbVoucherType->setEnabled(false);
    type->addWidget(cbbVoucherType);
    type->addStretch();
    layout->addLayout(type);
    layout->addWidget(new QLabel(QStringLiteral("凭证预览:"), page));
    mmopreview = new QPlainTextEdit(page);
    mmopreview->setReadOnly(true);
    // The preview lines its accounts up with blanks, which needs even widths.
    mmopreview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(mmopreview, 1);
    return page;
}

void TFixedAssetVoucherForm::showEvent(QShowEvent *event)
{
    navigation_->restart();
    QDialog::showEvent(event);
}

// The fixed parts end directly before the amount; the blanks line the
// accounts up under one another.
void TFixedAssetVoucherForm::TabSheet2Show()
{
    mmopreview->clear();
    guardHandler(this, [this] {
        for (const Booking &booking : tickedBookings(*DM_->FixedAsset2VoucherCDS)) {
            // 借 opens the first debit, 贷 the credit; further debits only indent.
            bool firstLine = true;
            for (const BookingLine &line : booking.lines) {
                const QString side = !line.debit ? QStringLiteral("       贷  ")
                                     : firstLine ? QStringLiteral("   借  ")
                                                 : QStringLiteral("       ");
                mmopreview->appendPlainText(side + line.account + ScrapSplit::text(line.cents));
                firstLine = false;
            }
        }
    });
}

// The lines of the ticked changes one after the other, as far as the editor's
// lines reach; the header carries the first one's date. With nothing ticked
// the editor is left as it is.
void TFixedAssetVoucherForm::fillVoucher(TvoucherForm &editor)
{
    const QList<Booking> bookings = tickedBookings(*DM_->FixedAsset2VoucherCDS);
    if (bookings.isEmpty())
        return;
    VoucherBuilder builder(editor);
    builder.setHeader(QStringLiteral("固定资产结转"), QStringLiteral("记"), QStringLiteral("0001"),
                      bookings.first().date, 1);
    int row = 1;
    for (const Booking &booking : bookings) {
        for (const BookingLine &line : booking.lines) {
            if (row > TvoucherForm::EntryLines)
                return;
            const QString amount = ScrapSplit::text(line.cents);
            if (line.debit)
                builder.setDebit(row++, booking.summary, line.account, amount);
            else
                builder.setCredit(row++, booking.summary, line.account, amount);
        }
    }
}
