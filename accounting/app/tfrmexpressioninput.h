#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The statement form's formula dialog (计提公式): the expression after "=",
// a list of the functions with the usage and description of the chosen one,
// and the reference of the cells it is for. 确认 returns 1, 放弃 returns 2.
class TfrmExpressionInput : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmExpressionInput(QWidget *parent = nullptr);

    void RzComboBox1Change();

    QLabel *Label1 = nullptr;
    QLineEdit *edtExpression = nullptr;
    QComboBox *RzComboBox1 = nullptr;
    QPlainTextEdit *RzMemo1 = nullptr;
    QLabel *pnCellsRect = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
