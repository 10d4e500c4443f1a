#pragma once
#include <QDialog>

// The financial statement form. Its content comes with the statement
// work; until then it is an empty form that the learner closes.
class TReportForm : public QDialog
{
    Q_OBJECT
public:
    explicit TReportForm(QWidget *parent = nullptr);
};
