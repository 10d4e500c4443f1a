/*
 * Builds the tabbed asset card: a basic page and a depreciation page, with Kind choosing between
 * an editable new card and a reduction card. On the reduction card the asset data is read-only,
 * and the card gains an asset list, a reduction way and a reduction date. The widgets are public
 * fields that the owning dialogs read and fill. Edits to the original amount flow through
 * nedtOriginalValueChange into three mirror boxes and then into ComputeDepreciation, which also
 * runs on method and life changes and writes the four preview boxes. placeCardDialog puts a card
 * and its 确认 and 放弃 buttons into a dialog.
 */
#include "fixedassetcardpages.h"

#include "accountlist.h"
#include "amounttext.h"
#include "depreciation.h"
#include "formcontrols.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Turns UTF-16 literals into a QStringList, so the item lists can be written inline.
QStringList texts(std::initializer_list<const char16_t *> items)
{
    QStringList list;
    for (const char16_t *item : items)
        list << QString::fromUtf16(item);
    return list;
}

// A combo box over items with the first selected; typed text is allowed
// unless the list is fixed.
QComboBox *combo(const QStringList &items, bool editable, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    box->setEditable(editable);
    // An empty list gets index -1, as the reduction card's asset list does, so no item is shown.
    box->setCurrentIndex(items.isEmpty() ? -1 : 0);
    return box;
}

} // namespace

FixedAssetCardPages::FixedAssetCardPages(Kind kind, QWidget *parent) : QTabWidget(parent)
{
    // The tab order is fixed: 基础资料 at index 0, 折旧资料 at index 1.
    addTab(buildBasicPage(kind), QStringLiteral(u"基础资料"));
    addTab(buildDepreciationPage(), QStringLiteral(u"折旧资料"));
}

QWidget *FixedAssetCardPages::buildBasicPage(Kind kind)
{
    const bool reduction = kind == Kind::Reduction;
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    edtFixedAssetCardNo = new QLineEdit(page);
    form->addRow(QStringLiteral(u"卡片编号"), edtFixedAssetCardNo);
    edtFixedAssetNO = new QLineEdit(page);
    // The reduction card picks its asset from a fixed list that starts empty; edtFixedAssetNO is
    // still built but hidden, so that field is set for both kinds.
    if (reduction) {
        RzComboBox1 = combo({}, false, page);
        form->addRow(QStringLiteral(u"资产编号"), RzComboBox1);
        edtFixedAssetNO->hide();
    } else {
        form->addRow(QStringLiteral(u"资产编号"), edtFixedAssetNO);
    }
    edtFixedAssetName = new QLineEdit(page);
    form->addRow(QStringLiteral(u"固资名称"), edtFixedAssetName);
    cbbFixedAssetKind = combo(texts({u"通用设备", u"专用设备", u"交通运输设备", u"电气设备", u"电子产品及通讯设备",
                                     u"仪器仪表", u"家具用具及其它", u"房屋及构筑物", u"土地"}),
                              true, page);
    form->addRow(QStringLiteral(u"固资类别"), cbbFixedAssetKind);
    cbbUserMode = combo(texts({u"使用中", u"未使用", u"不需要", u"出租"}), true, page);
    form->addRow(QStringLiteral(u"使用状态"), cbbUserMode);
    cbbIncrease = combo(texts({u"直接购入", u"投资转入", u"融资租入", u"盘盈", u"接受捐赠", u"其它增加"}), true, page);
    form->addRow(QStringLiteral(u"增加方式"), cbbIncrease);
    // Only one of dtpDateAdded and dtpDateAddedText is built for each kind; the other stays null.
    if (reduction) {
        dtpDateAddedText = formcontrols::readOnlyEdit(QString(), page);
        form->addRow(QStringLiteral(u"增加日期"), dtpDateAddedText);
    } else {
        dtpDateAdded = formcontrols::datePicker(QDate(2014, 1, 1), page);
        form->addRow(QStringLiteral(u"增加日期"), dtpDateAdded);
    }
    cbbUseSector = combo(texts({u"销售部", u"研发部", u"资源中心", u"办公室"}), true, page);
    form->addRow(QStringLiteral(u"使用部门"), cbbUseSector);
    cbbDEC = combo(texts({u"6602 管理费用", u"6602-01 折旧费"}), true, page);
    form->addRow(QStringLiteral(u"折旧科目"), cbbDEC);
    // These five edits are kept in no field, so nothing reads them back; on the reduction card
    // they are read-only.
    for (const char16_t *label : {u"规格型号", u"建造单位", u"技术特征", u"技术用途", u"存放地点"}) {
        auto *edit = new QLineEdit(page);
        edit->setReadOnly(reduction);
        form->addRow(QString::fromUtf16(label), edit);
    }
    if (reduction) {
        cbbReduceWay = combo(texts({u"报废", u"销售", u"盘亏", u"出租"}), false, page);
        // Cleared after filling, so no reduction way is chosen until the learner picks one.
        cbbReduceWay->setCurrentIndex(-1);
        form->addRow(QStringLiteral(u"减少方式"), cbbReduceWay);
        dtpDateReduce = formcontrols::datePicker(QDate(2015, 4, 8), page);
        form->addRow(QStringLiteral(u"减少日期"), dtpDateReduce);
        // Only the asset, the reduction and the note are the learner's to set.
        for (QLineEdit *edit : {edtFixedAssetCardNo, edtFixedAssetName})
            edit->setReadOnly(true);
        for (QComboBox *box : {cbbFixedAssetKind, cbbUserMode, cbbIncrease, cbbUseSector, cbbDEC})
            box->setEnabled(false);
    } else {
        // The new card shows the reduction rows as empty read-only boxes, so both cards have the
        // same rows.
        form->addRow(QStringLiteral(u"减少方式"), formcontrols::readOnlyEdit(QString(), page));
        form->addRow(QStringLiteral(u"减少日期"), formcontrols::readOnlyEdit(QString(), page));
    }
    // Tab moves on from the note as from every other box of the card, so the
    // keyboard reaches the depreciation page's boxes and 确认.
    auto *note = new QPlainTextEdit(page);
    note->setTabChangesFocus(true);
    form->addRow(QStringLiteral(u"备注信息"), note);
    return page;
}

QWidget *FixedAssetCardPages::buildDepreciationPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    auto *value = new QGroupBox(QStringLiteral(u"原值"), page);
    auto *valueForm = new QFormLayout(value);
    // edtForeignAmount, edtNetValue and edtNetAmount receive copies of this box's text.
    nedtOriginalValue = formcontrols::amountEdit(QStringLiteral("0.00"), value);
    valueForm->addRow(QStringLiteral(u"本币金额"), nedtOriginalValue);
    valueForm->addRow(QStringLiteral(u"币种"), combo(texts({u"人民币"}), false, value));
    valueForm->addRow(QStringLiteral(u"汇率"), formcontrols::readOnlyEdit(QStringLiteral("1.00"), value));
    edtForeignAmount = formcontrols::readOnlyEdit(QStringLiteral("0.00"), value);
    valueForm->addRow(QStringLiteral(u"原币金额"), edtForeignAmount);
    layout->addWidget(value);

    auto *net = new QGroupBox(QStringLiteral(u"累计折旧与净额"), page);
    auto *netForm = new QFormLayout(net);
    // The accumulated-depreciation and impairment boxes are kept in no field and take no part in
    // the mirroring or the preview.
    netForm->addRow(QStringLiteral(u"累计折旧"), formcontrols::amountEdit(QStringLiteral("0.00"), net));
    edtNetValue = formcontrols::amountEdit(QStringLiteral("0.00"), net);
    netForm->addRow(QStringLiteral(u"净值"), edtNetValue);
    netForm->addRow(QStringLiteral(u"减值准备"), formcontrols::amountEdit(QStringLiteral("0.00"), net));
    edtNetAmount = formcontrols::amountEdit(QStringLiteral("0.00"), net);
    netForm->addRow(QStringLiteral(u"净额"), edtNetAmount);
    layout->addWidget(net);

    auto *info = new QGroupBox(QStringLiteral(u"折旧信息"), page);
    auto *infoForm = new QFormLayout(info);
    // depreciation::compute compares this text, and only 平均年限 yields figures.
    cbbDM = combo(texts({u"不计提折", u"平均年限", u"工作量法", u"双倍余额递减法", u"年数总和法"}), false, info);
    infoForm->addRow(QStringLiteral(u"折旧方式"), cbbDM);
    spinedtWorkTime = new QSpinBox(info);
    // A life of 0 gives no figures, so the preview keeps its last values.
    spinedtWorkTime->setRange(0, 100);
    infoForm->addRow(QStringLiteral(u"从使用日期起预计使用年限"), spinedtWorkTime);
    infoForm->addRow(QStringLiteral(u"预计  净残值"), formcontrols::amountEdit(QStringLiteral("0.00"), info));
    RzNumericEdit9 = formcontrols::readOnlyEdit(QStringLiteral("0.00"), info);
    infoForm->addRow(QStringLiteral(u"预计年折旧额"), RzNumericEdit9);
    RzNumericEdit10 = formcontrols::readOnlyEdit(QStringLiteral("0.00"), info);
    infoForm->addRow(QStringLiteral(u"预计月折旧额"), RzNumericEdit10);
    RzEdit9 = formcontrols::readOnlyEdit(QStringLiteral("0%"), info);
    infoForm->addRow(QStringLiteral(u"预计年折旧率"), RzEdit9);
    RzEdit10 = formcontrols::readOnlyEdit(QStringLiteral("0%"), info);
    infoForm->addRow(QStringLiteral(u"预计月折旧率"), RzEdit10);
    layout->addWidget(info);

    auto *use = new QFormLayout;
    use->addRow(QStringLiteral(u"开始使用日期"), formcontrols::datePicker(QDate(2014, 1, 1), page));
    use->addRow(QStringLiteral(u"已提折旧期间数"), formcontrols::datePicker(QDate(2014, 1, 1), page));
    use->addRow(new QCheckBox(QStringLiteral(u"入账前开始使用"), page));
    use->addRow(new QRadioButton(QStringLiteral(u"按现在净额和剩余期间计提折旧"), page));
    use->addRow(new QRadioButton(QStringLiteral(u"按原值和预计使用期间计提折旧"), page));
    layout->addLayout(use);

    // Each of the three changes recomputes from the current amount, life and method together.
    connect(nedtOriginalValue, &QLineEdit::textChanged, this, &FixedAssetCardPages::nedtOriginalValueChange);
    connect(cbbDM, &QComboBox::currentTextChanged, this, &FixedAssetCardPages::ComputeDepreciation);
    connect(spinedtWorkTime, &QSpinBox::valueChanged, this, &FixedAssetCardPages::ComputeDepreciation);
    return page;
}

void FixedAssetCardPages::nedtOriginalValueChange()
{
    // The mirrors get the raw text, readable or not, before the preview is recomputed.
    for (QLineEdit *mirror : {edtForeignAmount, edtNetValue, edtNetAmount})
        mirror->setText(nedtOriginalValue->text());
    ComputeDepreciation();
}

// An amount that cannot be read gives no figures: the ones shown would
// belong to an amount no longer in the box.
void FixedAssetCardPages::ComputeDepreciation()
{
    const amounttext::Reading amount = amounttext::read(nedtOriginalValue->text());
    if (!amount.ok) {
        for (QLineEdit *figure : {RzNumericEdit9, RzNumericEdit10, RzEdit9, RzEdit10})
            figure->clear();
        return;
    }
    // Example: 12000.00 over 10 years with 平均年限 gives 1200.00 a year, 100.00 a month, 10.00% and
    // 0.83%.
    const auto figures = depreciation::compute(amount.value, spinedtWorkTime->value(), cbbDM->currentText());
    // Another method, or a life or amount not above 0, leaves the four boxes as they were, whereas
    // an unreadable amount empties them above.
    if (!figures)
        return;
    RzNumericEdit9->setText(figures->yearAmount);
    RzNumericEdit10->setText(figures->monthAmount);
    RzEdit9->setText(figures->yearRate);
    RzEdit10->setText(figures->monthRate);
}

void FixedAssetCardPages::clearDepreciationFigures()
{
    // Unlike the unreadable-amount path, this restores the initial texts rather than leaving empty
    // boxes.
    RzNumericEdit9->setText(QStringLiteral("0.00"));
    RzNumericEdit10->setText(QStringLiteral("0.00"));
    RzEdit9->setText(QStringLiteral("0%"));
    RzEdit10->setText(QStringLiteral("0%"));
}

FixedAssetCardPages *placeCardDialog(QDialog *dialog, FixedAssetCardPages::Kind kind,
                                     QPushButton *&btnOK, QPushButton *&btnCancel)
{
    // The card gets stretch factor 1, so it takes the spare width while the button column keeps
    // its size; the stretch added below the buttons keeps them at the top.
    auto *layout = new QHBoxLayout(dialog);
    auto *card = new FixedAssetCardPages(kind, dialog);
    layout->addWidget(card, 1);
    auto *buttons = new QVBoxLayout;
    btnOK = new QPushButton(QStringLiteral(u"确认"), dialog);
    btnCancel = new QPushButton(QStringLiteral(u"放弃"), dialog);
    // No default button: Enter in a box of the card never stores it half-filled.
    for (QPushButton *button : {btnOK, btnCancel})
        button->setAutoDefault(false);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Callers compare against 1 and 2; done also closes the dialog.
    QObject::connect(btnOK, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    QObject::connect(btnCancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(2); });
    return card;
}
