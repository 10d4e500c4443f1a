// The opening balances: the grid's titles, the detail of account 1122 by
// customer typed through the detail grid, and its total posted as the balance.
#include "../support/learner.h"
#include "../support/modalanswer.h"
#include "clientdataset.h"
#include "dialogs.h"
#include "gbk.h"
#include "masterdatatyping.h"
#include "tcoursesetoutdetailform.h"
#include "tcoursesetoutform.h"
#include "tdm.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include "utf8text.h"

namespace {

class CourseSetOut : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogs::testing::enable();
        dialogs::testing::clear();
        form.show();
    }

    // Double-clicks the row of the account; the detail dialog, if it opens,
    // must show the lines shown, gets the lines at deleted (0-based, in this
    // order) removed with 删除 and the given rows typed in through its grid.
    bool doubleClick(const char *code, const QList<std::pair<const char *, const char *>> &rows,
                     const QStringList &shown = {}, const QList<int> &deleted = {})
    {
        ClientDataSet *balances = dm.CourseSetOutCDS;
        EXPECT_TRUE(balances->locate(QStringLiteral("CourseCode"), {s(code)}));
        bool opened = false;
        answerModal<TCourseSetOutdetailForm>([&](TCourseSetOutdetailForm &detail) {
            opened = true;
            EXPECT_EQ(detail.windowTitle(), s("科目期初明细"));
            QAbstractItemModel *grid = detail.DBGridEh1->model();
            QStringList lines;
            for (int r = 0; r < grid->rowCount(); ++r)
                lines << grid->index(r, 0).data().toString() + QLatin1Char('=') + grid->index(r, 1).data().toString();
            EXPECT_EQ(lines, shown);
            EXPECT_EQ(detail.DeleteAct->isEnabled(), !shown.isEmpty()) << "删除 acts only on a line";
            for (const int line : deleted) {
                QTest::mouseClick(detail.DBGridEh1->viewport(), Qt::LeftButton, {},
                                  detail.DBGridEh1->visualRect(grid->index(line, 0)).center());
                masterdatatyping::clickToolButton(detail.toolBar, detail.DeleteAct);
            }
            const int kept = grid->rowCount();
            for (int i = 0; i < rows.size(); ++i) {
                masterdatatyping::clickToolButton(detail.toolBar, detail.NewAct);
                learner::typeCell(detail.DBGridEh1, kept + i, 0, s(rows[i].first));
                learner::typeCell(detail.DBGridEh1, kept + i, 1, s(rows[i].second));
            }
            masterdatatyping::clickToolButton(detail.toolBar, detail.BtnOut);
        });
        masterdatatyping::doubleClickRow(form.DBGridEh1, balances->recNo() - 1);
        if (!opened)
            dialogs::testing::clear(); // drop the unused answer
        return opened;
    }

    TDM dm;
    TCourseSetOutForm form{&dm, nullptr};
};

struct AmountCase
{
    const char *typed;
    const char *stored; // nullptr: refused with a reason naming reason
    const char *reason;
};

// What is typed stays in the cell editor as typed; confirmed, it is stored as
// the amount it reads, or refused aloud when the program cannot hold it.
const AmountCase kAmountCases[] = {{"9999999999999999999", nullptr, "超出范围"},
                                   {"-123456789012345.5", nullptr, "超出范围"},
                                   {"1e20", nullptr, "只能输入数字"},
                                   {"1234.56", "1234.56", ""},
                                   {"-9,999,999,999,999.99", "-9999999999999.99", ""}};

TEST_F(CourseSetOut, GridShowsTheBalanceColumnsUnderTwoLevelTitles)
{
    QAbstractItemModel *grid = form.DBGridEh1->model();
    ASSERT_EQ(grid->columnCount(), 8);
    const char *titles[] = {"科目编码", "科目名称", "方向", "币种", "计量单位", "年初余额|原币", "年初余额|本位币",
                            "年初余额|数量"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(grid->headerData(i, Qt::Horizontal).toString(), s(titles[i]));
    EXPECT_TRUE(grid->flags(grid->index(0, 5)) & Qt::ItemIsEditable);
    EXPECT_EQ(form.windowTitle(), s("科目期初"));
}

TEST_F(CourseSetOut, DetailOfReceivablesSumsIntoTheOriginalCurrencyAndIsPosted)
{
    ClientDataSet *balances = dm.CourseSetOutCDS;
    // An account without a detail opens nothing.
    ASSERT_TRUE(balances->locate(QStringLiteral("CourseCode"), {QStringLiteral("1002")}));
    masterdatatyping::doubleClickRow(form.DBGridEh1, balances->recNo() - 1);
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    EXPECT_TRUE(balances->fieldByName(QStringLiteral("OriginalCurrency")).isNull());

    ASSERT_TRUE(doubleClick("1122", {{"广州联丰贸易有限公司", "100"}, {"南京瑞和电子有限公司", "250.1"}}));
    EXPECT_EQ(form.detailForm()->edtCourseCode->text(), s("1122 应收账款"));
    ASSERT_TRUE(balances->locate(QStringLiteral("CourseCode"), {QStringLiteral("1122")}));
    EXPECT_DOUBLE_EQ(balances->fieldByName(QStringLiteral("OriginalCurrency")).asFloat(), 350.1);
    EXPECT_EQ(balances->state(), ClientDataSet::State::Browse);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// A learner clicks the row, pauses, and double-clicks it: the double-click
// opens the detail, as it does without the click before it, and no cell
// editor opens over the row.
TEST_F(CourseSetOut, DoubleClickOpensTheDetailWhateverClickCameBefore)
{
    ClientDataSet *balances = dm.CourseSetOutCDS;
    ASSERT_TRUE(balances->locate(QStringLiteral("CourseCode"), {QStringLiteral("1122")}));
    QTableView *grid = form.DBGridEh1;
    const QModelIndex cell = grid->model()->index(balances->recNo() - 1, 1);
    grid->scrollTo(cell);
    QApplication::setActiveWindow(&form);
    const QPoint centre = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre); // makes the row current
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre); // a click on the current row
    // The learner's pause: longer than a double-click may take.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    bool opened = false;
    answerModal<TCourseSetOutdetailForm>([&](TCourseSetOutdetailForm &detail) {
        opened = true;
        masterdatatyping::clickToolButton(detail.toolBar, detail.BtnOut);
    });
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(opened) << "the double-click did not open the detail";
    EXPECT_EQ(grid->findChild<QLineEdit *>(), nullptr) << "a cell editor opened";
    if (!opened)
        dialogs::testing::clear();
}

// The detail keeps its lines from one opening to the next: a customer added
// later counts with the earlier ones, 删除 takes back the line chosen, and a
// detail emptied by 删除 leaves no balance behind.
TEST_F(CourseSetOut, DetailKeepsItsLinesBetweenOpeningsAndDeletesTheChosenOne)
{
    ClientDataSet *balances = dm.CourseSetOutCDS;
    const auto balance = [balances] {
        EXPECT_TRUE(balances->locate(QStringLiteral("CourseCode"), {QStringLiteral("1122")}));
        return balances->fieldByName(QStringLiteral("OriginalCurrency")).asFloat();
    };
    const QString first = s("广州联丰贸易有限公司=100");
    const QString second = s("南京瑞和电子有限公司=250.1");
    ASSERT_TRUE(doubleClick("1122", {{"广州联丰贸易有限公司", "100"}}));
    EXPECT_DOUBLE_EQ(balance(), 100);
    ASSERT_TRUE(doubleClick("1122", {{"杭州青禾食品有限公司", "7"}, {"南京瑞和电子有限公司", "250.1"}}, {first}));
    EXPECT_DOUBLE_EQ(balance(), 357.1);
    ASSERT_TRUE(doubleClick("1122", {}, {first, s("杭州青禾食品有限公司=7"), second}, {1}));
    EXPECT_DOUBLE_EQ(balance(), 350.1);
    ASSERT_TRUE(doubleClick("1122", {}, {first, second}, {0, 0}));
    EXPECT_DOUBLE_EQ(balance(), 0);
    ASSERT_TRUE(doubleClick("1122", {}, {}));
    EXPECT_EQ(dm.CourseSetOutItmeCDS->recordCount(), 0);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// A customer's name longer than the detail's field is stopped at the field's
// width while it is typed, so the row stores what the cell showed.
TEST_F(CourseSetOut, DetailClientNameTakesNoMoreThanItsFieldHolds)
{
    const QString name = s("广州联丰贸易有限公司华南区第一分公司营业部客户服务中心二号") + QStringLiteral("AB");
    ASSERT_GT(gbk::encode(name).size(), 50);
    QString shown;
    answerModal<TCourseSetOutdetailForm>([&](TCourseSetOutdetailForm &detail) {
        masterdatatyping::clickToolButton(detail.toolBar, detail.NewAct);
        shown = learner::typeCell(detail.DBGridEh1, 0, 0, name);
        masterdatatyping::clickToolButton(detail.toolBar, detail.BtnOut);
    });
    ASSERT_TRUE(dm.CourseSetOutCDS->locate(QStringLiteral("CourseCode"), {QStringLiteral("1122")}));
    masterdatatyping::doubleClickRow(form.DBGridEh1, dm.CourseSetOutCDS->recNo() - 1);
    EXPECT_EQ(gbk::encode(shown).size(), 50) << shown.toStdString();
    EXPECT_TRUE(name.startsWith(shown));
    ASSERT_EQ(dm.CourseSetOutItmeCDS->recordCount(), 1);
    dm.CourseSetOutItmeCDS->first();
    EXPECT_EQ(dm.CourseSetOutItmeCDS->fieldByName(QStringLiteral("ClientName")).asString().toStdString(), shown.toStdString());
}

// The balance cells and the detail's amounts take only amounts the program
// holds; a refused one stays in its editor with the reason, and Escape gives
// it up; what is stored is what was typed.
TEST_F(CourseSetOut, BalanceAndDetailAmountsStopAtTheLargestAmount)
{
    ClientDataSet *balances = dm.CourseSetOutCDS;
    ASSERT_TRUE(balances->locate(QStringLiteral("CourseCode"), {QStringLiteral("1002")}));
    const int row = balances->recNo() - 1;
    double before = 0.0;
    for (const AmountCase &c : kAmountCases) {
        SCOPED_TRACE(c.typed);
        if (!c.stored)
            dialogs::testing::queueAnswer(dialogs::IDOK); // the refusal
        const QString kept = learner::typeCell(form.DBGridEh1, row, 6, QString::fromLatin1(c.typed));
        EXPECT_EQ(kept.toStdString(), c.typed);
        if (!c.stored) {
            ASSERT_TRUE(learner::waitUntil([] { return !dialogs::testing::messages().isEmpty(); }, 5000));
            EXPECT_TRUE(dialogs::testing::messages().first().contains(s(c.reason)))
                << dialogs::testing::messages().first().toStdString();
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr) << "the refused amount's editor was closed";
            EXPECT_EQ(editor->text().toStdString(), c.typed);
            QTest::keyClick(editor, Qt::Key_Escape);
            dialogs::testing::clear();
        }
        ASSERT_TRUE(balances->locate(QStringLiteral("CourseCode"), {QStringLiteral("1002")}));
        const double stored = balances->fieldByName(QStringLiteral("StandardCoin")).asFloat();
        EXPECT_EQ(stored, c.stored ? QString::fromLatin1(c.stored).toDouble() : before);
        before = stored;
    }

    QStringList keptInDetail;
    answerModal<TCourseSetOutdetailForm>([&](TCourseSetOutdetailForm &detail) {
        masterdatatyping::clickToolButton(detail.toolBar, detail.NewAct);
        learner::typeCell(detail.DBGridEh1, 0, 0, s("广州联丰贸易有限公司"));
        keptInDetail << learner::typeCell(detail.DBGridEh1, 0, 1, QStringLiteral("9,999,999,999,999.99"));
        masterdatatyping::clickToolButton(detail.toolBar, detail.BtnOut);
    });
    ASSERT_TRUE(balances->locate(QStringLiteral("CourseCode"), {QStringLiteral("1122")}));
    masterdatatyping::doubleClickRow(form.DBGridEh1, balances->recNo() - 1);
    ASSERT_EQ(keptInDetail.size(), 1);
    EXPECT_EQ(balances->fieldByName(QStringLiteral("OriginalCurrency")).asFloat(), 9999999999999.99);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('|')).toStdString();
}

} // namespace
