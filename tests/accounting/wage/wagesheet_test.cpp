// The wage sheet directory and its wizard over the data module: the sheet's
// name and date stored on 完成, items moved from the optional items, formulas
// built as text and saved, and the wage input's formula button.
#include "clientdataset.h"
#include "../support/modalanswer.h"
#include "dialogs.h"
#include "tdm.h"
#include "teditwagesheetform.h"
#include "teditwagetypeform.h"
#include "../support/sharedfolder.h"
#include "paths.h"
#include "testenv.h"
#include "twagesheetform.h"
#include "twagetableinputform2.h"
#include "wagesheetwork.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>
#include "utf8text.h"

namespace {

class WageSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogs::testing::enable();
        dialogs::testing::clear();
        program = testenv::makeTempFolder(QStringLiteral("wagesheet")) + QLatin1Char('/');
        winpath::testing::setProgramFolder(program);
        // Started from a shared folder that holds links under the names it writes.
        shared.enter();
        fresh();
    }

    void TearDown() override
    {
        directory.reset();
        shared.expectUntouched();
        shared.restore();
        winpath::testing::setProgramFolder(QString());
    }

    // A new data module and directory (and with it a new wizard).
    void fresh()
    {
        directory.reset();
        dm = std::make_unique<TDM>();
        directory = std::make_unique<TWageSheetForm>(dm.get(), nullptr);
        dialogs::testing::clear();
    }

    // 修改 in the directory, the wizard worked by work.
    void modify(std::function<void(TEditWageSheetForm &)> work)
    {
        answerModal<TEditWageSheetForm>(std::move(work));
        directory->ModifyAct->trigger();
    }

    static QString text(ClientDataSet *dataSet, int row, const char *field)
    {
        return dataSet->valueAt(row, dataSet->findField(QString::fromLatin1(field))).toString();
    }

    static QStringList itemRow(ClientDataSet *dataSet, int row)
    {
        QStringList values;
        for (const char *field : {"WageTypeName", "WageTypeSize", "WageTypeModel", "WageTypeDe"})
            values << text(dataSet, row, field);
        return values;
    }

    static int rowNamed(ClientDataSet *dataSet, const char *name)
    {
        for (int row = 0; row < dataSet->recordCount(); ++row)
            if (text(dataSet, row, "WageTypeName") == s(name))
                return row;
        return -1;
    }

    QString formula() const
    {
        ClientDataSet *formulas = dm->WageComputationalItemCDS;
        return text(formulas, formulas->recNo() - 1, "Formula");
    }

    QString program; // ends with '/'
    SharedFolder shared;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TWageSheetForm> directory;
};

struct StoreCase {
    const char *name, *date;
    bool finish;
    const char *storedName, *storedDate;
    bool refused;
};

// 完成 stores the name and the date as it is written (an empty date clears
// it); 取消 leaves the sheet row as it was. A date that is no date keeps the
// wizard open with what was typed and the reason, and stores nothing.
TEST_F(WageSheet, ModifyStoresNameAndDateOnFinishOnly)
{
    const StoreCase cases[] = {
        {"十二月工资表", "2014-12-01", true, "十二月工资表", "2014-12-01", false},
        {"十二月工资表", "2014/12/1", true, "十二月工资表", "2014-12-01", false},
        {"十二月工资表", "２０１４１２０１", true, "十二月工资表", "2014-12-01", false},
        {"十二月工资表", "", true, "十二月工资表", "", false},
        {"十二月工资表", "2014-12-01", false, "全员工资表", "2014-05-10", false},
        {"十二月工资表", "2014-13-40", true, "全员工资表", "2014-05-10", true},
    };
    for (const StoreCase &c : cases) {
        SCOPED_TRACE(c.date);
        fresh();
        chooseRow(directory->DBGridEh1, 0);
        QStringList shown;
        QStringList keptOpen;
        modify([&](TEditWageSheetForm &wizard) {
            shown = {wizard.edtWageSheetName->text(), wizard.edtWageSheetDate->text()};
            wizard.edtWageSheetName->setText(s(c.name));
            wizard.edtWageSheetDate->setText(QString::fromUtf8(c.date));
            if (c.refused)
                dialogs::testing::queueAnswer(dialogs::IDOK);
            QTest::mouseClick(c.finish ? wizard.btnFinish : wizard.btnCancel, Qt::LeftButton);
            if (wizard.isVisible()) {
                keptOpen = {wizard.edtWageSheetName->text(), wizard.edtWageSheetDate->text()};
                QTest::mouseClick(wizard.btnCancel, Qt::LeftButton);
            }
        });
        EXPECT_EQ(keptOpen, c.refused ? QStringList({s(c.name), QString::fromUtf8(c.date)}) : QStringList());
        EXPECT_EQ(shown, QStringList({s("全员工资表"), QStringLiteral("2014-05-10")}));
        EXPECT_EQ(text(dm->WageSheetCDS, 0, "WageSheetName"), s(c.storedName));
        EXPECT_EQ(dm->WageSheetCDS->fieldByName(QStringLiteral("WageSheetDate")).asString(), QString::fromLatin1(c.storedDate));
        EXPECT_EQ(dm->WageSheetCDS->state(), ClientDataSet::State::Browse);
        if (c.refused) {
            ASSERT_EQ(dialogs::testing::messages().size(), 1);
            EXPECT_TRUE(dialogs::testing::messages().first().contains(QStringLiteral("2014-13-40")));
        } else {
            EXPECT_TRUE(dialogs::testing::messages().isEmpty());
        }
    }
}

// 下一步 and 上一步 walk the seven pages; each is disabled at its end.
TEST_F(WageSheet, NavigationWalksTheSevenPages)
{
    modify([](TEditWageSheetForm &wizard) {
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 0);
        EXPECT_FALSE(wizard.rzbtbtnPre->isEnabled());
        for (int page = 1; page < 7; ++page) {
            QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
            EXPECT_EQ(wizard.RzPageControl1->currentIndex(), page);
            EXPECT_TRUE(wizard.rzbtbtnPre->isEnabled());
            // There is no earlier sheet to copy: the choice is shown greyed.
            if (page == 1) {
                const QList<QCheckBox *> boxes = wizard.RzPageControl1->currentWidget()->findChildren<QCheckBox *>();
                ASSERT_EQ(boxes.size(), 1);
                EXPECT_FALSE(boxes.first()->isEnabled()) << boxes.first()->text().toStdString();
            }
        }
        EXPECT_FALSE(wizard.rzbtbtnNext->isEnabled());
        for (int page = 5; page >= 0; --page)
            QTest::mouseClick(wizard.rzbtbtnPre, Qt::LeftButton);
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 0);
        EXPECT_FALSE(wizard.rzbtbtnPre->isEnabled());
        EXPECT_TRUE(wizard.rzbtbtnNext->isEnabled());
        QTest::mouseClick(wizard.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs::testing::shown().size(), 1);
}

// The arrow moves the current optional item to the end of the sheet's items;
// the move stays after 完成 and is undone by 取消. With no optional item left
// the arrow does nothing.
TEST_F(WageSheet, TheArrowMovesTheCurrentOptionalItem)
{
    for (QPushButton *TEditWageSheetForm::*close : {&TEditWageSheetForm::btnCancel, &TEditWageSheetForm::btnFinish}) {
        fresh();
        const bool cancel = close == &TEditWageSheetForm::btnCancel;
        SCOPED_TRACE(cancel ? "取消" : "完成");
        modify([&](TEditWageSheetForm &wizard) {
            wizard.RzPageControl1->setCurrentIndex(TEditWageSheetForm::ItemPage);
            chooseRow(wizard.optionalGrid, rowNamed(dm->OptionalWageTypeCDS, "岗位津贴"));
            QTest::mouseClick(wizard.RzBitBtn8, Qt::LeftButton);
            ASSERT_EQ(dm->WageTypeCDS->recordCount(), 8);
            QTest::mouseClick(wizard.*close, Qt::LeftButton);
        });
        if (cancel) {
            EXPECT_EQ(dm->WageTypeCDS->recordCount(), 7);
            EXPECT_EQ(dm->OptionalWageTypeCDS->recordCount(), 11);
            EXPECT_GE(rowNamed(dm->OptionalWageTypeCDS, "岗位津贴"), 0);
        }
    }
    ASSERT_EQ(dm->WageTypeCDS->recordCount(), 8);
    EXPECT_EQ(itemRow(dm->WageTypeCDS, 7), QStringList({s("岗位津贴"), QStringLiteral("12"), s("数字"), QStringLiteral("2")}));
    EXPECT_EQ(dm->OptionalWageTypeCDS->recordCount(), 10);
    EXPECT_EQ(rowNamed(dm->OptionalWageTypeCDS, "岗位津贴"), -1);
    EXPECT_EQ(text(dm->WageSheetCDS, 0, "WageSheetName"), s("全员工资表"));

    dm->OptionalWageTypeCDS->emptyDataSet();
    modify([](TEditWageSheetForm &wizard) {
        wizard.RzPageControl1->setCurrentIndex(TEditWageSheetForm::ItemPage);
        QTest::mouseClick(wizard.RzBitBtn8, Qt::LeftButton);
    });
    EXPECT_EQ(dm->WageTypeCDS->recordCount(), 8);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

struct ItemCase {
    bool isNew;
    const char *size; // typed past the dialog's keyboard check
    bool confirm;
    int optionalCount;
    const char *stored; // name of the last optional row after the work
    bool refused;
};

// 新增 opens the dialog on a new empty item and 修改 on the current one; 确认
// stores the texts, 放弃 changes nothing, a length that is no number is
// refused and leaves no row and no change behind.
TEST_F(WageSheet, NewAndModifyOptionalItems)
{
    const ItemCase cases[] = {
        {true, "8", true, 12, "通讯补贴", false},  {true, "8", false, 11, "事假天数", false},
        {true, "八", true, 11, "事假天数", true},  {false, "8", true, 11, "通讯补贴", false},
        {false, "8", false, 11, "事假天数", false}, {false, "八", true, 11, "事假天数", true},
    };
    for (const ItemCase &c : cases) {
        SCOPED_TRACE(std::string(c.isNew ? "new " : "modify ") + c.size + (c.confirm ? " ok" : " cancel"));
        fresh();
        QStringList shown;
        modify([&](TEditWageSheetForm &wizard) {
            wizard.RzPageControl1->setCurrentIndex(TEditWageSheetForm::ItemPage);
            chooseRow(wizard.optionalGrid, 10);
            answerModal<TEditWageTypeForm>([&](TEditWageTypeForm &edit) {
                shown = {edit.edtWageTypeName->text(), edit.edtWageTypeSize->text(), edit.cbbWageTypeModel->currentText()};
                edit.edtWageTypeName->setText(s("通讯补贴"));
                edit.edtWageTypeSize->setText(s(c.size));
                if (c.refused)
                    dialogs::testing::queueAnswer(dialogs::IDOK);
                QTest::mouseClick(c.confirm ? edit.btnOK : edit.btnCancel, Qt::LeftButton);
            });
            QTest::mouseClick(c.isNew ? wizard.RzBitBtn4 : wizard.RzBitBtn7, Qt::LeftButton);
        });
        if (c.isNew)
            EXPECT_EQ(shown, QStringList({QString(), QString(), s("数字")}));
        else
            EXPECT_EQ(shown, QStringList({s("事假天数"), QStringLiteral("12"), s("数字")}));
        ClientDataSet *optional = dm->OptionalWageTypeCDS;
        EXPECT_EQ(optional->recordCount(), c.optionalCount);
        EXPECT_EQ(optional->state(), ClientDataSet::State::Browse);
        const int last = optional->recordCount() - 1;
        EXPECT_EQ(text(optional, last, "WageTypeName"), s(c.stored));
        if (s(c.stored) == s("通讯补贴")) {
            EXPECT_EQ(text(optional, last, "WageTypeSize"), QStringLiteral("8"));
        }
        EXPECT_EQ(dialogs::testing::messages().size(), c.refused ? 1 : 0);
    }
}

// 新增公式, an item picked, entries double-clicked and operators clicked give
// the formula as text; 保存公式 writes the whole formula list to the current
// folder. Buttons without work change nothing, and so does a double-click
// where no entry is selected.
TEST_F(WageSheet, FormulaBuiltAsTextAndSaved)
{
    QStringList offered;
    QStringList entries;
    modify([&](TEditWageSheetForm &wizard) {
        wizard.RzPageControl1->setCurrentIndex(TEditWageSheetForm::FormulaPage);
        for (int i = 0; i < wizard.ListBox1->count(); ++i)
            entries << wizard.ListBox1->item(i)->text();
        QTest::mouseClick(wizard.RzButton15, Qt::LeftButton);
        offered = pickCell(wizard.formulaGrid, 0, 0, s("实发合计"));
        wizard.ListBox1->clearSelection();
        wizard.ListBox1DblClick();
        doubleClickEntry(wizard.ListBox1, s("基本工资"));
        for (QPushButton *button : wizard.inertFormulaButtons)
            QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(buttonCaptioned(wizard.operatorButtons, QStringLiteral("+")), Qt::LeftButton);
        doubleClickEntry(wizard.ListBox1, s("岗位津贴"));
        EXPECT_EQ(wizard.formulaGrid->model()->index(0, 1).data().toString(), s("基本工资+岗位津贴"));
        QTest::mouseClick(wizard.RzButton17, Qt::LeftButton);
        QTest::mouseClick(wizard.btnCancel, Qt::LeftButton);
    });
    const QStringList items = {s("应发合计"), s("上次扣零"), s("病假天数"), s("工龄"),     s("病假扣款"), s("工资账号"),
                               s("物价补贴"), s("岗位津贴"), s("洗理费"),   s("书报费"),   s("实发合计"), s("扣款合计"),
                               s("基本工资"), s("交通费"),   s("代扣税额"), s("事假天数"), s("本次扣零"), s("事假扣款")};
    EXPECT_EQ(offered, items);
    EXPECT_EQ(entries, QStringList({s("部门名称"), s("员工姓名"), s("职员类型"), s("员工编号")}) + items);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());

    ClientDataSet saved(QStringLiteral("WageComputationalItemCDS"));
    saved.loadFromFile(program + QStringLiteral("WageComputationalItemCDS.cds"));
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.fieldByName(QStringLiteral("ItemName")).asString(), s("实发合计"));
    EXPECT_EQ(saved.fieldByName(QStringLiteral("Formula")).asString(), s("基本工资+岗位津贴"));
    EXPECT_EQ(dm->WageComputationalItemCDS->state(), ClientDataSet::State::Browse);
}

// Enter on an entry of the item list takes it, as a double-click does: the
// entry reached with the arrow keys.
TEST_F(WageSheet, EnterOnAnItemAppendsItAsADoubleClickDoes)
{
    modify([&](TEditWageSheetForm &wizard) {
        wizard.RzPageControl1->setCurrentIndex(TEditWageSheetForm::FormulaPage);
        QTest::mouseClick(wizard.RzButton15, Qt::LeftButton);
        wizard.ListBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(wizard.ListBox1, Qt::Key_Home);
        QTest::keyClick(wizard.ListBox1, Qt::Key_Down);
        ASSERT_EQ(wizard.ListBox1->currentItem()->text(), s("员工姓名"));
        QTest::keyClick(wizard.ListBox1, Qt::Key_Return);
        QTest::mouseClick(buttonCaptioned(wizard.operatorButtons, QStringLiteral("+")), Qt::LeftButton);
        QTest::keyClick(wizard.ListBox1, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(wizard.isVisible());
    });
    EXPECT_EQ(formula(), s("员工姓名+员工姓名"));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// After 保存公式 the row is closed: an operator, an entry and 保存公式 are
// refused by the data layer; the formula and the saved file stay as they were.
TEST_F(WageSheet, AClosedFormulaRowRefusesMorePieces)
{
    const QString file = program + QStringLiteral("WageComputationalItemCDS.cds");
    QByteArray savedBytes;
    modify([&](TEditWageSheetForm &wizard) {
        wizard.RzPageControl1->setCurrentIndex(TEditWageSheetForm::FormulaPage);
        dialogs::testing::queueAnswer(dialogs::IDOK);
        QTest::mouseClick(buttonCaptioned(wizard.operatorButtons, QStringLiteral("+")), Qt::LeftButton);
        EXPECT_EQ(dialogs::testing::messages().size(), 1) << "before any 新增公式";
        EXPECT_FALSE(QFile::exists(file));
        buildFormula(wizard, s("应发合计"), {s("基本工资"), QStringLiteral("*"), s("交通费")}, true);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        savedBytes = f.readAll();
        // The closed row refuses each further piece with a box.
        dialogs::testing::queueAnswer(dialogs::IDOK);
        QTest::mouseClick(buttonCaptioned(wizard.operatorButtons, QStringLiteral("-")), Qt::LeftButton);
        dialogs::testing::queueAnswer(dialogs::IDOK);
        doubleClickEntry(wizard.ListBox1, s("工龄"));
        dialogs::testing::queueAnswer(dialogs::IDOK);
        QTest::mouseClick(wizard.RzButton17, Qt::LeftButton);
    });
    EXPECT_EQ(formula(), s("基本工资*交通费"));
    ASSERT_EQ(dialogs::testing::messages().size(), 4);
    for (const QString &message : dialogs::testing::messages())
        EXPECT_TRUE(message.contains(QStringLiteral("不在编辑或新增状态"))) << message.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), savedBytes);
}

// A formula longer than its field is cut to the field's 100 bytes (two for a
// Chinese character).
TEST_F(WageSheet, ALongFormulaIsCutToTheFieldWidth)
{
    modify([](TEditWageSheetForm &wizard) {
        wizard.RzPageControl1->setCurrentIndex(TEditWageSheetForm::FormulaPage);
        buildFormula(wizard, s("应发合计"), QStringList(13, s("基本工资")), false);
    });
    EXPECT_EQ(formula(), s("基本工资").repeated(12) + s("基本"));
}

// 取消选择 on the staff page closes the wizard as 取消.
TEST_F(WageSheet, ClearSelectionClosesAsCancel)
{
    modify([](TEditWageSheetForm &wizard) {
        wizard.RzPageControl1->setCurrentIndex(TEditWageSheetForm::StaffPage);
        wizard.edtWageSheetName->setText(s("改过的名称"));
        QTest::mouseClick(wizard.btnClearSelection, Qt::LeftButton);
        EXPECT_EQ(wizard.result(), 2);
        EXPECT_FALSE(wizard.isVisible());
    });
    EXPECT_EQ(text(dm->WageSheetCDS, 0, "WageSheetName"), s("全员工资表"));
}

// The wage input's 计算公式 works only for the action's value "3": the one
// wizard opens on its formula page with only 完成 and 取消 (取消 first), and
// 完成 stores the sheet. The directory's 修改 afterwards shows the whole
// wizard with its navigation again.
TEST_F(WageSheet, FormulaButtonOfTheWageInput)
{
    // Both forms live to the end of the test, as they do for the run.
    std::vector<std::unique_ptr<TWageTableInputForm2>> inputs;
    for (const char *value : {"2", "3"}) {
        SCOPED_TRACE(value);
        dialogs::testing::clear();
        inputs.push_back(std::make_unique<TWageTableInputForm2>(dm.get(), nullptr, QString::fromLatin1(value)));
        TWageTableInputForm2 &input = *inputs.back();
        input.show();
        const bool works = QByteArray(value) == "3";
        TEditWageSheetForm *shownWizard = nullptr;
        // Only the value "3" opens the wizard.
        if (works) {
            answerModal<TEditWageSheetForm>([&](TEditWageSheetForm &wizard) {
                shownWizard = &wizard;
                EXPECT_EQ(wizard.RzPageControl1->currentIndex(), TEditWageSheetForm::FormulaPage);
                EXPECT_FALSE(wizard.rzbtbtnPre->isVisible());
                EXPECT_FALSE(wizard.rzbtbtnNext->isVisible());
                EXPECT_TRUE(wizard.btnFinish->isVisible());
                EXPECT_LT(wizard.btnCancel->x(), wizard.btnFinish->x());
                buildFormula(wizard, s("实发合计"), {s("应发合计"), QStringLiteral("-"), s("扣款合计")}, true);
                wizard.edtWageSheetName->setText(s("公式工资表"));
                QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
            });
        }
        QTest::mouseClick(input.RzToolButton4, Qt::LeftButton);
        EXPECT_EQ(shownWizard != nullptr, works);
        int wizardsShown = 0;
        for (const dialogs::testing::Shown &shown : dialogs::testing::shown())
            wizardsShown += shown.kind == QStringLiteral("modal") && shown.text == QStringLiteral("TEditWageSheetForm");
        EXPECT_EQ(wizardsShown, works ? 1 : 0);
        EXPECT_EQ(text(dm->WageSheetCDS, 0, "WageSheetName"), works ? s("公式工资表") : s("全员工资表"));
        if (!works) {
            EXPECT_EQ(dm->WageComputationalItemCDS->recordCount(), 0);
            continue;
        }
        EXPECT_EQ(formula(), s("应发合计-扣款合计"));
        EXPECT_EQ(shownWizard, TEditWageSheetForm::instance(dm.get(), nullptr));
    }
    dialogs::testing::clear();
    modify([](TEditWageSheetForm &wizard) {
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 0);
        EXPECT_TRUE(wizard.rzbtbtnNext->isVisible());
        EXPECT_TRUE(wizard.rzbtbtnNext->isEnabled());
        EXPECT_LT(wizard.btnFinish->x(), wizard.btnCancel->x());
        QTest::mouseClick(wizard.btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs::testing::shown().size(), 1);
}

} // namespace
