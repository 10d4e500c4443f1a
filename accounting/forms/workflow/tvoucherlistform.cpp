/*
 * Shared layout of the voucher dialogs: a text-only toolbar of the given captions, a greyed search
 * box and a read-only, single-row-selection grid over VoucherCDS. Every toolbar entry starts
 * inert; subclasses hand work to the entries they use through inertcontrol::serve, and the base
 * itself serves only the last entry, which closes the dialog. Subclasses reach the dataset through
 * vouchers() and run their work through runGuarded.
 */
#include "tvoucherlistform.h"

#include "datasettablemodel.h"
#include "dialogs.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "tdm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TVoucherListForm::TVoucherListForm(TDM *DM, const QString &caption, const QStringList &buttons, QWidget *parent)
    : QDialog(parent), DM_(DM)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const QString &text : buttons) {
        toolButtons.append(toolbar->addAction(text));
        // Reached with Tab and pressed with Enter or Space, as any button;
        // greyed until the dialog gives the entry its work.
        toolbar->widgetForAction(toolButtons.last())->setFocusPolicy(Qt::TabFocus);
        // Every entry starts inert here; the base serves only the last one, and a subclass serves
        // the entries it uses after this constructor has run.
        inertcontrol::inert(toolButtons.last());
    }
    // The cast picks QDialog's accept, so the last caption closes the dialog with an accepted
    // result.
    inertcontrol::serve(toolButtons.last(), static_cast<QDialog *>(this), &QDialog::accept);

    auto *search = new QHBoxLayout;
    edtSearch = new QLineEdit(this);
    // The lists find nothing: the box is shown greyed rather than taking text
    // that changes nothing.
    inertcontrol::inert(edtSearch);
    search->addWidget(new QLabel(QStringLiteral("查找："), this));
    search->addWidget(edtSearch);

    // The grid reads VoucherCDS itself, so a filter set on the dataset, such as the posting
    // dialog's, also narrows what the grid shows.
    gridModel = new DataSetTableModel(DM->VoucherCDS, this);
    gridModel->setColumns({QStringLiteral("CDate"), QStringLiteral("FGROUPNUM"), QStringLiteral("FEXP"),
                           QStringLiteral("FACCTSUB"), QStringLiteral("FDEBIT"), QStringLiteral("FCREDIT"),
                           QStringLiteral("FCHECKER"), QStringLiteral("FPREPARE"), QStringLiteral("FCASHIER"),
                           QStringLiteral("FCHARGER"), QStringLiteral("FINPUTS")});
    gridModel->setReadOnly(true);
    DBGridEh1 = new QTableView(this);
    DBGridEh1->setModel(gridModel);
    DBGridEh1->verticalHeader()->hide();
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Links the model to the grid's selection, so the actions work on whichever line the learner
    // picks in the grid.
    gridModel->followCurrentRow(DBGridEh1->selectionModel());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(search);
    layout->addWidget(DBGridEh1);
    setFixedSize(960, 480);
}

ClientDataSet &TVoucherListForm::vouchers() const
{
    return *DM_->VoucherCDS;
}

void TVoucherListForm::runGuarded(const std::function<void()> &work)
{
    guardHandler(this, work);
}
