/*
 * Builds the login dialog over the data module's login and user-name datasets. Each show made by
 * the program opens an insert row in LoginCDS, proposes a date and lists the operators. 确定 writes
 * the date and operator into that row, posts it and ends with 1. 放弃 or closing cancels the row and
 * ends with 2. Each data step runs under guardHandler, and done(1) follows only when that guarded
 * step reports success.
 */
#include "tloginform.h"

#include "datasetexception.h"
#include "fieldvalue.h"
#include "formcontrols.h"
#include "handlerguard.h"
#include "questionconfig.h"
#include "tdm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TloginForm::TloginForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("loginForm"));
    setWindowTitle(QStringLiteral("系统登录"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *group = new QGroupBox(QStringLiteral("系统登录"), this);
    // The picker starts on today's date; FormShow replaces it with proposedDate on every show.
    DBDateTimeEditEh1 = formcontrols::datePicker(QDate::currentDate(), group);
    RzDBLookupComboBox1 = new QComboBox(group);
    // Nothing checks it, but what is typed is not shown.
    edtPassword = new QLineEdit(group);
    edtPassword->setEchoMode(QLineEdit::Password);
    auto *fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("注册日期"), DBDateTimeEditEh1);
    fields->addRow(QStringLiteral("操作员"), RzDBLookupComboBox1);
    fields->addRow(QStringLiteral("访问口令"), edtPassword);

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    connect(btnOK, &QPushButton::clicked, this, &TloginForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TloginForm::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setFixedSize(320, 190);
}

void TloginForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system, such as after a restore, do not start a new login
    // row; only shows made by the program do.
    if (!event->spontaneous())
        FormShow();
}

// A new login row dated now, or on the question's own login date when the
// question sets its login (打开帐套 after 关闭帐套 then keeps the question's
// day, which the vouchers take as theirs); and the operator list as the
// question has it.
void TloginForm::FormShow()
{
    guardHandler(this, [&] {
        ClientDataSet &login = *DM_->LoginCDS;
        // The dataset is created empty on first use.
        if (!login.active())
            login.createDataSet();
        cancelRow(); // a row of an earlier showing that never ended
        login.append();
        DBDateTimeEditEh1->setDate(proposedDate());
        fillOperators();
    });
}

QDate TloginForm::proposedDate()
{
    const TActionIniRecord &config = questionConfig().ActionIniRecord;
    // A configured date is used only when NeedLogin is not exactly "1" and userloginDate parses to
    // a valid date. Otherwise the date is today's.
    if (config.NeedLogin != QLatin1String("1")) {
        const QDate configured = fieldvalue::parseDate(config.userloginDate);
        if (configured.isValid())
            return configured;
    }
    return QDateTime::currentDateTime().date();
}

void TloginForm::fillOperators()
{
    RzDBLookupComboBox1->clear();
    ClientDataSet &names = *DM_->UserNameCDS;
    // With no active user list, or one without a username field, the operator list stays empty.
    if (!names.active() || names.findField(QStringLiteral("username")) < 0)
        return;
    const int field = names.findField(QStringLiteral("username"));
    for (int row = 0; row < names.recordCount(); ++row)
        RzDBLookupComboBox1->addItem(names.valueAt(row, field).toString());
    // No operator is preselected, so confirming with none chosen stores an empty login name.
    RzDBLookupComboBox1->setCurrentIndex(-1);
}

void TloginForm::btnOKClick()
{
    ClientDataSet &login = *DM_->LoginCDS;
    const bool stored = guardHandler(this, [&] {
        // A row cancelled by an earlier failure is appended again, so a retry after an error still
        // has a row to post.
        if (login.state() != ClientDataSet::State::Insert)
            login.append();
        try {
            login.fieldByName(QStringLiteral("userloginDate")).setValue(DBDateTimeEditEh1->date());
            login.fieldByName(QStringLiteral("loginname")).setValue(RzDBLookupComboBox1->currentText());
            login.post();
        } catch (const DataSetError &) {
            login.cancel();
            throw;
        }
    });
    if (stored)
        done(1);
}

void TloginForm::reject()
{
    // The open row is cancelled even when the learner gives up, so no half-filled login stays in
    // LoginCDS. done(2) follows whether or not the cancel succeeds.
    guardHandler(this, [&] { cancelRow(); });
    done(2);
}

void TloginForm::cancelRow()
{
    ClientDataSet &login = *DM_->LoginCDS;
    // Only a row being inserted or edited is cancelled; in browse state there is nothing to undo.
    if (login.active() && login.state() != ClientDataSet::State::Browse)
        login.cancel();
}
