/*
 * Keeps the global shareForm pointing at the live form; only the form it names clears it.
 */
#include "shareform.h"

TshareForm *shareForm = nullptr;

TshareForm::TshareForm(QWidget *parent)
    : QDialog(parent), HTTPRIO1(ServiceSettings::read())
{
    setObjectName(QStringLiteral("shareForm"));
    shareForm = this;
}

TshareForm::~TshareForm()
{
    if (shareForm == this)
        shareForm = nullptr;
}
