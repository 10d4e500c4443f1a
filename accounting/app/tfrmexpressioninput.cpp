/*
 * Builds the formula dialog and fills its function list from a fixed help table. Choosing a
 * function writes its name with empty parentheses into the expression and shows its usage and
 * description in the memo. The two buttons end the dialog with 1 or 2. The caller fills and reads
 * the expression and the cell-reference label.
 */
#include "tfrmexpressioninput.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// One entry per function. Its index in functions equals its row in the combo box, which
// RzComboBox1Change relies on.
struct FunctionHelp
{
    const char *name;
    const char *usage;
    const char *description;
};

const FunctionHelp functions[] = {
    {"SUM", "SUM(number1,number2,...)", "计算单元格区域所有数值的和"},
    {"AVERAGE", "AVERAGE(number1,number2,...)", "返回其参数的算术平均值；参数可以是数值或包含数值的名称、数组或引用"},
    {"MAX", "MAX(number1,number2,...)", "返回一组数值中的最大值，忽略逻辑值及文本"},
    {"MIN", "MIN(number1,number2,...)", "返回一组数值中的最小值，忽略逻辑值及文本"},
    {"TRUNC", "TRUNC(number1)", "返回数值中的整数"},
    {"MOD", "MOD(number,divisor)", "返回两数相除的余数"},
    {"ROUND", "ROUND(number,num_digits)", "按指定的位数对进行四舍五入"},
};

} // namespace

TfrmExpressionInput::TfrmExpressionInput(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExpressionInput"));
    setWindowTitle(QStringLiteral("计提公式"));
    auto *layout = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("="), this);
    edtExpression = new QLineEdit(this);
    edtExpression->setObjectName(QStringLiteral("edtExpression"));
    pnCellsRect = new QLabel(this);
    pnCellsRect->setObjectName(QStringLiteral("pnCellsRect"));
    pnCellsRect->setFrameShape(QFrame::StyledPanel);
    pnCellsRect->setMinimumWidth(90);
    RzComboBox1 = new QComboBox(this);
    RzComboBox1->setObjectName(QStringLiteral("RzComboBox1"));
    for (const FunctionHelp &function : functions)
        RzComboBox1->addItem(QString::fromLatin1(function.name));
    // No function is chosen at first, so the memo stays empty until the learner picks one.
    RzComboBox1->setCurrentIndex(-1);
    RzMemo1 = new QPlainTextEdit(this);
    RzMemo1->setObjectName(QStringLiteral("RzMemo1"));
    RzMemo1->setReadOnly(true);
    RzMemo1->setFixedHeight(80);
    btnOK = new QPushButton(QStringLiteral("确认"), this);
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    layout->addWidget(pnCellsRect, 0, 0);
    layout->addWidget(Label1, 0, 1);
    layout->addWidget(edtExpression, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("选择函数："), this), 1, 0);
    layout->addWidget(RzComboBox1, 1, 1, 1, 2);
    layout->addWidget(RzMemo1, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons, 3, 0, 1, 3);
    resize(420, 220);
    // activated fires only on a user's choice, so a change made by code does not overwrite the
    // expression.
    connect(RzComboBox1, &QComboBox::activated, this, [this] { RzComboBox1Change(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
}

// The chosen function goes into the expression with its parentheses, the
// caret between them, and the memo shows how it is used.
void TfrmExpressionInput::RzComboBox1Change()
{
    const int index = RzComboBox1->currentIndex();
    // Guards the -1 that means no choice.
    if (index < 0 || index >= int(std::size(functions)))
        return;
    const FunctionHelp &function = functions[index];
    // This replaces the whole expression, so anything typed before is lost.
    edtExpression->setText(QString::fromLatin1(function.name) + QStringLiteral("()"));
    RzMemo1->clear();
    RzMemo1->appendPlainText(QString::fromLatin1(function.usage));
    RzMemo1->appendPlainText(QString::fromUtf8(function.description));
    edtExpression->setFocus();
    // The caret lands after the opening parenthesis. For ROUND, length 5 plus 1 gives position 6,
    // between "(" and ")".
    edtExpression->setCursorPosition(int(qstrlen(function.name)) + 1);
}
