#pragma once
#include <QDialog>

// The account-set chooser. Its content comes with the account-set
// work; until then it is an empty form that the learner closes.
class TopenAccountingForm : public QDialog
{
    Q_OBJECT
public:
    explicit TopenAccountingForm(QWidget *parent = nullptr);
};
