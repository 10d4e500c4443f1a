// The shipped wage questions worked through Dobrelo's real widgets: the
// right work gives q1Da.txt equal to q1a.txt byte for byte, a wrong variant
// a different one.
#include "questionfixture.h"
#include "twagetableinputform.h"
#include "wagegrid.h"

#include <QToolButton>

namespace {

class WageQuestion : public SystemQuestion
{
protected:
    void finishAndCompare(bool same)
    {
        finish();
        if (same)
            EXPECT_EQ(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
        else
            EXPECT_NE(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
        EXPECT_TRUE(dialogs::testing::messages().isEmpty());
    }
};

// wage03: the December wages of three employees typed in and recalculated.
TEST_F(WageQuestion, WageInputAndRecalculation)
{
    for (const char *zhaoDays : {"2", "1"}) {
        SCOPED_TRACE(zhaoDays);
        start(QStringLiteral("wage03"));
        answerWith<TWageTableInputForm>([zhaoDays](TWageTableInputForm &input) {
            const struct {
                const char *base, *subsidy, *days;
            } wages[] = {{"4000", "500", zhaoDays}, {"3500", "300", ""}, {"3000", "200", "1"}};
            QTableView *grid = input.DBGridEh1;
            for (int row = 0; row < 3; ++row) {
                typeCell(grid, row, columnTitled(grid, u8("基本工资")), QString::fromLatin1(wages[row].base));
                typeCell(grid, row, columnTitled(grid, u8("岗位津贴")), QString::fromLatin1(wages[row].subsidy));
                if (*wages[row].days)
                    typeCell(grid, row, columnTitled(grid, u8("事假天数")), QString::fromLatin1(wages[row].days));
            }
            QTest::mouseClick(input.RzToolButton1, Qt::LeftButton);
            QTest::mouseClick(input.BtnOut, Qt::LeftButton);
        });
        trigger("actWageTableInput");
        finishAndCompare(QByteArray(zhaoDays) == "2");
    }
}

} // namespace
