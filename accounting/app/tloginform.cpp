#include "tloginform.h"

TloginForm::TloginForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("loginForm"));
    setWindowTitle(QStringLiteral("系统登录"));
}
