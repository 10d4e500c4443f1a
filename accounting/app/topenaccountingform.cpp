#include "topenaccountingform.h"

TopenAccountingForm::TopenAccountingForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("openAccountingForm"));
    setWindowTitle(QStringLiteral("打开帐套"));
}
