/*
 * Builds the category edit dialog: width-checked code and name edits, preselected depreciation
 * type and method lists, and free-text boxes for life, salvage and rate, above the confirmRow
 * buttons. btnOKClick decides the result. An empty code or name closes with 2. A life that is not
 * a whole number keeps the dialog open with the edit marked through markLife. Otherwise the dialog
 * closes with 1.
 */
#include "teditfixedassetkindform.h"

#include "confirmrow.h"
#include "dialogs.h"
#include "formcontrols.h"
#include "gbkwidthvalidator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QComboBox *choices(const QStringList &items, int selected, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    box->setCurrentIndex(selected);
    return box;
}

} // namespace

TEditFixedAssetKindForm::TEditFixedAssetKindForm(int codeWidth, int nameWidth, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TEditFixedAssetKindForm"));
    setWindowTitle(QStringLiteral(u"编辑 固定资产类别"));
    edtFixedAssetKindCode = new QLineEdit(this);
    edtFixedAssetKindCode->setValidator(new GbkWidthValidator(codeWidth, edtFixedAssetKindCode));
    edtFixedAssetKindName = new QLineEdit(this);
    edtFixedAssetKindName->setValidator(new GbkWidthValidator(nameWidth, edtFixedAssetKindName));
    cbbDepreciationType = choices({QStringLiteral(u"正常计提折旧"), QStringLiteral(u"永不计提折旧"),
                                   QStringLiteral(u"永远计提折旧")},
                                  0, this);
    // Index 1 preselects 平均年限法.
    cbbDepreciationMethod = choices({QStringLiteral(u"不计提折旧"), QStringLiteral(u"平均年限法"),
                                     QStringLiteral(u"工作量法"), QStringLiteral(u"双倍余额递减法"),
                                     QStringLiteral(u"年数总和法")},
                                    1, this);
    edtExpectedLife = new QLineEdit(this);
    edtNetSalvage = new QLineEdit(this);
    edtYearRate = new QLineEdit(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral(u"固定资产类别编码："), edtFixedAssetKindCode);
    form->addRow(QStringLiteral(u"固定资产类别名称："), edtFixedAssetKindName);
    form->addRow(QStringLiteral(u"折旧类型："), cbbDepreciationType);
    form->addRow(QStringLiteral(u"常用折旧方法："), cbbDepreciationMethod);
    form->addRow(QStringLiteral(u"预计使用年限："), edtExpectedLife);
    form->addRow(QStringLiteral(u"预计净残值："), edtNetSalvage);
    form->addRow(QStringLiteral(u"年折旧率："), edtYearRate);

    QHBoxLayout *buttons = confirmRow(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TEditFixedAssetKindForm::btnOKClick()
{
    // This check comes first, so an empty code or name closes the dialog without judging the life
    // or clearing its mark.
    if (edtFixedAssetKindCode->text().isEmpty() || edtFixedAssetKindName->text().isEmpty()) {
        done(2);
        return;
    }
    // A life the integer field takes: empty (the field stays empty) or a
    // whole number, said aloud when it is neither.
    const bool life = formcontrols::takeWholeNumber(edtExpectedLife);
    // The mark is set on every check, so a corrected life loses a mark left by an earlier attempt.
    markLife(!life);
    if (!life) {
        edtExpectedLife->setFocus();
        dialogs::messageBox(this, QStringLiteral(u"预计使用年限须为整数。"), windowTitle(),
                            dialogs::MB_OK | dialogs::MB_ICONWARNING);
        // Focus is set again after the modal box closes, which returns the caret to the life edit.
        edtExpectedLife->setFocus();
        return;
    }
    done(1);
}

void TEditFixedAssetKindForm::reject()
{
    done(2);
}

bool TEditFixedAssetKindForm::isLifeMarked() const
{
    // The mark is read from the dynamic property, not from the style sheet, so it does not depend
    // on how the edit is styled.
    return edtExpectedLife->property("missing").toBool();
}

void TEditFixedAssetKindForm::markLife(bool marked)
{
    edtExpectedLife->setProperty("missing", marked);
    // An empty style sheet removes the red border.
    edtExpectedLife->setStyleSheet(marked ? QStringLiteral("QLineEdit { border: 1px solid red; }") : QString());
}
