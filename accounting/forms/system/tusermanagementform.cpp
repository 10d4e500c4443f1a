#include "tusermanagementform.h"

#include "datasettablemodel.h"
#include "dialogs.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "rightscolourdelegate.h"
#include "rowwrite.h"
#include "tdm.h"
#include "tedituserform.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TusermanagementForm::TusermanagementForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    FormCreate();
}

void TusermanagementForm::FormCreate()
{
    setObjectName(QStringLiteral("usermanagementForm"));
    setWindowTitle(QStringLiteral("用户管理"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ModifyAct = toolbar->addAction(QStringLiteral("修改"));
    NewAct = toolbar->addAction(QStringLiteral("新增"));
    DeleteAct = toolbar->addAction(QStringLiteral("删除"));
    RefreshAct = toolbar->addAction(QStringLiteral("刷新"));
    BtnOut = toolbar->addAction(QStringLiteral("关闭"));
    connect(ModifyAct, &QAction::triggered, this, &TusermanagementForm::ModifyActExecute);
    connect(NewAct, &QAction::triggered, this, &TusermanagementForm::NewActExecute);
    connect(BtnOut, &QAction::triggered, this, &TusermanagementForm::BtnOutClick);
    inertcontrol::inert(DeleteAct);
    inertcontrol::inert(RefreshAct);
    // Without an operator list (the question names none) there is nothing to
    // change or add to.
    inertcontrol::liveWithRows(ModifyAct, DM_->UserManagerCDS);
    inertcontrol::liveWhileOpen(NewAct, DM_->UserManagerCDS);

    auto *search = new QHBoxLayout;
    edtSearch = new QLineEdit(this);
    // The list finds nothing: the box is shown greyed rather than taking text
    // that changes nothing (修改 would then still work on the current row).
    inertcontrol::inert(edtSearch);
    search->addWidget(new QLabel(QStringLiteral("查找："), this));
    search->addWidget(edtSearch);

    auto *model = new DataSetTableModel(DM_->UserManagerCDS, this);
    model->setReadOnly(true);
    DBGridEh1 = new QTableView(this);
    DBGridEh1->setModel(model);
    DBGridEh1->setItemDelegate(new RightsColourDelegate(DBGridEh1));
    DBGridEh1->verticalHeader()->hide();
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model->followCurrentRow(DBGridEh1->selectionModel());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(search);
    layout->addWidget(DBGridEh1);
    setFixedSize(720, 420);
}

TEditUserForm *TusermanagementForm::editUserForm()
{
    if (!EditUserForm_)
        EditUserForm_ = new TEditUserForm(DM_, this);
    return EditUserForm_;
}

void TusermanagementForm::writeRights()
{
    ClientDataSet &users = *DM_->UserManagerCDS;
    const QList<QCheckBox *> &items = editUserForm()->authorityItems;
    for (int k = 0; k < items.size(); ++k)
        users.fieldByName(QStringLiteral("authority%1").arg(k + 1))
            .setValue(items[k]->isChecked() ? QStringLiteral("允许") : QStringLiteral("禁止"));
}

// A new operator: an empty row shown in the dialog, stored only on 确认.
// Without an operator list (the question names none) there is nothing to add to.
void TusermanagementForm::NewActExecute()
{
    ClientDataSet &users = *DM_->UserManagerCDS;
    if (!_canNew || !users.active())
        return;
    guardHandler(this, [&] {
        users.append();
        try {
            editUserForm()->setNaming(true);
            if (dialogs::showModal(editUserForm()) != 1) {
                users.cancel();
                return;
            }
            users.fieldByName(QStringLiteral("UserName")).setValue(EditUserForm_->UserNameEdt->text());
            writeRights();
            users.post();
        } catch (const DataSetError &) {
            users.cancel();
            throw;
        }
    });
}

// The current operator's rights; the name is not written back, an operator
// keeps the name it has.
void TusermanagementForm::ModifyActExecute()
{
    ClientDataSet &users = *DM_->UserManagerCDS;
    if (!_canModify || !users.active() || users.isEmpty())
        return;
    editUserForm()->setNaming(false);
    if (dialogs::showModal(editUserForm()) != 1)
        return;
    guardHandler(this, [&] { rowwrite::editRow(users, [&] { writeRights(); }); });
}

void TusermanagementForm::BtnOutClick()
{
    done(1);
}
