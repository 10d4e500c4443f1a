#pragma once
#include <QDialog>
#include <functional>

class ClientDataSet;
class DataSetTableModel;
class QAction;
class QLineEdit;
class QTableView;
class TDM;

// The layout the voucher manager, check, posting and cashier dialogs share: a
// toolbar of five buttons, a search box and a read-only grid of every entry
// line of VoucherCDS (date and voucher number on a voucher's first line only).
class TVoucherListForm : public QDialog
{
    Q_OBJECT

protected:
    // buttons: the five toolbar captions, in order; the last closes the dialog.
    TVoucherListForm(TDM *DM, const QString &caption, const QStringList &buttons, QWidget *parent);

    ClientDataSet &vouchers() const;
    // Runs a toolbar action's work; a dataset error is shown, not thrown.
    void runGuarded(const std::function<void()> &work);

    TDM *DM_;

public:
    // The toolbar buttons, in order; toolButtons[4] is 关闭. Those the dialog
    // gives no work are greyed.
    QList<QAction *> toolButtons;
    QLineEdit *edtSearch = nullptr;
    QTableView *DBGridEh1 = nullptr;
    DataSetTableModel *gridModel = nullptr;
};
