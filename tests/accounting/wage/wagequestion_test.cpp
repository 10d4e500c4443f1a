// The shipped wage questions worked through Dobrelo's real widgets: the
// right work gives q1Da.txt equal to q1a.txt byte for byte, a wrong variant
// a different one.
#include "questionfixture.h"
#include "twagesheetform.h"
#include "twagetableinputform.h"
#include "wagegrid.h"
#include "wagesheetwork.h"

#include <QToolBar>
#include <QToolButton>

namespace {

using WageQuestion = SystemQuestion;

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
            const auto typeWage = [grid](int row, const char *title, const char *text) {
                learner::typeCell(grid, row, columnTitled(grid, u8(title)), QString::fromLatin1(text),
                                  learner::Keys::AsOneEvent);
            };
            for (int row = 0; row < 3; ++row) {
                typeWage(row, "基本工资", wages[row].base);
                typeWage(row, "岗位津贴", wages[row].subsidy);
                if (*wages[row].days)
                    typeWage(row, "事假天数", wages[row].days);
            }
            QTest::mouseClick(input.RzToolButton1, Qt::LeftButton);
            QTest::mouseClick(input.BtnOut, Qt::LeftButton);
        });
        trigger("actWageTableInput");
        finishAndExpectAnswer(QByteArray(zhaoDays) == "2");
    }
}

// wage01: two optional items moved into the sheet and one formula built and
// saved; the wrong variant has a "-" where a "+" belongs.
TEST_F(WageQuestion, SheetItemsAndFormula)
{
    for (const char *op : {"+", "-"}) {
        SCOPED_TRACE(op);
        start(QStringLiteral("wage01"));
        answerWith<TWageSheetForm>([this, op](TWageSheetForm &directory) {
            chooseRow(directory.DBGridEh1, 0);
            answerWith<TEditWageSheetForm>([op](TEditWageSheetForm &wizard) {
                for (int page = 0; page < 2; ++page)
                    QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
                for (const char *item : {"岗位津贴", "应发合计"}) {
                    chooseRow(wizard.optionalGrid, rowShowing(wizard.optionalGrid, u8(item)));
                    QTest::mouseClick(wizard.RzBitBtn8, Qt::LeftButton);
                }
                for (int page = 2; page < 5; ++page)
                    QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
                buildFormula(wizard, u8("应发合计"),
                             {u8("基本工资"), QString::fromLatin1(op), u8("岗位津贴"), QStringLiteral("+"), u8("交通费")},
                             true);
                QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
            });
            QTest::mouseClick(directory.toolBar->widgetForAction(directory.ModifyAct), Qt::LeftButton);
            QTest::mouseClick(directory.toolBar->widgetForAction(directory.BtnOut), Qt::LeftButton);
        });
        trigger("actWageSheet");
        finishAndExpectAnswer(QByteArray(op) == "+");
    }
}

} // namespace
