#pragma once
#include <QDialog>

// The login dialog. Its content comes with the account-set
// work; until then it is an empty form that the learner closes.
class TloginForm : public QDialog
{
    Q_OBJECT
public:
    explicit TloginForm(QWidget *parent = nullptr);
};
