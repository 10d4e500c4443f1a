#pragma once
#include <QDialog>

class QComboBox;
class QDate;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TDM;

// The login dialog "系统登录": today's date (the question's login date when
// the question sets its own login), the operator picked from the
// operator list and a password that nothing checks. Each showing appends a
// row to LoginCDS; 确定 posts it (the main window takes the login from it) and
// 放弃 or the close box cancel it, so the dataset keeps completed logins only.
class TloginForm : public QDialog
{
    Q_OBJECT
public:
    explicit TloginForm(TDM *DM, QWidget *parent = nullptr);

    void FormShow();
    void btnOKClick();
    void reject() override;

    QDateEdit *DBDateTimeEditEh1 = nullptr;
    QComboBox *RzDBLookupComboBox1 = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    static QDate proposedDate();
    void fillOperators();
    void cancelRow();

    TDM *DM_;
};
