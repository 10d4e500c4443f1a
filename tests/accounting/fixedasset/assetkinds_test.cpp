// The category and change-way lists of the fixed-asset module, opened from
// Dobrelo's main window: what 新增 and 修改 store, the dialogs' close check,
// and a life that is no whole number refused before any row is appended.
#include "../masterdata/masterdatatyping.h"
#include "../support/questionfixture.h"
#include "accountlist.h"
#include "teditfixedassetchangeform.h"
#include "teditfixedassetkindform.h"
#include "tfixedassetchangeform.h"
#include "tfixedassetkindform.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

using masterdatatyping::clickToolButton;
using masterdatatyping::type;

enum class Close { OK, Cancel, CloseBox };

// Buttons are clicked with a real mouse event so their own handlers run; CloseBox calls close() on
// the dialog instead, so it goes through the dialog's close handling without touching either
// button.
void closeWith(QDialog &dialog, QPushButton *ok, QPushButton *cancel, Close how)
{
    if (how == Close::OK)
        QTest::mouseClick(ok, Qt::LeftButton);
    else if (how == Close::Cancel)
        QTest::mouseClick(cancel, Qt::LeftButton);
    else
        dialog.close();
}

class AssetKinds : public SystemQuestion
{
protected:
    // Base setup has to run before start, which opens question asset01 with the CRLF-separated
    // key=value text as given; its actFixedAssetKind and actFixedAssetChange entries carry the
    // names of the actions these tests trigger.
    void SetUp() override
    {
        SystemQuestion::SetUp();
        start(QStringLiteral("asset01"), u8("Step=1\r\nNeedLogin=0\r\nbaobiao=0\r\nactFixedAssetKind=1\r\n"
                                            "actFixedAssetChange=1\r\nloginname=张敏\r\n"
                                            "userloginDate=2014-03-05\r\naccountingName=北京恒远商贸有限公司\r\n"));
    }

    // Opens the list through the main window's action, lets work use it, then
    // closes it with 关闭.
    template <class List>
    void withList(const char *action, const std::function<void(List &)> &work)
    {
        // Set only inside the handler, so it proves the list really opened; if the action shows
        // nothing, the assertion below fails and names the action.
        bool shown = false;
        // The handler has to be registered before trigger, because trigger is what shows the list
        // and the handler must already be waiting for it.
        answerWith<List>([&](List &list) {
            work(list);
            // Closing with 关闭 after the work lets trigger return, so the caller's checks on the
            // dataset see what the dialogs left behind.
            clickToolButton(list.toolBar, list.BtnOut);
            shown = true;
        });
        trigger(action);
        ASSERT_TRUE(shown) << action;
    }

    // Reads the field of the dataset's current record as text; callers move the cursor first with
    // last() or locate().
    QString field(ClientDataSet &ds, const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); }
};

TEST_F(AssetKinds, NewCategoryStoresCodeNameMethodAndLifeOnly)
{
    ClientDataSet &kinds = *dm->FixedAssetKindCDS;
    // Counted before the list opens, so the expected total is one more than this whatever rows the
    // question already holds.
    const int before = kinds.recordCount();
    withList<TFixedAssetKindForm>("actFixedAssetKind", [&](TFixedAssetKindForm &list) {
        // The category grid shows two columns, and the first is 110 pixels wide.
        EXPECT_EQ(list.DBGridEh1->model()->columnCount(), 2);
        EXPECT_EQ(list.DBGridEh1->horizontalHeader()->sectionSize(0), 110);
        // Registered inside the list's handler and before NewAct, so it answers the edit dialog
        // that 新增 opens.
        answerWith<TEditFixedAssetKindForm>([](TEditFixedAssetKindForm &edit) {
            EXPECT_EQ(edit.cbbDepreciationType->currentText(), u8("正常计提折旧"));
            EXPECT_EQ(edit.cbbDepreciationMethod->currentText(), u8("平均年限法"));
            type(edit.edtFixedAssetKindCode, QStringLiteral("10"));
            type(edit.edtFixedAssetKindName, u8("办公设备"));
            type(edit.edtExpectedLife, QStringLiteral("8"));
            // Net salvage and the second depreciation type are filled in even though the checks
            // below expect both fields to stay null, since only code, name, method and life are
            // stored.
            type(edit.edtNetSalvage, QStringLiteral("500"));
            edit.cbbDepreciationType->setCurrentIndex(1);
            QTest::mouseClick(edit.btnOK, Qt::LeftButton);
        });
        clickToolButton(list.toolBar, list.NewAct);
        // The list's grid already shows the new row while the list is still open.
        EXPECT_EQ(list.DBGridEh1->model()->rowCount(), before + 1);
    });
    ASSERT_EQ(kinds.recordCount(), before + 1);
    // The appended category is the dataset's last record.
    kinds.last();
    EXPECT_EQ(field(kinds, "FixedAssetKindCode"), QStringLiteral("10"));
    EXPECT_EQ(field(kinds, "FixedAssetKindName"), u8("办公设备"));
    EXPECT_EQ(field(kinds, "DepreciationMethod"), u8("平均年限法"));
    EXPECT_EQ(kinds.fieldByName(QStringLiteral("ExpectedLife")).asInteger(), 8);
    EXPECT_TRUE(kinds.fieldByName(QStringLiteral("DepreciationType")).isNull());
    EXPECT_TRUE(kinds.fieldByName(QStringLiteral("NetSalvage")).isNull());
    // Nothing in the run brought up a message box.
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// Both dialogs close in every case; only 确认 with a code and a name adds a row.
TEST_F(AssetKinds, DialogsAddOnlyOnConfirmWithCodeAndName)
{
    struct Case
    {
        const char *code;
        const char *name;
        Close how;
        // Whether this case should add a row to each list.
        bool added;
    };
    // Empty name, empty code, 取消, the close box, and the only case that should add: code 20, name
    // X, confirmed.
    const Case cases[] = {{"20", "", Close::OK, false},     {"", "X", Close::OK, false},
                          {"20", "X", Close::Cancel, false}, {"20", "X", Close::CloseBox, false},
                          {"20", "X", Close::OK, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << "/" << c.name << " " << int(c.how));
        // Re-counted for each case, because the last case adds a row that later counts must
        // include.
        const int kindRows = dm->FixedAssetKindCDS->recordCount();
        withList<TFixedAssetKindForm>("actFixedAssetKind", [&](TFixedAssetKindForm &list) {
            answerWith<TEditFixedAssetKindForm>([&](TEditFixedAssetKindForm &edit) {
                // setText fills the box directly, without typed key events.
                edit.edtFixedAssetKindCode->setText(QString::fromUtf8(c.code));
                edit.edtFixedAssetKindName->setText(QString::fromUtf8(c.name));
                closeWith(edit, edit.btnOK, edit.btnCancel, c.how);
                // Whatever the case, the dialog is hidden once closeWith returns.
                EXPECT_FALSE(edit.isVisible());
            });
            clickToolButton(list.toolBar, list.NewAct);
        });
        // For {"20","X",OK} this is kindRows + 1; every other case leaves the count unchanged.
        EXPECT_EQ(dm->FixedAssetKindCDS->recordCount(), kindRows + (c.added ? 1 : 0));

        // The same case is then run through the change-way list and its edit dialog.
        const int changeRows = dm->FixedAssetChangeCDS->recordCount();
        withList<TFixedAssetChangeForm>("actFixedAssetChange", [&](TFixedAssetChangeForm &list) {
            answerWith<TEditFixedAssetChangeForm>([&](TEditFixedAssetChangeForm &edit) {
                edit.edtFixedAssetChangeCode->setText(QString::fromUtf8(c.code));
                edit.edtFixedAssetChangeName->setText(QString::fromUtf8(c.name));
                closeWith(edit, edit.btnOK, edit.btnCancel, c.how);
                EXPECT_FALSE(edit.isVisible());
            });
            clickToolButton(list.toolBar, list.NewAct);
        });
        EXPECT_EQ(dm->FixedAssetChangeCDS->recordCount(), changeRows + (c.added ? 1 : 0));
    }
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(AssetKinds, ALifeThatIsNoWholeNumberKeepsTheDialogOpenAndAddsNothing)
{
    ClientDataSet &kinds = *dm->FixedAssetKindCDS;
    const int before = kinds.recordCount();
    withList<TFixedAssetKindForm>("actFixedAssetKind", [&](TFixedAssetKindForm &list) {
        answerWith<TEditFixedAssetKindForm>([&](TEditFixedAssetKindForm &edit) {
            type(edit.edtFixedAssetKindCode, QStringLiteral("11"));
            type(edit.edtFixedAssetKindName, u8("车辆"));
            // A decimal life and a word are both refused in the same way.
            for (const char *life : {"5.5", "ten"}) {
                edit.edtExpectedLife->setText(QString::fromLatin1(life));
                // Answers the message box in advance, so the click on 确认 returns while the dialog
                // stays open.
                dialogs::testing::queueAnswer(dialogs::IDOK);
                QTest::mouseClick(edit.btnOK, Qt::LeftButton);
                EXPECT_TRUE(edit.isVisible()) << life;
                EXPECT_TRUE(edit.isLifeMarked()) << life;
                EXPECT_EQ(dialogs::testing::messages(), QStringList{u8("预计使用年限须为整数。")}) << life;
                // The refusal leaves the box's text as typed, so the learner can correct it.
                EXPECT_EQ(edit.edtExpectedLife->text(), QString::fromLatin1(life)) << "what was typed stays";
                EXPECT_EQ(kinds.recordCount(), before);
                // Cleared so that the next value's check, and the final empty-messages check, see
                // only their own message.
                dialogs::testing::clear();
            }
            // An empty life leaves the field empty.
            edit.edtExpectedLife->clear();
            // An empty life is accepted: the mark is removed, the dialog closes and the row is
            // appended with a null life.
            QTest::mouseClick(edit.btnOK, Qt::LeftButton);
            EXPECT_FALSE(edit.isLifeMarked());
        });
        clickToolButton(list.toolBar, list.NewAct);
    });
    ASSERT_EQ(kinds.recordCount(), before + 1);
    kinds.last();
    EXPECT_EQ(field(kinds, "FixedAssetKindCode"), QStringLiteral("11"));
    EXPECT_TRUE(kinds.fieldByName(QStringLiteral("ExpectedLife")).isNull());
    // After the append the dataset is back in Browse, not left in an insert or edit state.
    EXPECT_EQ(kinds.state(), ClientDataSet::State::Browse);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// A life typed with a Chinese input method's full-width digits is the
// number the learner means.
TEST_F(AssetKinds, AFullWidthLifeIsStoredAsItsNumber)
{
    ClientDataSet &kinds = *dm->FixedAssetKindCDS;
    withList<TFixedAssetKindForm>("actFixedAssetKind", [&](TFixedAssetKindForm &list) {
        answerWith<TEditFixedAssetKindForm>([&](TEditFixedAssetKindForm &edit) {
            type(edit.edtFixedAssetKindCode, QStringLiteral("12"));
            type(edit.edtFixedAssetKindName, u8("机器"));
            // Full-width digits are read as 10; the check below reads it back as an integer.
            type(edit.edtExpectedLife, u8("１０"));
            QTest::mouseClick(edit.btnOK, Qt::LeftButton);
        });
        clickToolButton(list.toolBar, list.NewAct);
    });
    kinds.last();
    EXPECT_EQ(field(kinds, "FixedAssetKindCode"), QStringLiteral("12"));
    EXPECT_EQ(kinds.fieldByName(QStringLiteral("ExpectedLife")).asInteger(), 10);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(AssetKinds, NewChangeWayStoresTheTypeAndReopensAsLeft)
{
    ClientDataSet &changes = *dm->FixedAssetChangeCDS;
    const int before = changes.recordCount();
    withList<TFixedAssetChangeForm>("actFixedAssetChange", [&](TFixedAssetChangeForm &list) {
        // The change-way grid shows three columns, and the first is 138 pixels wide.
        EXPECT_EQ(list.DBGridEh1->model()->columnCount(), 3);
        EXPECT_EQ(list.DBGridEh1->horizontalHeader()->sectionSize(0), 138);
        answerWith<TEditFixedAssetChangeForm>([](TEditFixedAssetChangeForm &edit) {
            // A new way starts with the first type chosen.
            EXPECT_TRUE(edit.rbFixedAssetChangeType1->isChecked());
            // The account box offers exactly the items of accountlist::assetItems().
            EXPECT_EQ(edit.cbbVoucherSUB->count(), accountlist::assetItems().size());
            QTest::mouseClick(edit.rbFixedAssetChangeType2, Qt::LeftButton);
            type(edit.edtFixedAssetChangeCode, QStringLiteral("17"));
            type(edit.edtFixedAssetChangeName, u8("捐赠转出"));
            // The account and the summary are filled in, yet the checks at the end expect them and
            // the voucher type to stay null on a new way.
            edit.cbbVoucherSUB->setCurrentText(u8("1606 固定资产清理"));
            type(edit.edtVoucherFEXP, u8("捐出设备"));
            QTest::mouseClick(edit.btnOK, Qt::LeftButton);
        });
        clickToolButton(list.toolBar, list.NewAct);
        // The second 新增 opens with what the first left.
        answerWith<TEditFixedAssetChangeForm>([](TEditFixedAssetChangeForm &edit) {
            EXPECT_EQ(edit.edtFixedAssetChangeCode->text(), QStringLiteral("17"));
            EXPECT_TRUE(edit.rbFixedAssetChangeType2->isChecked());
            QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        });
        clickToolButton(list.toolBar, list.NewAct);
    });
    ASSERT_EQ(changes.recordCount(), before + 1);
    changes.last();
    EXPECT_EQ(field(changes, "FixedAssetChangeCode"), QStringLiteral("17"));
    EXPECT_EQ(field(changes, "FixedAssetChangeName"), u8("捐赠转出"));
    // The second radio button is stored as 减少.
    EXPECT_EQ(field(changes, "FixedAssetChangeType"), u8("减少"));
    for (const char *unstored : {"VoucherSUB", "VoucherType", "VoucherFEXP"})
        EXPECT_TRUE(changes.fieldByName(QString::fromLatin1(unstored)).isNull()) << unstored;
}

TEST_F(AssetKinds, ModifyShowsTheCurrentWayAndWritesBackTypeAndAccountOnly)
{
    ClientDataSet &changes = *dm->FixedAssetChangeCDS;
    const int rows = changes.recordCount();
    withList<TFixedAssetChangeForm>("actFixedAssetChange", [&](TFixedAssetChangeForm &list) {
        // The row whose column 1 reads 购入; if several match, the last one found is used.
        int purchase = -1;
        for (int row = 0; row < rows; ++row)
            if (list.DBGridEh1->model()->index(row, 1).data().toString() == u8("购入"))
                purchase = row;
        ASSERT_GE(purchase, 0);
        // Moves the grid's cursor so that 修改 opens this record and not the current one.
        list.DBGridEh1->selectRow(purchase);
        answerWith<TEditFixedAssetChangeForm>([](TEditFixedAssetChangeForm &edit) {
            EXPECT_EQ(edit.edtFixedAssetChangeCode->text(), QStringLiteral("01"));
            EXPECT_EQ(edit.edtFixedAssetChangeName->text(), u8("购入"));
            EXPECT_TRUE(edit.rbFixedAssetChangeType1->isChecked());
            EXPECT_EQ(edit.cbbVoucherType->currentText(), u8("付款凭证"));
            EXPECT_EQ(edit.edtVoucherFEXP->text(), u8("购入固定资产"));
            QTest::mouseClick(edit.rbFixedAssetChangeType2, Qt::LeftButton);
            edit.cbbVoucherSUB->setCurrentIndex(edit.cbbVoucherSUB->findText(u8("1601 固定资产")));
            // Voucher type and summary are changed as well, but the checks below expect the old
            // values to be kept.
            edit.cbbVoucherType->setCurrentIndex(1);
            edit.edtVoucherFEXP->setText(u8("另一摘要"));
            QTest::mouseClick(edit.btnOK, Qt::LeftButton);
        });
        clickToolButton(list.toolBar, list.ModifyAct);
    });
    // 修改 rewrites a record and never adds one.
    EXPECT_EQ(changes.recordCount(), rows);
    // Finds the record again by its code 01, because the grid's cursor says nothing about the
    // dataset's position after the list is closed.
    ASSERT_TRUE(changes.locate(QStringLiteral("FixedAssetChangeCode"), {QStringLiteral("01")}));
    EXPECT_EQ(field(changes, "FixedAssetChangeName"), u8("购入"));
    EXPECT_EQ(field(changes, "FixedAssetChangeType"), u8("减少"));
    EXPECT_EQ(field(changes, "VoucherSUB"), u8("1601 固定资产"));
    EXPECT_EQ(field(changes, "VoucherType"), u8("付款凭证"));
    EXPECT_EQ(field(changes, "VoucherFEXP"), u8("购入固定资产"));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

} // namespace
