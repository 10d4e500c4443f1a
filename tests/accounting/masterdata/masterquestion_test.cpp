// The shipped master-data question end to end: Dobrelo's main window and data
// module made as the program makes them, on a copy of the question folder; a
// department, an account and the receivables' opening detail entered through
// the real list and edit dialogs; the answer files written when the window closes.
#include "../support/learner.h"
#include "../support/questionfixture.h"
#include "clientdataset.h"
#include "masterdatatyping.h"
#include "taccountsubform.h"
#include "tcoursesetoutdetailform.h"
#include "tcoursesetoutform.h"
#include "tmastereditform.h"
#include "tmasterlistform.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include "utf8text.h"

namespace {

using masterdatatyping::clickToolButton;
using masterdatatyping::type;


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
            if (!*name) // an empty name is refused with a box
                dialogs::testing::queueAnswer(dialogs::IDOK);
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
                    learner::typeCell(detail.DBGridEh1, i, 0, s(rows[i].first));
                    learner::typeCell(detail.DBGridEh1, i, 1, s(rows[i].second));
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

// The department's name left empty: 确认 keeps the dialog open and says so,
// the learner gives up, and the department is missing from the answers.
TEST_F(MasterQuestion, DepartmentWithoutNameIsNotAdded)
{
    department("");
    account();
    openingDetail();
    EXPECT_TRUE(form->close());
    EXPECT_NE(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1Da.txt"))).startsWith(s("部门=\r\n会计科目=1221-01")));
    EXPECT_EQ(dialogs::testing::messages(), QStringList{s("请填写部门名称。")});
}

// The learner's roads through master01, every control worked by key and mouse
// events on the shown windows. The lists and dialogs come on screen through
// the modal seam; inside them only keys and clicks act.
class MasterRoads : public MasterQuestion
{
protected:
    // Opens the list of action, works it, and closes it with its 关闭.
    template <class List>
    void inList(const char *action, const std::function<void(List &)> &work)
    {
        bool worked = false;
        answerWith<List>([&](List &list) {
            learner::activate(&list);
            work(list);
            learner::click(&list, s("关闭"));
            worked = true;
        });
        trigger(action);
        ASSERT_TRUE(worked) << action;
    }

    // Presses 新增 in the list and works the edit dialog it opens.
    static void newEntry(QWidget &list, const std::function<void(TMasterEditForm &)> &fill)
    {
        bool worked = false;
        answerModal<TMasterEditForm>([&](TMasterEditForm &edit) {
            learner::activate(&edit);
            fill(edit);
            EXPECT_FALSE(edit.isVisible()) << "the entry was not finished";
            worked = true;
        });
        learner::click(&list, s("新增"));
        ASSERT_TRUE(worked);
    }

    static QLineEdit *box(TMasterEditForm &edit, const char *name)
    {
        return edit.findChild<QLineEdit *>(QString::fromLatin1(name));
    }

    // Opens a drop-down list with a click and picks the item by typing it.
    static void pickFromOpenList(QComboBox *combo, const QString &item)
    {
        QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
        QAbstractItemView *view = combo->view();
        ASSERT_TRUE(learner::waitUntil([view] { return view->isVisible(); }));
        learner::type(item);
        learner::enter();
        EXPECT_TRUE(learner::waitUntil([view] { return !view->isVisible(); }));
        EXPECT_EQ(combo->currentText(), item);
    }


    // Clicks a grid cell and types into it; the editor is left open.
    static void typeIntoCell(QTableView *grid, int row, int column, const QString &text)
    {
        const QModelIndex cell = grid->model()->index(row, column);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        learner::type(text);
    }

    // The receivables' detail: the learner double-clicks 1122 and types the
    // two customers; byKeyboard confirms each cell with Tab and Enter, else
    // the amount is left in its open editor while 新增 and 关闭 are clicked.
    void openingDetailRoad(bool byKeyboard)
    {
        inList<TCourseSetOutForm>("ACTCourseSetOut", [&](TCourseSetOutForm &balances) {
            bool worked = false;
            answerModal<TCourseSetOutdetailForm>([&](TCourseSetOutdetailForm &detail) {
                learner::activate(&detail);
                const std::pair<const char *, const char *> rows[] = {{"广州联丰贸易有限公司", "30000"},
                                                                      {"南京瑞和电子有限公司", "20000"}};
                for (int i = 0; i < 2; ++i) {
                    learner::click(&detail, s("新增"));
                    typeIntoCell(detail.DBGridEh1, i, 0, s(rows[i].first));
                    if (byKeyboard) {
                        learner::tab();
                        learner::type(QString::fromLatin1(rows[i].second));
                        learner::enter();
                    } else {
                        typeIntoCell(detail.DBGridEh1, i, 1, QString::fromLatin1(rows[i].second));
                    }
                }
                learner::click(&detail, s("关闭"));
                worked = true;
            });
            int row = -1;
            for (int r = 0; r < balances.DBGridEh1->model()->rowCount() && row < 0; ++r)
                if (balances.DBGridEh1->model()->index(r, 0).data().toString() == QLatin1String("1122"))
                    row = r;
            ASSERT_GE(row, 0);
            masterdatatyping::doubleClickRow(balances.DBGridEh1, row);
            ASSERT_TRUE(worked);
        });
    }

    QString learnerAnswers() const { return gbk::decode(file(QStringLiteral("q1Da.txt"))); }

    // One visit to the receivables' detail: 科目期初 opened from the menu, 1122
    // double-clicked, the detail worked, closed with 关闭, and the list too.
    void detailVisit(const std::function<void(TCourseSetOutdetailForm &)> &work)
    {
        inList<TCourseSetOutForm>("ACTCourseSetOut", [&](TCourseSetOutForm &balances) {
            bool worked = false;
            answerModal<TCourseSetOutdetailForm>([&](TCourseSetOutdetailForm &detail) {
                learner::activate(&detail);
                work(detail);
                learner::click(&detail, s("关闭"));
                worked = true;
            });
            QAbstractItemModel *rows = balances.DBGridEh1->model();
            int row = -1;
            for (int r = 0; r < rows->rowCount() && row < 0; ++r)
                if (rows->index(r, 0).data().toString() == QLatin1String("1122"))
                    row = r;
            ASSERT_GE(row, 0);
            masterdatatyping::doubleClickRow(balances.DBGridEh1, row);
            ASSERT_TRUE(worked);
        });
    }

    // A new detail line: 新增, the customer typed into its cell, Tab, the
    // amount, Enter.
    static void newDetailLine(TCourseSetOutdetailForm &detail, const QString &customer, const QString &amount)
    {
        const int row = detail.DBGridEh1->model()->rowCount();
        learner::click(&detail, s("新增"));
        typeIntoCell(detail.DBGridEh1, row, 0, customer);
        learner::tab();
        learner::type(amount);
        learner::enter();
    }
};

// Keyboard: boxes left with Tab, Enter in a box does not accept the dialog,
// the category picked with the arrow keys, check boxes ticked with Space, 确认
// pressed with Enter or Space while it has the focus, cells confirmed with Tab
// and Enter.
TEST_F(MasterRoads, KeyboardRoadGivesTheExpectedAnswers)
{
    inList<TMasterListForm>("actDepartment", [&](TMasterListForm &list) {
        newEntry(list, [&](TMasterEditForm &edit) {
            learner::clickInto(box(edit, "edtDepartmentID"));
            learner::type(QStringLiteral("06"));
            learner::enter();
            EXPECT_TRUE(edit.isVisible()) << "Enter in a box accepted the dialog";
            learner::tabTo(box(edit, "edtDepartmentName"));
            learner::type(s("财务部"));
            learner::enter();
            EXPECT_TRUE(edit.isVisible()) << "Enter in a box accepted the dialog";
            learner::tabTo(edit.btnOK);
            learner::enter();
        });
    });
    inList<TMasterListForm>("actAccountSUB", [&](TMasterListForm &list) {
        newEntry(list, [&](TMasterEditForm &edit) {
            learner::clickInto(box(edit, "edtSubNo"));
            learner::type(QStringLiteral("1221-01"));
            learner::tab();
            learner::type(s("职工借款"));
            auto *category = edit.findChild<QComboBox *>(QStringLiteral("cbbSubCategory"));
            learner::tabTo(category);
            learner::press(Qt::Key_Down);
            EXPECT_EQ(category->currentText(), s("资产"));
            for (const char *name : {"rzchckbxAC2", "rzchckbxAC3"}) {
                learner::tabTo(edit.findChild<QCheckBox *>(QString::fromLatin1(name)));
                learner::space();
            }
            learner::tabTo(edit.btnOK);
            learner::space();
        });
    });
    openingDetailRoad(true);
    finishAndExpectAnswer(true);
}

// Mouse: a dialog opened and cancelled first, values typed and buttons
// clicked without Enter, an amount left in its open cell editor, and the
// chart of accounts left filtered to 负债 (the new account is an asset, so
// the list no longer shows it). The answer reads the data, not the screen,
// and the filter the learner left is still there afterwards.
TEST_F(MasterRoads, MouseRoadWithAFilterLeftOnGivesTheExpectedAnswers)
{
    inList<TMasterListForm>("actDepartment", [&](TMasterListForm &list) {
        newEntry(list, [&](TMasterEditForm &edit) {
            learner::clickInto(box(edit, "edtDepartmentID"));
            learner::type(QStringLiteral("0"));
            learner::click(&edit, s("放弃"));
        });
        newEntry(list, [&](TMasterEditForm &edit) {
            QLineEdit *code = box(edit, "edtDepartmentID");
            EXPECT_TRUE(code->text().isEmpty()) << "the cancelled entry came back";
            QTest::mouseDClick(code, Qt::LeftButton, {}, code->rect().center());
            learner::type(QStringLiteral("06"));
            learner::clickInto(box(edit, "edtDepartmentName"));
            learner::type(s("财务部"));
            learner::click(&edit, s("确认"));
        });
    });
    inList<TMasterListForm>("actAccountSUB", [&](TMasterListForm &list) {
        auto &accounts = static_cast<TAccountSUBForm &>(list);
        QTest::mouseClick(accounts.categoryButtons.at(2), Qt::LeftButton); // 负债
        const int liabilities = list.DBGridEh1->model()->rowCount();
        newEntry(list, [&](TMasterEditForm &edit) {
            learner::clickInto(box(edit, "edtSubNo"));
            learner::type(QStringLiteral("1221-01"));
            learner::clickInto(box(edit, "edtSubTitle"));
            learner::type(s("职工借款"));
            pickFromOpenList(edit.findChild<QComboBox *>(QStringLiteral("cbbSubCategory")), s("资产"));
            QTest::mouseClick(edit.findChild<QCheckBox *>(QStringLiteral("rzchckbxAC2")), Qt::LeftButton, {}, QPoint(6, 6));
            QTest::mouseClick(edit.findChild<QCheckBox *>(QStringLiteral("rzchckbxAC3")), Qt::LeftButton, {}, QPoint(6, 6));
            learner::click(&edit, s("确认"));
        });
        EXPECT_EQ(list.DBGridEh1->model()->rowCount(), liabilities) << "the asset does not show under 负债";
    });
    openingDetailRoad(false);
    finishAndExpectAnswer(true);
    EXPECT_TRUE(dm->AccountSUBCDS->filtered()) << "the answer changed the learner's screen";
    EXPECT_EQ(dm->AccountSUBCDS->filter(), s("SubCategory='负债'"));
}

// A 新增 cancelled after typing, and one finished with 确认: the next 新增
// opens with empty boxes and the focus in the first, so the learner types the
// entry with keys alone and nothing of the earlier one is stored.
TEST_F(MasterRoads, EveryNewEntryStartsEmptyWithTheFirstBoxFocused)
{
    const auto expectFresh = [](TMasterEditForm &edit, const char *first, const char *second) {
        EXPECT_TRUE(box(edit, first)->text().isEmpty()) << first;
        EXPECT_TRUE(box(edit, second)->text().isEmpty()) << second;
        EXPECT_EQ(QApplication::focusWidget(), box(edit, first));
    };
    inList<TMasterListForm>("actDepartment", [&](TMasterListForm &list) {
        newEntry(list, [&](TMasterEditForm &edit) {
            learner::clickInto(box(edit, "edtDepartmentID"));
            learner::type(QStringLiteral("07"));
            learner::click(&edit, s("放弃"));
        });
        newEntry(list, [&](TMasterEditForm &edit) {
            expectFresh(edit, "edtDepartmentID", "edtDepartmentName");
            learner::type(QStringLiteral("06"));
            learner::tab();
            learner::type(s("财务部"));
            learner::tabTo(edit.btnOK);
            learner::space();
        });
        newEntry(list, [&](TMasterEditForm &edit) {
            expectFresh(edit, "edtDepartmentID", "edtDepartmentName");
            learner::escape();
        });
    });
    inList<TMasterListForm>("actAccountSUB", [&](TMasterListForm &list) {
        newEntry(list, [&](TMasterEditForm &edit) {
            learner::type(QStringLiteral("1221-09"));
            learner::tab();
            learner::type(s("备用金"));
            auto *category = edit.findChild<QComboBox *>(QStringLiteral("cbbSubCategory"));
            learner::tabTo(category);
            learner::press(Qt::Key_Down);
            learner::tabTo(edit.findChild<QCheckBox *>(QStringLiteral("rzchckbxAC1")));
            learner::space();
            learner::click(&edit, s("放弃"));
        });
        newEntry(list, [&](TMasterEditForm &edit) {
            expectFresh(edit, "edtSubNo", "edtSubTitle");
            EXPECT_EQ(edit.inputValue(QStringLiteral("cbbSubCategory")), s("损益"));
            EXPECT_FALSE(edit.isChecked(QStringLiteral("rzchckbxAC1")));
            learner::type(QStringLiteral("1221-01"));
            learner::tab();
            learner::type(s("职工借款"));
            learner::tabTo(edit.findChild<QComboBox *>(QStringLiteral("cbbSubCategory")));
            learner::press(Qt::Key_Down);
            for (const char *name : {"rzchckbxAC2", "rzchckbxAC3"}) {
                learner::tabTo(edit.findChild<QCheckBox *>(QString::fromLatin1(name)));
                learner::space();
            }
            learner::tabTo(edit.btnOK);
            learner::enter();
        });
    });
    openingDetailRoad(true);
    finishAndExpectAnswer(true);
}

// The receivables' detail entered in two visits: the second shows the first
// customer again, a line typed by mistake is taken back with 删除, and the
// balance covers both customers.
TEST_F(MasterRoads, OpeningDetailEnteredInTwoVisitsGivesTheExpectedAnswers)
{
    inList<TMasterListForm>("actDepartment", [&](TMasterListForm &list) {
        newEntry(list, [&](TMasterEditForm &edit) {
            learner::type(QStringLiteral("06"));
            learner::tab();
            learner::type(s("财务部"));
            learner::click(&edit, s("确认"));
        });
    });
    inList<TMasterListForm>("actAccountSUB", [&](TMasterListForm &list) {
        newEntry(list, [&](TMasterEditForm &edit) {
            learner::type(QStringLiteral("1221-01"));
            learner::tab();
            learner::type(s("职工借款"));
            pickFromOpenList(edit.findChild<QComboBox *>(QStringLiteral("cbbSubCategory")), s("资产"));
            QTest::mouseClick(edit.findChild<QCheckBox *>(QStringLiteral("rzchckbxAC2")), Qt::LeftButton, {}, QPoint(6, 6));
            QTest::mouseClick(edit.findChild<QCheckBox *>(QStringLiteral("rzchckbxAC3")), Qt::LeftButton, {}, QPoint(6, 6));
            learner::click(&edit, s("确认"));
        });
    });
    detailVisit([](TCourseSetOutdetailForm &detail) {
        newDetailLine(detail, s("广州联丰贸易有限公司"), QStringLiteral("30000"));
    });
    detailVisit([](TCourseSetOutdetailForm &detail) {
        QAbstractItemModel *lines = detail.DBGridEh1->model();
        ASSERT_EQ(lines->rowCount(), 1) << "the first visit's line is gone";
        EXPECT_EQ(lines->index(0, 0).data().toString(), s("广州联丰贸易有限公司"));
        newDetailLine(detail, s("杭州青禾食品有限公司"), QStringLiteral("999"));
        newDetailLine(detail, s("南京瑞和电子有限公司"), QStringLiteral("20000"));
        QTest::mouseClick(detail.DBGridEh1->viewport(), Qt::LeftButton, {},
                          detail.DBGridEh1->visualRect(lines->index(1, 0)).center());
        learner::click(&detail, s("删除"));
        ASSERT_EQ(lines->rowCount(), 2);
        EXPECT_EQ(lines->index(1, 0).data().toString(), s("南京瑞和电子有限公司"));
    });
    finishAndExpectAnswer(true);
}

// The same mouse road with the category left at 损益 is graded wrong, and so
// is a question left untouched.
TEST_F(MasterRoads, WrongCategoryAndUntouchedQuestionGiveDifferingAnswers)
{
    inList<TMasterListForm>("actAccountSUB", [&](TMasterListForm &list) {
        newEntry(list, [&](TMasterEditForm &edit) {
            learner::clickInto(box(edit, "edtSubNo"));
            learner::type(QStringLiteral("1221-01"));
            learner::clickInto(box(edit, "edtSubTitle"));
            learner::type(s("职工借款"));
            learner::click(&edit, s("确认"));
        });
    });
    finishAndExpectAnswer(false);
    EXPECT_TRUE(learnerAnswers().contains(s("会计科目=1221-01,职工借款,损益,借,\r\n")));

    start(QStringLiteral("master01"));
    finishAndExpectAnswer(false);
    EXPECT_EQ(learnerAnswers(), s("部门=\r\n会计科目=\r\n科目期初=1122,0.00\r\n"));
}

// 50000 typed straight into the 原币 cell of 1122, which is kept by customer
// detail: the first key opens the detail instead, the learner closes it
// empty, F2 opens it again; the balance stays empty, and the answers are not
// the expected ones.
TEST_F(MasterRoads, TypingIntoTheReceivablesBalanceOpensItsDetail)
{
    department("财务部");
    account();
    inList<TCourseSetOutForm>("ACTCourseSetOut", [&](TCourseSetOutForm &balances) {
        QTableView *grid = balances.DBGridEh1;
        int row = -1;
        for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r)
            if (grid->model()->index(r, 0).data().toString() == QLatin1String("1122"))
                row = r;
        ASSERT_GE(row, 0);
        const QModelIndex cell = grid->model()->index(row, 5);
        ASSERT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), s("年初余额|原币"));
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        ASSERT_EQ(grid->currentIndex(), cell);
        const QString before = cell.data().toString();
        int openings = 0;
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_F2}) {
            answerModal<TCourseSetOutdetailForm>([&](TCourseSetOutdetailForm &detail) {
                learner::activate(&detail);
                ++openings;
                learner::click(&detail, s("关闭"));
            });
            if (key == Qt::Key_5)
                learner::type(QStringLiteral("5"));
            else
                learner::press(key);
            learner::activate(&balances);
        }
        EXPECT_EQ(openings, 2);
        EXPECT_EQ(cell.data().toString(), before);
    });
    finishAndExpectAnswer(false);
    EXPECT_TRUE(learnerAnswers().contains(s("科目期初=1122,0.00"))) << learnerAnswers().toStdString();
}

} // namespace
