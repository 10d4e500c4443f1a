// The opening balances: the grid's titles, the detail of account 1122 by
// customer typed through the detail grid, and its total posted as the balance.
#include "../support/modalanswer.h"
#include "clientdataset.h"
#include "dialogs.h"
#include "masterdatatyping.h"
#include "tcoursesetoutdetailform.h"
#include "tcoursesetoutform.h"
#include "tdm.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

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
    // gets the given rows typed in through its grid.
    bool doubleClick(const char *code, const QList<std::pair<const char *, const char *>> &rows)
    {
        ClientDataSet *balances = dm.CourseSetOutCDS;
        EXPECT_TRUE(balances->locate(QStringLiteral("CourseCode"), {s(code)}));
        bool opened = false;
        answerModal<TCourseSetOutdetailForm>([&](TCourseSetOutdetailForm &detail) {
            opened = true;
            EXPECT_EQ(detail.windowTitle(), s("科目期初明细"));
            EXPECT_EQ(detail.DBGridEh1->model()->rowCount(), 0);
            for (int i = 0; i < rows.size(); ++i) {
                masterdatatyping::clickToolButton(detail.toolBar, detail.NewAct);
                masterdatatyping::typeCell(detail.DBGridEh1, i, 0, s(rows[i].first));
                masterdatatyping::typeCell(detail.DBGridEh1, i, 1, s(rows[i].second));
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
    EXPECT_FALSE(doubleClick("1002", {}));
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    EXPECT_TRUE(balances->fieldByName(QStringLiteral("OriginalCurrency")).isNull());

    ASSERT_TRUE(doubleClick("1122", {{"广州联丰贸易有限公司", "100"}, {"南京瑞和电子有限公司", "250.1"}}));
    EXPECT_EQ(form.detailForm()->edtCourseCode->text(), s("1122 应收账款"));
    ASSERT_TRUE(balances->locate(QStringLiteral("CourseCode"), {QStringLiteral("1122")}));
    EXPECT_DOUBLE_EQ(balances->fieldByName(QStringLiteral("OriginalCurrency")).asFloat(), 350.1);
    EXPECT_EQ(balances->state(), ClientDataSet::State::Browse);

    // A second opening starts empty; without rows the balance stays as it was.
    ASSERT_TRUE(doubleClick("1122", {}));
    EXPECT_DOUBLE_EQ(balances->fieldByName(QStringLiteral("OriginalCurrency")).asFloat(), 350.1);
    ASSERT_TRUE(doubleClick("1122", {{"杭州青禾食品有限公司", "0.2"}, {"杭州青禾食品有限公司", "0.1"}}));
    EXPECT_DOUBLE_EQ(balances->fieldByName(QStringLiteral("OriginalCurrency")).asFloat(), 0.3);
    EXPECT_EQ(dm.CourseSetOutItmeCDS->recordCount(), 2);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

} // namespace
