// The shipped fixed-asset questions worked the way learners work them, on
// the keyboard road and on the mouse road (roads.h): the right work gives
// q1Da.txt equal to q1a.txt whichever road, the untouched and the wrong work a
// different one. Also the keys that must not end a card half-filled, the
// reduction card that shows no asset it will not store, and the voucher
// wizard that books the ticked change wherever the grid's cursor stands.
#include "../support/questionfixture.h"
#include "../support/roads.h"
#include "fixedassetcardpages.h"
#include "tfixedassetdepreciationform.h"
#include "tfixedassetvoucherform.h"
#include "tnewfixedassetform.h"
#include "treducefixedassetform.h"
#include "tvoucherform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>

namespace {

class AssetRoads : public SystemQuestion
{
protected:
    // The voucher editor confirmed with 确定.
    void confirmEditor()
    {
        workShown<TvoucherForm>([](TvoucherForm &editor) { learner::click(&editor, QStringLiteral("确定")); });
    }

    // Then the question runs again from a fresh copy of the folder.
    void restart()
    {
        TearDown();
        SetUp();
    }
};

// The card's 折旧资料 page: Ctrl+Tab on the keyboard, its tab clicked.
void openDepreciationPage(Road road, FixedAssetCardPages &card)
{
    if (road == Road::Keyboard) {
        learner::press(Qt::Key_Tab, Qt::ControlModifier);
    } else {
        QTabBar *tabs = card.tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    }
    ASSERT_EQ(card.currentIndex(), 1);
}

// asset01: the notebook card; the wrong work gives it a life of 5 years.
void fillNotebookCard(Road road, TNewFixedAssetForm &form, const QString &life,
                      const QString &amount = QStringLiteral("12000"))
{
    FixedAssetCardPages &card = *form.card;
    fillBox(road, card.edtFixedAssetCardNo, QStringLiteral("500003"));
    fillBox(road, card.edtFixedAssetNO, QStringLiteral("100003"));
    fillBox(road, card.edtFixedAssetName, u8("笔记本电脑"));
    if (road == Road::Keyboard)
        fillBox(road, card.cbbFixedAssetKind, u8("电子产品及通讯设备"));
    else
        pick(card.cbbFixedAssetKind, u8("电子产品及通讯设备"));
    typeDate(road, card.dtpDateAdded, QStringLiteral("2014-03-05"));
    if (road == Road::Keyboard) {
        fillBox(road, card.cbbUseSector, u8("研发部"));
        fillBox(road, card.cbbDEC, u8("6602-01 折旧费"));
    } else {
        pick(card.cbbUseSector, u8("研发部"));
        pick(card.cbbDEC, u8("6602-01 折旧费"));
    }
    ASSERT_TRUE(form.isVisible()) << "a key ended the card half-filled";
    openDepreciationPage(road, card);
    fillBox(road, card.nedtOriginalValue, amount);
    chooseEntry(road, card.cbbDM, u8("平均年限"));
    fillBox(road, card.spinedtWorkTime, life);
    ASSERT_TRUE(form.isVisible()) << "a key ended the card half-filled";
    EXPECT_EQ(card.RzNumericEdit9->text().toStdString(), life == QStringLiteral("10") ? "1200.00" : "2400.00");
}

TEST_F(AssetRoads, Asset01NewCard)
{
    for (const RoadCase &c : kRoadCases) {
        SCOPED_TRACE(traceOf(c));
        start(QStringLiteral("asset01"));
        if (c.road == Road::Mouse) { // opened and left with 放弃 first
            workShown<TNewFixedAssetForm>([](TNewFixedAssetForm &form) {
                learner::clickInto(form.card->edtFixedAssetCardNo);
                learner::type(QStringLiteral("5"));
                learner::click(&form, u8("放弃"));
            });
            trigger("actNewFixedAsset");
        }
        workShown<TNewFixedAssetForm>([&c](TNewFixedAssetForm &form) {
            if (c.work == Work::Untouched) {
                pressButton(c.road, form.btnCancel);
                return;
            }
            fillNotebookCard(c.road, form, c.work == Work::Right ? QStringLiteral("10") : QStringLiteral("5"));
            pressButton(c.road, form.btnOK, Qt::Key_Return);
        });
        trigger("actNewFixedAsset");
        finishAndExpectAnswer(c.work == Work::Right);
        restart();
    }
}

// 本币金额 typed as written ("12,000.00") or as a Chinese input method gives
// it, on both roads: the depreciation figures follow it and the card is
// stored as with "12000".
TEST_F(AssetRoads, Asset01AmountTypedAsWritten)
{
    const struct {
        Road road;
        const char *amount;
    } cases[] = {{Road::Keyboard, "12,000.00"}, {Road::Mouse, "12,000.00"}, {Road::Mouse, "１２，０００．００"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(roadName(c.road)) + " " + c.amount);
        start(QStringLiteral("asset01"));
        workShown<TNewFixedAssetForm>([&c](TNewFixedAssetForm &form) {
            fillNotebookCard(c.road, form, QStringLiteral("10"), u8(c.amount));
            pressButton(c.road, form.btnOK, Qt::Key_Return);
        });
        trigger("actNewFixedAsset");
        finishAndExpectAnswer(true);
        restart();
    }
}

// A 本币金额 the program cannot read shows no depreciation figures and keeps
// the card open, as it was filled in, with the reason; corrected, the figures
// are back and the same card is stored.
TEST_F(AssetRoads, RefusedAmountKeepsTheCardOpen)
{
    start(QStringLiteral("asset01"));
    const int cards = dm->FixedAssetCDS->recordCount();
    QStringList refusals;
    int storedWhileOpen = -1;
    workShown<TNewFixedAssetForm>([&](TNewFixedAssetForm &form) {
        fillNotebookCard(Road::Mouse, form, QStringLiteral("10"));
        FixedAssetCardPages &card = *form.card;
        learner::clickInto(card.nedtOriginalValue);
        learner::type(QStringLiteral("12.000,00"));
        // No figure computed from an amount that is no longer in the box.
        for (QLineEdit *figure : {card.RzNumericEdit9, card.RzNumericEdit10, card.RzEdit9, card.RzEdit10})
            EXPECT_EQ(figure->text().toStdString(), "");
        dialogs::testing::queueAnswer(dialogs::IDOK);
        learner::click(&form, u8("确认"));
        refusals = dialogs::testing::messages();
        storedWhileOpen = dm->FixedAssetCDS->recordCount();
        ASSERT_TRUE(form.isVisible()) << "the card was thrown away";
        EXPECT_EQ(form.card->edtFixedAssetName->text(), u8("笔记本电脑"));
        EXPECT_EQ(QApplication::focusWidget(), form.card->nedtOriginalValue);
        dialogs::testing::clear();
        learner::clickInto(form.card->nedtOriginalValue);
        learner::type(QStringLiteral("12,000.00"));
        EXPECT_EQ(card.RzNumericEdit9->text().toStdString(), "1200.00");
        EXPECT_EQ(card.RzEdit10->text().toStdString(), "0.83%");
        learner::click(&form, u8("确认"));
        EXPECT_FALSE(form.isVisible());
    });
    trigger("actNewFixedAsset");
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals.first().startsWith(u8("本币金额“12.000,00”"))) << refusals.first().toStdString();
    EXPECT_EQ(storedWhileOpen, cards);
    finishAndExpectAnswer(true);
}

// Ctrl+Tab to the 折旧资料 page puts the keyboard in 本币金额 with its "0.00"
// chosen, so the amount typed replaces it; a click places the cursor instead.
TEST_F(AssetRoads, AmountReachedByKeyboardIsReplacedByWhatIsTyped)
{
    start(QStringLiteral("asset01"));
    QString typedAfterPageSwitch;
    QString typedAfterClick;
    workShown<TNewFixedAssetForm>([&](TNewFixedAssetForm &form) {
        FixedAssetCardPages &card = *form.card;
        ASSERT_TRUE(learner::tabTo(card.edtFixedAssetName));
        openDepreciationPage(Road::Keyboard, card);
        ASSERT_EQ(QApplication::focusWidget(), card.nedtOriginalValue)
            << QApplication::focusWidget()->metaObject()->className();
        learner::type(QStringLiteral("12000"));
        typedAfterPageSwitch = card.nedtOriginalValue->text();
        QLineEdit *box = card.nedtOriginalValue;
        box->setText(QStringLiteral("0.00"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        learner::type(QStringLiteral("5"));
        typedAfterClick = box->text();
        learner::click(&form, u8("放弃"));
    });
    trigger("actNewFixedAsset");
    EXPECT_EQ(typedAfterPageSwitch.toStdString(), "12000");
    EXPECT_EQ(typedAfterClick.toStdString(), "0.005");
}

// Enter after the first box of a card confirms that box only: the card stays
// open and nothing is stored until 确认.
TEST_F(AssetRoads, EnterInACardBoxStoresNothing)
{
    start(QStringLiteral("asset01"));
    const int cards = dm->FixedAssetCDS->recordCount();
    bool openAfterEnter = false;
    workShown<TNewFixedAssetForm>([&](TNewFixedAssetForm &form) {
        ASSERT_TRUE(learner::tabTo(form.card->edtFixedAssetCardNo));
        learner::type(QStringLiteral("500003"));
        learner::enter();
        openAfterEnter = form.isVisible() && form.result() == 0;
        learner::click(&form, u8("放弃"));
    });
    trigger("actNewFixedAsset");
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(dm->FixedAssetCDS->recordCount(), cards);

    restart();
    start(QStringLiteral("asset04"));
    workShown<TReduceFixedAssetForm>([&](TReduceFixedAssetForm &form) {
        chooseEntry(Road::Keyboard, form.card->RzComboBox1, QStringLiteral("100001"));
        learner::enter();
        openAfterEnter = form.isVisible() && form.result() == 0;
        learner::click(&form, u8("放弃"));
    });
    trigger("actReduceFixedAsset");
    EXPECT_TRUE(openAfterEnter);
    ClientDataSet &assets = *dm->FixedAssetCDS1;
    for (assets.first(); !assets.eof(); assets.next())
        EXPECT_TRUE(assets.fieldByName(QStringLiteral("ReduceWay")).isNull());
}

// asset04: 100001 scrapped on 2014-12-20; the wrong work scraps 200001. The
// mouse road first chooses 100001 and 报废 and leaves with 放弃.
TEST_F(AssetRoads, Asset04Reduction)
{
    for (const RoadCase &c : kRoadCases) {
        SCOPED_TRACE(traceOf(c));
        start(QStringLiteral("asset04"));
        if (c.road == Road::Mouse) {
            workShown<TReduceFixedAssetForm>([](TReduceFixedAssetForm &form) {
                pick(form.card->RzComboBox1, QStringLiteral("100001"));
                pick(form.card->cbbReduceWay, u8("报废"));
                learner::click(&form, u8("放弃"));
            });
            trigger("actReduceFixedAsset");
        }
        workShown<TReduceFixedAssetForm>([&c](TReduceFixedAssetForm &form) {
            if (c.work == Work::Untouched) {
                pressButton(c.road, form.btnCancel);
                return;
            }
            FixedAssetCardPages &card = *form.card;
            chooseEntry(c.road, card.RzComboBox1, c.work == Work::Right ? QStringLiteral("100001") : QStringLiteral("200001"));
            chooseEntry(c.road, card.cbbReduceWay, u8("报废"));
            typeDate(c.road, card.dtpDateReduce, QStringLiteral("2014-12-20"));
            pressButton(c.road, form.btnOK, Qt::Key_Return);
        });
        trigger("actReduceFixedAsset");
        finishAndExpectAnswer(c.work == Work::Right);
        restart();
    }
}

// Reopened after 放弃, the card shows no asset, as none is chosen; 确认 then
// says why it cannot store and keeps the card open for the choice.
TEST_F(AssetRoads, ReopenedReductionCardShowsNoAssetAndSaysWhyItStoresNothing)
{
    start(QStringLiteral("asset04"));
    workShown<TReduceFixedAssetForm>([](TReduceFixedAssetForm &form) {
        pick(form.card->RzComboBox1, QStringLiteral("100001"));
        pick(form.card->cbbReduceWay, u8("报废"));
        EXPECT_FALSE(form.card->edtFixedAssetName->text().isEmpty());
        learner::click(&form, u8("放弃"));
    });
    trigger("actReduceFixedAsset");
    QString shownName = QStringLiteral("<not shown>");
    bool openAfterConfirm = false;
    workShown<TReduceFixedAssetForm>([&](TReduceFixedAssetForm &form) {
        shownName = form.card->edtFixedAssetName->text();
        EXPECT_TRUE(form.card->edtFixedAssetCardNo->text().isEmpty());
        EXPECT_EQ(form.card->RzComboBox1->currentIndex(), -1);
        dialogs::testing::queueAnswer(dialogs::IDOK);
        learner::click(&form, u8("确认"));
        openAfterConfirm = form.isVisible() && form.result() == 0;
        learner::click(&form, u8("放弃"));
    });
    trigger("actReduceFixedAsset");
    EXPECT_TRUE(shownName.isEmpty()) << shownName.toStdString();
    EXPECT_TRUE(openAfterConfirm);
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_EQ(dialogs::testing::messages().first(), u8("请选择要减少的固定资产。"));
    finish();
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")).contains(gbk::encode(u8("无"))), true);
}

// asset03: the depreciation voucher with 1602 累计折旧 as the credit account;
// the wrong work credits 1601 固定资产.
TEST_F(AssetRoads, Asset03Depreciation)
{
    for (const RoadCase &c : kRoadCases) {
        SCOPED_TRACE(traceOf(c));
        start(QStringLiteral("asset03"));
        if (c.road == Road::Mouse) {
            workShown<TFixedAssetDepreciationForm>(
                [](TFixedAssetDepreciationForm &wizard) { learner::click(&wizard, u8("取消")); });
            trigger("actFixedAssetDepreciation");
        }
        workShown<TFixedAssetDepreciationForm>([&c](TFixedAssetDepreciationForm &wizard) {
            if (c.work == Work::Untouched) {
                pressButton(c.road, wizard.btnCancel);
                return;
            }
            const QString account = c.work == Work::Right ? u8("1602 累计折旧") : u8("1601 固定资产");
            if (c.road == Road::Keyboard)
                fillBox(c.road, wizard.cbbVoucherSUB, account);
            else
                pick(wizard.cbbVoucherSUB, account);
            pressButton(c.road, wizard.rzbtbtnNext, Qt::Key_Return);
            pressButton(c.road, wizard.rzbtbtnNext, Qt::Key_Space);
            EXPECT_TRUE(wizard.mmopreview->toPlainText().contains(account));
            pressButton(c.road, wizard.btnFinish, Qt::Key_Return);
        });
        if (c.work != Work::Untouched)
            confirmEditor();
        trigger("actFixedAssetDepreciation");
        finishAndExpectAnswer(c.work == Work::Right);
        restart();
    }
}

// The change rows: 1 the printer bought, 2 the copier scrapped.
enum ChangeRow { Printer = 0, Copier = 1 };

// Ticks the change: keyboard, Tab into the grid, arrow down to the row and
// Space on its 选择 cell; mouse, a click on the row's check box. Then the grid
// is left the way learners leave it: the keyboard learner tabs on, the mouse
// learner clicks the other row.
void tickChange(Road road, TFixedAssetVoucherForm &wizard, int row)
{
    QTableView *grid = wizard.assetGrid;
    if (road == Road::Keyboard) {
        ASSERT_TRUE(learner::tabTo(grid));
        learner::press(Qt::Key_Home, Qt::ControlModifier);
        for (int down = 0; down < row; ++down)
            learner::press(Qt::Key_Down);
        ASSERT_EQ(grid->currentIndex().column(), 0);
        learner::space();
        learner::tab();
        EXPECT_FALSE(grid->hasFocus()) << "Tab stayed in the grid";
    } else {
        clickCheckBox(grid, grid->model()->index(row, 0));
        const QModelIndex other = grid->model()->index(row == Printer ? Copier : Printer, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
    }
    EXPECT_EQ(grid->model()->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// asset02: the copier's scrapping booked; the wrong work ticks the printer.
TEST_F(AssetRoads, Asset02AssetVoucher)
{
    for (const RoadCase &c : kRoadCases) {
        SCOPED_TRACE(traceOf(c));
        start(QStringLiteral("asset02"));
        if (c.road == Road::Mouse) {
            workShown<TFixedAssetVoucherForm>(
                [](TFixedAssetVoucherForm &wizard) { learner::click(&wizard, u8("取消")); });
            trigger("actFixedAssetVoucher");
        }
        workShown<TFixedAssetVoucherForm>([&c](TFixedAssetVoucherForm &wizard) {
            if (c.work == Work::Untouched) {
                pressButton(c.road, wizard.btnCancel);
                return;
            }
            tickChange(c.road, wizard, c.work == Work::Right ? Copier : Printer);
            pressButton(c.road, wizard.rzbtbtnNext, Qt::Key_Return);
            EXPECT_TRUE(wizard.mmopreview->toPlainText().contains(c.work == Work::Right ? u8("1606固定资产清理9000")
                                                                                         : u8("1002银行存款2000")))
                << wizard.mmopreview->toPlainText().toStdString();
            pressButton(c.road, wizard.btnFinish, Qt::Key_Space);
        });
        if (c.work != Work::Untouched)
            confirmEditor();
        trigger("actFixedAssetVoucher");
        finishAndExpectAnswer(c.work == Work::Right);
        restart();
    }
}

// The change grid takes no typing: Space or a typed key on a text cell leaves
// it as it was; only the 选择 column takes a tick.
TEST_F(AssetRoads, ChangeGridTakesOnlyTicks)
{
    start(QStringLiteral("asset02"));
    ClientDataSet &changes = *dm->FixedAsset2VoucherCDS;
    workShown<TFixedAssetVoucherForm>([](TFixedAssetVoucherForm &wizard) {
        QTableView *grid = wizard.assetGrid;
        const QModelIndex changeType = grid->model()->index(Copier, 3);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(changeType).center());
        ASSERT_EQ(grid->currentIndex(), changeType);
        learner::space();
        learner::type(QStringLiteral("x"));
        learner::enter();
        learner::click(&wizard, u8("取消"));
    });
    trigger("actFixedAssetVoucher");
    ASSERT_GE(changes.recordCount(), 2);
    changes.setRecNo(Copier + 1);
    EXPECT_EQ(changes.fieldByName(QStringLiteral("ChangeType")).asString(), u8("减少-报废"));
    EXPECT_FALSE(changes.fieldByName(QStringLiteral("Selected")).asBoolean());
}

} // namespace
