/*
 * Builds the operator dialog: a name edit limited by the GBK width of the UserName field, two
 * password edits and a grid of seven rights check boxes. Each code-driven showing loads the
 * current UserManagerCDS row through FormShow. 确认 checks a new operator's name against every
 * stored operator before closing with 1; 放弃 and the close button give 2. The dialog itself writes
 * nothing to the dataset.
 */
#include "tedituserform.h"

#include "dialogs.h"
#include "gbkwidthvalidator.h"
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
    // Built once. The order must match the authority fields, because FormShow maps item k to field
    // authority k+1.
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
    UserNameEdt->setValidator(new GbkWidthValidator(nameWidth(DM_), UserNameEdt));
    UserPsEdt = new QLineEdit(group);
    UserPsEdt->setEchoMode(QLineEdit::Password);
    UserRePsEdt = new QLineEdit(group);
    UserRePsEdt->setEchoMode(QLineEdit::Password);
    authorityChKG = new QGroupBox(QStringLiteral("操作权限"), group);
    auto *items = new QGridLayout(authorityChKG);
    for (int k = 0; k < rightNames().size(); ++k) {
        auto *item = new QCheckBox(rightNames()[k], authorityChKG);
        // Three per row: index 3 goes to row 1, column 0, and the seven items fill rows 0 to 2,
        // with one item in the last row.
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
    connect(btnOK, &QPushButton::clicked, this, &TEditUserForm::btnOKClick);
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

int TEditUserForm::nameWidth(TDM *DM)
{
    const ClientDataSet &users = *DM->UserManagerCDS;
    const int field = users.findField(QStringLiteral("UserName"));
    // When the dataset has no UserName field, the name is limited to 10 bytes.
    return field < 0 ? 10 : users.fields().at(field).size;
}

void TEditUserForm::setNaming(bool naming)
{
    // The read-only state doubles as the mode flag: btnOKClick checks names only when the box is
    // editable.
    UserNameEdt->setReadOnly(!naming);
}

// A new operator needs a name no other operator has: the list shows one row
// per name, and a row without a name could be neither seen nor told apart.
void TEditUserForm::btnOKClick()
{
    if (!UserNameEdt->isReadOnly()) {
        // Both the typed name and the stored names are trimmed, so " Li" and "Li" count as the
        // same name.
        const QString name = UserNameEdt->text().trimmed();
        QString refusal;
        if (name.isEmpty())
            refusal = QStringLiteral("请输入操作员名。");
        else if (nameIsTaken(name))
            refusal = QStringLiteral("操作员“%1”已经存在，操作员名不能重复。").arg(name);
        if (!refusal.isEmpty()) {
            dialogs::messageBox(this, refusal, windowTitle(), dialogs::MB_OK | dialogs::MB_ICONWARNING);
            UserNameEdt->setFocus();
            return;
        }
    }
    // 1 is the result that the main window's after work waits for.
    done(1);
}

// Every stored operator counts; the row being added holds no name yet.
bool TEditUserForm::nameIsTaken(const QString &name) const
{
    const auto users = DM_->UserManagerCDS->contentCopy();
    const int field = users->findField(QStringLiteral("UserName"));
    // Rows are read by index through valueAt, not by moving a cursor. An inactive set is scanned
    // for no rows, so no name counts as taken.
    for (int row = 0; users->active() && row < users->recordCount(); ++row) {
        if (users->valueAt(row, field).toString().trimmed() == name)
            return true;
    }
    return false;
}

void TEditUserForm::reject()
{
    // The close button and Esc also end here, so every way out other than 确认 gives 2.
    done(2);
}

void TEditUserForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring a minimised window, do not reload the row, so edits
    // made in the open dialog survive.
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
            // Any other text, including an empty field, leaves the right unchecked.
            authorityItems[k]->setChecked(right == QStringLiteral("允许"));
        }
    });
}
