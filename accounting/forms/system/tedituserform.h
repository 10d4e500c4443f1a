#pragma once
#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDM;

// The operator dialog "编辑 操作员": the name and the seven rights of the
// current UserManagerCDS row. The operator list writes back what it needs.
// The name takes no more than the field holds, counted in GBK bytes.
class TEditUserForm : public QDialog
{
    Q_OBJECT
public:
    // The names of the rights, in the order of authority1 .. authority7.
    static const QStringList &rightNames();

    explicit TEditUserForm(TDM *DM, QWidget *parent = nullptr);

    void FormShow();
    // Adding an operator names it; changing one keeps its name, so the
    // name box is then read-only.
    void setNaming(bool naming);
    // 确认: closes with 1, unless a new operator's name is empty or taken.
    void btnOKClick();
    void reject() override;

    QLineEdit *UserNameEdt = nullptr;
    QLineEdit *UserPsEdt = nullptr;
    QLineEdit *UserRePsEdt = nullptr;
    QGroupBox *authorityChKG = nullptr;
    // The check items of authorityChKG, item k-1 for authority k.
    QList<QCheckBox *> authorityItems;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    static int nameWidth(TDM *DM);
    bool nameIsTaken(const QString &name) const;

    TDM *DM_;
};
