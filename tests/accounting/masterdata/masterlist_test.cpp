// The master-data lists over the data module's datasets: every entity's edit
// dialog driven through its widgets with 确认 filled, 确认 missing a required
// input and 放弃; the edits' limits.
#include "../support/learner.h"
#include "../support/modalanswer.h"
#include "clientdataset.h"
#include "dialogs.h"
#include "masterentity.h"
#include "masterlistfactory.h"
#include "tdm.h"
#include "tmastereditform.h"
#include "tmasterlistform.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include "utf8text.h"

namespace {

using Kind = EditInput::Kind;


// Types character by character; one key event carries each character, as an
// input method commits Chinese.
void type(QWidget *widget, const QString &text)
{
    // Qt::Key_unknown with the character as the event text means only the text reaches the widget,
    // not a key code. An empty string sends no events.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Each test gets a fresh TDM. SetUp puts dialogs into its testing mode and empties it, so each
// test's messages() starts from an empty list.
class MasterList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogs::testing::enable();
        dialogs::testing::clear();
    }

    std::unique_ptr<TMasterListForm> open(const MasterEntity &entity)
    {
        // The list is built over the fixture's dm with no parent. The returned unique_ptr deletes
        // it at the end of the caller's scope.
        return std::unique_ptr<TMasterListForm>(createMasterListForm(&dm, entity, nullptr));
    }

    // Runs 新增 with the edit dialog answered by work; returns the dialog's result.
    int newEntry(TMasterListForm &list, const std::function<void(TMasterEditForm &)> &work)
    {
        // -1 stays if the edit dialog never appears, so a caller comparing against 1 or 2 fails
        // instead of passing.
        int result = -1;
        // The answer is registered before the trigger because 新增 opens the dialog modally. work
        // runs while the dialog is shown, and result() is read only after work has pressed 确认 or
        // 放弃.
        answerModal<TMasterEditForm>([&](TMasterEditForm &edit) {
            work(edit);
            result = edit.result();
        });
        list.NewAct->trigger();
        return result;
    }

    TDM dm;
};

// A value for every input, typed or picked through its widget; returns what
// the dataset should then hold for each written field.
QMap<QString, QString> fill(TMasterEditForm &edit, const ClientDataSet &dataSet)
{
    QMap<QString, QString> expected;
    // n counts every input, Check inputs included, so values depend on position. The first input
    // gets K1, or 11 when its field is Integer, and a spin box in third place gets 1003.
    int n = 0;
    for (const EditInput &input : edit.entity().inputs) {
        ++n;
        // Lookup is by objectName equal to input.name. The casts below take the widget's class
        // from input.kind.
        QWidget *widget = edit.findChild<QWidget *>(input.name);
        EXPECT_NE(widget, nullptr) << input.name.toStdString();
        QString value;
        switch (input.kind) {
        case Kind::Text: {
            auto *line = static_cast<QLineEdit *>(widget);
            const int field = dataSet.findField(input.field);
            // A Text input gets a number only when its field exists and is Integer. With n=2 that
            // is 12. Otherwise it gets K2, and so does an input with no field or an unknown one
            // (findField < 0).
            const bool whole = field >= 0 && dataSet.fields().at(field).type == FieldType::Integer;
            value = whole ? QString::number(10 + n) : QStringLiteral("K%1").arg(n);
            // The box is cleared first so the typed value replaces any preset text instead of
            // being appended to it.
            line->clear();
            type(line, value);
            break;
        }
        case Kind::Choice: {
            auto *box = static_cast<QComboBox *>(widget);
            // The last item is chosen, and the text it shows is what the dataset is expected to
            // store.
            box->setCurrentIndex(box->count() - 1);
            value = box->currentText();
            break;
        }
        case Kind::Radio: {
            const QList<QRadioButton *> buttons = widget->findChildren<QRadioButton *>();
            // The last radio button inside the group widget is clicked with the mouse, and its
            // label becomes the expected stored value.
            QTest::mouseClick(buttons.last(), Qt::LeftButton);
            value = buttons.last()->text();
            break;
        }
        case Kind::Number: {
            auto *box = static_cast<QSpinBox *>(widget);
            // The value is set directly, not typed. The expected value is the plain number, for
            // example 1003, not the spin box's display text, which can carry group separators such
            // as 1,000.
            box->setValue(1000 + n);
            value = QString::number(1000 + n);
            break;
        }
        // Check boxes are left as they are, so a Check input with a field is expected to read back
        // as an empty string.
        case Kind::Check:
            break;
        }
        // Inputs without a field are filled but not expected in the dataset. A later input naming
        // the same field replaces the earlier expected value, because QMap::insert overwrites.
        if (!input.field.isEmpty())
            expected.insert(input.field, value);
    }
    return expected;
}

TEST_F(MasterList, EveryEntityConfirmedAppendsMissingInputKeepsOpenCancelAddsNothing)
{
    // All entities share one fixture and one dm, so the record-count baseline is taken again for
    // each entity.
    for (const MasterEntity &entity : masterentities::all()) {
        SCOPED_TRACE(entity.listClass.toStdString());
        auto list = open(entity);
        ClientDataSet *dataSet = list->dataSet();
        EXPECT_EQ(list->windowTitle(), entity.caption);
        EXPECT_EQ(list->objectName(), entity.listClass);

        // The grid shows the chosen fields (or all) titled by their labels.
        QAbstractItemModel *grid = list->DBGridEh1->model();
        const QStringList columns = entity.columns;
        // With no configured columns the grid shows every dataset field. An entity listing 4
        // columns must give columnCount 4.
        ASSERT_EQ(grid->columnCount(), columns.isEmpty() ? int(dataSet->fields().size()) : int(columns.size()));
        const QString firstField = columns.isEmpty() ? dataSet->fields().at(0).name : columns.at(0);
        // Only the first header is checked, against the field's displayLabel rather than its name.
        EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), dataSet->fieldByName(firstField).displayLabel());
        // The grid's first cell must lack ItemIsEditable, so entries are made through the edit
        // dialog and not in the grid.
        EXPECT_EQ(grid->flags(grid->index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);

        // This is the count before any 新增, the baseline for every later record and row count of
        // this entity.
        const int before = dataSet->recordCount();
        // 确认 with each required input empty in turn: open, marked, nothing added.
        for (const EditInput &input : entity.inputs) {
            // Only required inputs are tried, and each gets its own dialog, so exactly one
            // required value is missing each time.
            if (!input.required)
                continue;
            SCOPED_TRACE(input.name.toStdString());
            const int result = newEntry(*list, [&](TMasterEditForm &edit) {
                EXPECT_EQ(edit.windowTitle(), entity.editCaption);
                fill(edit, *dataSet);
                // Everything is filled first, then only this box is emptied, so the refusal can
                // only come from this input.
                edit.findChild<QLineEdit *>(input.name)->clear();
                // An IDOK answer is queued for the message box that the refused 确认 raises.
                // messages() then records the box's text.
                dialogs::testing::queueAnswer(dialogs::IDOK);
                QTest::mouseClick(edit.btnOK, Qt::LeftButton);
                EXPECT_TRUE(edit.isVisible());
                EXPECT_TRUE(edit.isMarked(input.name));
                QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
            });
            // 2 is what 放弃 leaves as the dialog result, and a stored 确认 leaves 1, as the checks
            // further down show.
            EXPECT_EQ(result, 2);
            EXPECT_EQ(dataSet->recordCount(), before);
            // The text is 请填写, then the input's label, then 。. For the department name that gives
            // 请填写部门名称。.
            EXPECT_EQ(dialogs::testing::messages(), QStringList{s("请填写") + input.label + s("。")});
            // The messages are cleared for each input so every iteration sees exactly one message.
            dialogs::testing::clear();
        }
        // 放弃 with everything filled adds nothing.
        EXPECT_EQ(newEntry(*list, [&](TMasterEditForm &edit) {
                      fill(edit, *dataSet);
                      QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
                  }),
                  2);
        EXPECT_EQ(dataSet->recordCount(), before);

        // 确认 filled appends one posted row holding the inputs.
        QMap<QString, QString> expected;
        // expected is captured by reference so the values typed inside the dialog can be checked
        // after it closes.
        EXPECT_EQ(newEntry(*list, [&](TMasterEditForm &edit) {
                      expected = fill(edit, *dataSet);
                      QTest::mouseClick(edit.btnOK, Qt::LeftButton);
                      EXPECT_FALSE(edit.isMarked(entity.inputs.first().name));
                  }),
                  1);
        ASSERT_EQ(dataSet->recordCount(), before + 1);
        // The append is posted, so the dataset is back in Browse and not left in an insert state.
        EXPECT_EQ(dataSet->state(), ClientDataSet::State::Browse);
        // The new record is taken to be the last one. Fields are compared as strings, so an
        // Integer field given 11 must read back "11".
        dataSet->last();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(dataSet->fieldByName(it.key()).asString(), it.value()) << it.key().toStdString();
        // The grid's row count follows the dataset, one row more than the baseline.
        EXPECT_EQ(grid->rowCount(), before + 1);
        EXPECT_TRUE(dialogs::testing::messages().isEmpty());

        // The same entry again: its code names a row already, so 确认 keeps
        // the dialog open with the code marked and says why.
        const EditInput &code = entity.inputs.first();
        // The first input must be unique. fill restarts n at 1, so it produces the same values
        // again and the code is K1 a second time.
        ASSERT_TRUE(code.unique);
        EXPECT_EQ(newEntry(*list, [&](TMasterEditForm &edit) {
                      fill(edit, *dataSet);
                      dialogs::testing::queueAnswer(dialogs::IDOK);
                      QTest::mouseClick(edit.btnOK, Qt::LeftButton);
                      EXPECT_TRUE(edit.isVisible());
                      EXPECT_TRUE(edit.isMarked(code.name));
                      QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
                  }),
                  2);
        EXPECT_EQ(dataSet->recordCount(), before + 1);
        // The message names the label and the repeated value. With the label 部门编码 it reads
        // 部门编码“K1”已经存在，不能重复。
        EXPECT_EQ(dialogs::testing::messages(), QStringList{code.label + s("“K1”已经存在，不能重复。")});
        dialogs::testing::clear();
        // The 查找 box finds nothing, so it is not offered.
        EXPECT_FALSE(list->edtFind->isEnabled());
    }
}

// 确认 with a box left wrong says which box in Chinese, keeps the dialog open
// with the keyboard in that box, and stores once the learner mends it there.
TEST_F(MasterList, ConfirmWithABoxLeftWrongSaysWhichAndKeepsTheFocusThere)
{
    // typed lists (box, text) pairs, each entered by clicking into the box. wrongBox is where the
    // focus must be after the refused 确认, and mend is typed there over the selected text.
    struct Case
    {
        const char *list;
        QList<std::pair<const char *, const char *>> typed; // box, text
        const char *wrongBox;
        const char *message;
        const char *mend;
    };
    // In the third case 2.5 in DiscountRate1 breaks the whole-number rule, and the box is mended
    // to 2.
    const Case cases[] = {
        {"TDepartmentForm", {{"edtDepartmentName", "财务部"}}, "edtDepartmentID", "请填写部门编码。", "D9"},
        {"TDepartmentForm", {{"edtDepartmentID", "D8"}}, "edtDepartmentName", "请填写部门名称。", "销售部"},
        {"TPaymentClauseForm",
         {{"edtPaymentClauseCode", "09"}, {"edtPaymentClauseName", "2/10"}, {"edtDesignatedTime", "30"},
          {"DiscountRate1", "2.5"}},
         "DiscountRate1", "1 折扣率(%)须为整数。", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wrongBox);
        // The last entity whose listClass matches is used. No match leaves nullptr and the ASSERT
        // stops the case.
        const MasterEntity *entity = nullptr;
        for (const MasterEntity &candidate : masterentities::all())
            if (candidate.listClass == QLatin1String(c.list))
                entity = &candidate;
        ASSERT_NE(entity, nullptr);
        auto list = open(*entity);
        const int before = list->dataSet()->recordCount();
        // The messages are cleared per case so the comparison sees only this case's box.
        dialogs::testing::clear();
        QStringList heard;
        bool focusKept = false;
        const int result = newEntry(*list, [&](TMasterEditForm &edit) {
            for (const auto &[box, text] : c.typed) {
                ASSERT_TRUE(learner::clickInto(edit.findChild<QLineEdit *>(QLatin1String(box))));
                learner::type(s(text));
            }
            dialogs::testing::queueAnswer(dialogs::IDOK);
            // 确认 is clicked by its caption, as the learner finds it, rather than through btnOK.
            learner::click(&edit, s("确认"));
            // The messages are copied while the dialog is still open, before the mended 确认 runs.
            heard = dialogs::testing::messages();
            ASSERT_TRUE(edit.isVisible());
            // This is compared before typing the mend, because learner::type goes to whichever
            // widget has the focus.
            focusKept = learner::focused() == edit.findChild<QLineEdit *>(QLatin1String(c.wrongBox));
            // Mended where the keyboard is, then 确认 again stores.
            learner::selectAllText();
            learner::type(s(c.mend));
            learner::click(&edit, s("确认"));
        });
        EXPECT_EQ(heard, QStringList{s(c.message)});
        EXPECT_TRUE(focusKept);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(list->dataSet()->recordCount(), before + 1);
    }
}

TEST_F(MasterList, EditDialogsStartWithTheirPresetChoices)
{
    // value is the text shown for combos and radio groups, an int for spin boxes, and an empty
    // QString for a line edit that must start empty.
    struct Preset {
        const char *listClass;
        const char *input;
        QVariant value;
    };
    const Preset presets[] = {
        {"TAccountSUBForm", "cbbSubCategory", s("损益")},
        {"TAccountSUBForm", "cbbSubNature", s("其他")},
        {"TAccountSUBForm", "rzrdgrpBalanceDirection", s("借方")},
        {"TCurrencyandRateForm", "nedtPREC", 2},
        {"TCurrencyandRateForm", "nedtRatePREC", 2},
        {"TCurrencyandRateForm", "rzrdgrpRateMatchingMode", s("当日")},
        {"TCurrencyandRateForm", "rzrdgrpConvertWay", s("原币×汇率=本位币 ")},
        {"TVoucherKindForm", "cbbVoucherKindFormat", s("记账凭证")},
        {"TSupplierForm", "cbbSupplierNature", s("供应商")},
        {"TSupplierForm", "cbbSupplierType", s("无类型")},
        {"TSupplierForm", "cbbSupplierArea", s("华南区")},
        {"TClientForm", "cbbClientNature", s("客户")},
        {"TClientForm", "cbbClientArea", s("华南区")},
        {"TPaymentMethodForm", "grpBillNeedManger", s("需要")},
        {"TPersonnelForm", "cbbPersonnelDepartment", s("办公室")},
        {"TPersonnelForm", "rzrdgrpPersonnelSex", s("男")},
        {"TDepartmentForm", "edtDepartmentName", QString()},
    };
    // For each preset, every entity with that listClass gets a fresh list and dialog. A preset
    // naming no entity checks nothing.
    for (const Preset &preset : presets) {
        SCOPED_TRACE(preset.input);
        for (const MasterEntity &entity : masterentities::all()) {
            if (entity.listClass != QLatin1String(preset.listClass))
                continue;
            auto list = open(entity);
            newEntry(*list, [&](TMasterEditForm &edit) { EXPECT_EQ(edit.inputValue(preset.input), preset.value); });
        }
    }
    // The ninth entity is opened by position, and its rbBillNeedManger radio pair is checked
    // directly: the first button starts checked and the second is labelled 不需要.
    auto method = open(masterentities::all().at(8));
    newEntry(*method, [](TMasterEditForm &edit) {
        EXPECT_TRUE(edit.findChild<QRadioButton *>(QStringLiteral("rbBillNeedManger1"))->isChecked());
        EXPECT_EQ(edit.findChild<QRadioButton *>(QStringLiteral("rbBillNeedManger2"))->text(), s("不需要"));
    });
}

// Edits take no more than their field holds in GBK bytes; a whole-number
// input holding other text keeps the dialog open; a number box writes its
// value, not its display text; a second 新增 starts empty.
TEST_F(MasterList, EditsKeepToTheirFieldsAndNumbersAreValues)
{
    const QList<MasterEntity> &all = masterentities::all();
    auto departments = open(all.at(3));
    // Position 3 is confirmed to be the department list before its box names are relied on.
    ASSERT_EQ(departments->objectName(), s("TDepartmentForm"));
    newEntry(*departments, [](TMasterEditForm &edit) {
        auto *code = edit.findChild<QLineEdit *>(QStringLiteral("edtDepartmentID"));
        // With a 3-byte limit, 1234 keeps 123. 财务 takes 2 GBK bytes per character, so the pair
        // would need 4 bytes and only 财 fits.
        QTest::keyClicks(code, QStringLiteral("1234"));
        EXPECT_EQ(code->text(), QStringLiteral("123"));
        code->clear();
        // type sends each character as committed text, the way an input method delivers Chinese.
        type(code, s("财务"));
        EXPECT_EQ(code->text(), s("财"));
    });

    auto clauses = open(all.at(9));
    ASSERT_EQ(clauses->objectName(), s("TPaymentClauseForm"));
    const int before = clauses->dataSet()->recordCount();
    EXPECT_EQ(newEntry(*clauses, [](TMasterEditForm &edit) {
                  QTest::keyClicks(edit.findChild<QLineEdit *>(QStringLiteral("edtPaymentClauseCode")), "02");
                  QTest::keyClicks(edit.findChild<QLineEdit *>(QStringLiteral("edtPaymentClauseName")), "2/10");
                  // Full-width digits, as a Chinese input method types them.
                  QTest::sendKeyEvent(QTest::Click, edit.findChild<QLineEdit *>(QStringLiteral("edtDesignatedTime")),
                                      Qt::Key_unknown, s("３０"), Qt::NoModifier);
                  // 2.5 is not a whole number, so the first 确认 must be refused on DiscountRate1.
                  QTest::keyClicks(edit.findChild<QLineEdit *>(QStringLiteral("DiscountRate1")), "2.5");
                  dialogs::testing::queueAnswer(dialogs::IDOK);
                  QTest::mouseClick(edit.btnOK, Qt::LeftButton);
                  EXPECT_TRUE(edit.isVisible());
                  EXPECT_TRUE(edit.isMarked(QStringLiteral("DiscountRate1")));
                  EXPECT_EQ(dialogs::testing::messages(), QStringList{s("1 折扣率(%)须为整数。")});
                  dialogs::testing::clear();
                  auto *rate = edit.findChild<QLineEdit *>(QStringLiteral("DiscountRate1"));
                  rate->clear();
                  QTest::keyClicks(rate, "2");
                  // abc in TermDiscount4 does not stop the second 确认, and that field is later read
                  // back as null.
                  QTest::keyClicks(edit.findChild<QLineEdit *>(QStringLiteral("TermDiscount4")), "abc");
                  QTest::mouseClick(edit.btnOK, Qt::LeftButton);
              }),
              1);
    ASSERT_EQ(clauses->dataSet()->recordCount(), before + 1);
    ClientDataSet *clause = clauses->dataSet();
    clause->last();
    // ３０ typed as full-width digits is stored as the integer 30.
    EXPECT_EQ(clause->fieldByName(QStringLiteral("DesignatedTime")).asInteger(), 30);
    EXPECT_EQ(clause->fieldByName(QStringLiteral("DiscountRate1")).asInteger(), 2);
    // TermDiscount1 was left empty, so it stays null rather than 0.
    EXPECT_TRUE(clause->fieldByName(QStringLiteral("TermDiscount1")).isNull());
    EXPECT_TRUE(clause->fieldByName(QStringLiteral("TermDiscount4")).isNull());
    // The next 新增 starts empty, with nothing left marked.
    newEntry(*clauses, [](TMasterEditForm &edit) {
        EXPECT_EQ(edit.inputValue(QStringLiteral("edtPaymentClauseName")), QString());
        EXPECT_EQ(edit.inputValue(QStringLiteral("DiscountRate1")), QString());
        EXPECT_FALSE(edit.isMarked(QStringLiteral("DiscountRate1")));
    });

    auto currencies = open(all.at(1));
    newEntry(*currencies, [](TMasterEditForm &edit) {
        QTest::keyClicks(edit.findChild<QLineEdit *>(QStringLiteral("edtCurrencyCode")), "USD");
        type(edit.findChild<QLineEdit *>(QStringLiteral("edtCurrencyName")), s("美元"));
        auto *prec = edit.findChild<QSpinBox *>(QStringLiteral("nedtPREC"));
        // The spin box shows 1000 as 1,000 but stores the integer 1000. The untouched RatePREC
        // keeps its preset 2.
        prec->setValue(1000);
        EXPECT_EQ(prec->text(), QStringLiteral("1,000"));
        QTest::mouseClick(edit.btnOK, Qt::LeftButton);
    });
    ClientDataSet *currency = currencies->dataSet();
    currency->last();
    EXPECT_EQ(currency->fieldByName(QStringLiteral("CurrencyCode")).asString(), QStringLiteral("USD"));
    EXPECT_EQ(currency->fieldByName(QStringLiteral("PREC")).asInteger(), 1000);
    EXPECT_EQ(currency->fieldByName(QStringLiteral("RatePREC")).asInteger(), 2);
    // The currency entry's 确认 raised no message box.
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

} // namespace
