#pragma once
#include <QDialog>

// The statement form's formula input dialog, created at start-up after the
// statement form. Its content comes with the statement work.
class TfrmExpressionInput : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExpressionInput(QWidget *parent = nullptr);
};
