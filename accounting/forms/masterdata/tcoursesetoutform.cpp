#include "tcoursesetoutform.h"

#include "clientdataset.h"
#include "datasetgriddelegate.h"
#include "datasettablemodel.h"
#include "dialogs.h"
#include "fielddef.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "money.h"
#include "rowwrite.h"
#include "tcoursesetoutdetailform.h"
#include "tdm.h"
#include "twolevelheader.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kDetailAccount = QStringLiteral("1122");

// The balance columns of an account kept by customer detail take no typing:
// its balance is the total of its detail.
class BalanceModel : public DataSetTableModel
{
public:
    BalanceModel(ClientDataSet *balances, QObject *parent) : DataSetTableModel(balances, parent), balances_(balances) {}

    bool keptByDetail(const QModelIndex &index) const
    {
        const FieldDef *field = fieldAt(index.column());
        if (!field || (field->name != QLatin1String("OriginalCurrency") && field->name != QLatin1String("StandardCoin")))
            return false;
        const int code = balances_->findField(QStringLiteral("CourseCode"));
        return code >= 0 && balances_->valueAt(index.row(), code).toString() == kDetailAccount;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const Qt::ItemFlags result = DataSetTableModel::flags(index);
        return keptByDetail(index) ? result & ~Qt::ItemIsEditable : result;
    }

private:
    ClientDataSet *balances_;
};

} // namespace

TCourseSetOutForm::TCourseSetOutForm(TDM *DM, QWidget *parent)
    : QDialog(parent), DM_(DM), balances_(DM->CourseSetOutCDS)
{
    setObjectName(QStringLiteral("TCourseSetOutForm"));
    setWindowTitle(QStringLiteral("科目期初"));
    resize(900, 560);

    toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    RefreshAct = toolBar->addAction(QStringLiteral("刷新"));
    inertcontrol::inert(RefreshAct);
    BtnOut = toolBar->addAction(QStringLiteral("关闭"), this, &TCourseSetOutForm::BtnOutClick);

    DBGridEh1 = new QTableView(this);
    DBGridEh1->setHorizontalHeader(new TwoLevelHeader(DBGridEh1));
    auto *model = new BalanceModel(balances_, this);
    model->setColumns({QStringLiteral("CourseCode"), QStringLiteral("CourseName"), QStringLiteral("Orientation"),
                       QStringLiteral("Currency"), QStringLiteral("UOM"), QStringLiteral("OriginalCurrency"),
                       QStringLiteral("StandardCoin"), QStringLiteral("Count")});
    model->setColumnTitle(QStringLiteral("OriginalCurrency"), QStringLiteral("年初余额|原币"));
    model->setColumnTitle(QStringLiteral("StandardCoin"), QStringLiteral("年初余额|本位币"));
    model->setColumnTitle(QStringLiteral("Count"), QStringLiteral("年初余额|数量"));
    DBGridEh1->setModel(model);
    DBGridEh1->setItemDelegate(
        new DataSetGridDelegate(DBGridEh1, {QStringLiteral("OriginalCurrency"), QStringLiteral("StandardCoin")}));
    // A double-click opens the detail; typing or F2 edits a cell. A click on
    // the current cell opens no editor: it would open after the double-click
    // interval and take the next double-click for itself.
    DBGridEh1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    model->followCurrentRow(DBGridEh1->selectionModel());
    showDataSetErrors(model, this);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TCourseSetOutForm::DBGridEh1DblClick);
    DBGridEh1->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(DBGridEh1, 1);
}

// Only the receivables (1122) are kept by customer.
void TCourseSetOutForm::DBGridEh1DblClick()
{
    guardHandler(this, [this] {
        if (balances_->isEmpty() || balances_->fieldByName(QStringLiteral("CourseCode")).asString() != QLatin1String("1122"))
            return;
        showDetail();
        postTotal();
    });
}

void TCourseSetOutForm::showDetail()
{
    if (!detailForm_)
        detailForm_ = new TCourseSetOutdetailForm(DM_, this);
    detailForm_->edtCourseCode->setText(balances_->fieldByName(QStringLiteral("CourseCode")).asString() + QLatin1Char(' ')
                                        + balances_->fieldByName(QStringLiteral("CourseName")).asString());
    detailForm_->edtCurrency->setText(balances_->fieldByName(QStringLiteral("Currency")).asString());
    detailForm_->edtOrientation->setText(balances_->fieldByName(QStringLiteral("Orientation")).asString());
    // The detail keeps its lines from one opening to the next, so that a
    // learner can add a customer later and the total still covers the first.
    ClientDataSet &items = *DM_->CourseSetOutItmeCDS;
    if (!items.active())
        items.createDataSet();
    heldLines_ = !items.isEmpty();
    dialogs::showModal(detailForm_);
}

// The detail's total, added in cents, becomes the balance in original currency.
// It is posted at once: left in edit, a later cancel in the grid would drop it.
// A detail whose last line was deleted leaves a balance of nothing, not the
// total of lines that are gone.
void TCourseSetOutForm::postTotal()
{
    ClientDataSet &items = *DM_->CourseSetOutItmeCDS;
    if (items.state() != ClientDataSet::State::Browse)
        items.post();
    if (items.isEmpty() && !heldLines_)
        return;
    money::Sum total;
    for (items.first(); !items.eof(); items.next())
        total.add(items.fieldByName(QStringLiteral("Sum")).asFloat());
    rowwrite::editRow(*balances_, [&] {
        balances_->fieldByName(QStringLiteral("OriginalCurrency")).setValue(total.amount());
    });
}

// Typing (or F2) into the balance of an account kept by customer detail
// opens the detail, where its balance is made.
bool TCourseSetOutForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGridEh1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool typing = key->key() == Qt::Key_F2 ||
                            (!key->text().isEmpty() && key->text().at(0).isPrint() &&
                             !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
        const auto *model = static_cast<const BalanceModel *>(DBGridEh1->model());
        if (typing && model->keptByDetail(DBGridEh1->currentIndex())) {
            DBGridEh1DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCourseSetOutForm::BtnOutClick()
{
    close();
}
