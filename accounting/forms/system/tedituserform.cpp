#include "tedituserform.h"

#include "handlerguard.h"
#include "tdm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The password edits are a picture of a real system's dialog: nothing reads
// them, so they show a placeholder of the usual length.
const char *const kShownPassword = "790813";

} // namespace

const QStringList &TEditUserForm::rightNames()
{
    static const QStringList names = {QStringLiteral("系统管理"), QStringLiteral("基础编码"),
                                      QStringLiteral("财务处理"), QStringLiteral("应收管理"),
                                      QStringLiteral("应付管理"), QStringLiteral("工资管理"),
                                      QStringLiteral("固定资产")};
    return names;
}

TEditUserForm::TEditUserForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("EditUserForm"));
    setWindowTitle(QStringLiteral("编辑 操作员"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *group = new QGroupBox(QStringLiteral("操作员及权限"), this);
    UserNameEdt = new QLineEdit(group);
    UserPsEdt = new QLineEdit(group);
    UserPsEdt->setEchoMode(QLineEdit::Password);
    UserRePsEdt = new QLineEdit(group);
    UserRePsEdt->setEchoMode(QLineEdit::Password);
    authorityChKG = new QGroupBox(QStringLiteral("操作权限"), group);
    auto *items = new QGridLayout(authorityChKG);
    for (int k = 0; k < rightNames().size(); ++k) {
        auto *item = new QCheckBox(rightNames()[k], authorityChKG);
        items->addWidget(item, k / 3, k % 3);
        authorityItems.append(item);
    }
    auto *fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("操作员名:"), UserNameEdt);
    fields->addRow(QStringLiteral("访问口令:"), UserPsEdt);
    fields->addRow(QStringLiteral("再次确认:"), UserRePsEdt);
    fields->addRow(authorityChKG);

    btnOK = new QPushButton(QStringLiteral("确认"), this);
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnCancel, &QPushButton::clicked, this, &TEditUserForm::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setFixedSize(400, 300);
}

void TEditUserForm::reject()
{
    done(2);
}

void TEditUserForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The current operator: a right is checked when its field says "允许".
void TEditUserForm::FormShow()
{
    guardHandler(this, [&] {
        ClientDataSet &users = *DM_->UserManagerCDS;
        UserNameEdt->setText(users.fieldByName(QStringLiteral("UserName")).asString());
        UserPsEdt->setText(QString::fromLatin1(kShownPassword));
        UserRePsEdt->setText(QString::fromLatin1(kShownPassword));
        for (int k = 0; k < authorityItems.size(); ++k) {
            const QString right = users.fieldByName(QStringLiteral("authority%1").arg(k + 1)).asString();
            authorityItems[k]->setChecked(right == QStringLiteral("允许"));
        }
    });
}
