#pragma once
#include <QDialog>

class QPushButton;
class QTableView;
class TDM;

// The account-set chooser "打开帐套": the names of AccountingCDS in a grid;
// the chosen set is the dataset's current row when 确定 ends it with 1.
// 放弃 and the close box end it with 2.
class TopenAccountingForm : public QDialog
{
    Q_OBJECT
public:
    explicit TopenAccountingForm(TDM *DM, QWidget *parent = nullptr);

    void Button1Click();
    void reject() override;

    QTableView *DBGridEh1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
};
