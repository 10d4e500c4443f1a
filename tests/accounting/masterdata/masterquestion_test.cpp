// The shipped master-data question end to end: Dobrelo's main window and data
// module made as the program makes them, on a copy of the question folder; a
// department, an account and the receivables' opening detail entered through
// the real list and edit dialogs; the answer files written when the window closes.
#include "../support/questionfixture.h"
#include "clientdataset.h"
#include "masterdatatyping.h"
#include "taccountsubform.h"
#include "tcoursesetoutdetailform.h"
#include "tcoursesetoutform.h"
#include "tmastereditform.h"
#include "tmasterlistform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

using masterdatatyping::clickToolButton;
using masterdatatyping::type;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class MasterQuestion : public SystemQuestion
{
protected:
    void SetUp() override
    {
        SystemQuestion::SetUp();
        start(QStringLiteral("master01"));
    }

    // Opens the list through the main window's action, presses 新增, lets fill
    // work the edit dialog, then closes the list with 关闭.
    void newEntry(const char *action, const std::function<void(TMasterEditForm &)> &fill)
    {
        bool worked = false;
        answerWith<TMasterListForm>([&](TMasterListForm &list) {
            answerWith<TMasterEditForm>([&](TMasterEditForm &edit) {
                fill(edit);
                worked = true;
            });
            clickToolButton(list.toolBar, list.NewAct);
            clickToolButton(list.toolBar, list.BtnOut);
        });
        form->action(s(action))->trigger();
        ASSERT_TRUE(worked) << action;
    }

    void department(const char *name)
    {
        newEntry("actDepartment", [&](TMasterEditForm &edit) {
            type(edit.findChild<QLineEdit *>(QStringLiteral("edtDepartmentID")), QStringLiteral("06"));
            type(edit.findChild<QLineEdit *>(QStringLiteral("edtDepartmentName")), s(name));
            QTest::mouseClick(edit.btnOK, Qt::LeftButton);
            if (edit.isVisible()) // a required input was left empty: give up
                QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
        });
    }

    void account()
    {
        newEntry("actAccountSUB", [&](TMasterEditForm &edit) {
            type(edit.findChild<QLineEdit *>(QStringLiteral("edtSubNo")), QStringLiteral("1221-01"));
            type(edit.findChild<QLineEdit *>(QStringLiteral("edtSubTitle")), s("职工借款"));
            auto *category = edit.findChild<QComboBox *>(QStringLiteral("cbbSubCategory"));
            category->setCurrentIndex(category->findText(s("资产")));
            edit.findChild<QCheckBox *>(QStringLiteral("rzchckbxAC2"))->click();
            edit.findChild<QCheckBox *>(QStringLiteral("rzchckbxAC3"))->click();
            QTest::mouseClick(edit.btnOK, Qt::LeftButton);
        });
    }

    void openingDetail()
    {
        bool worked = false;
        answerWith<TCourseSetOutForm>([&](TCourseSetOutForm &balances) {
            answerWith<TCourseSetOutdetailForm>([&](TCourseSetOutdetailForm &detail) {
                const std::pair<const char *, const char *> rows[] = {{"广州联丰贸易有限公司", "30000"},
                                                                      {"南京瑞和电子有限公司", "20000"}};
                for (int i = 0; i < 2; ++i) {
                    clickToolButton(detail.toolBar, detail.NewAct);
                    masterdatatyping::typeCell(detail.DBGridEh1, i, 0, s(rows[i].first));
                    masterdatatyping::typeCell(detail.DBGridEh1, i, 1, s(rows[i].second));
                }
                clickToolButton(detail.toolBar, detail.BtnOut);
                worked = true;
            });
            ClientDataSet *rows = dm->CourseSetOutCDS;
            EXPECT_TRUE(rows->locate(QStringLiteral("CourseCode"), {QStringLiteral("1122")}));
            masterdatatyping::doubleClickRow(balances.DBGridEh1, rows->recNo() - 1);
            clickToolButton(balances.toolBar, balances.BtnOut);
        });
        form->action(QStringLiteral("ACTCourseSetOut"))->trigger();
        ASSERT_TRUE(worked);
    }
};

TEST_F(MasterQuestion, RightEntriesGiveTheExpectedAnswers)
{
    department("财务部");
    account();
    openingDetail();
    EXPECT_TRUE(form->close());
    const QByteArray expected =
        gbk::encode(s("部门=06,财务部\r\n会计科目=1221-01,职工借款,资产,借,部门 职员\r\n科目期初=1122,50000.00\r\n"));
    EXPECT_EQ(file(QStringLiteral("q1a.txt")), expected);
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), expected);
    EXPECT_TRUE(termination::requested());
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// The department's name left empty: 确认 keeps the dialog open, the learner
// gives up, and the department is missing from the answers.
TEST_F(MasterQuestion, DepartmentWithoutNameIsNotAdded)
{
    department("");
    account();
    openingDetail();
    EXPECT_TRUE(form->close());
    EXPECT_NE(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1Da.txt"))).startsWith(s("部门=\r\n会计科目=1221-01")));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

} // namespace
