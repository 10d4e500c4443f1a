#include "tfrmexpressioninput.h"

TfrmExpressionInput::TfrmExpressionInput(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExpressionInput"));
}
