// The wage item list and its item dialog over the data module.
#include "clientdataset.h"
#include "dialogs.h"
#include "modalanswer.h"
#include "tdm.h"
#include "teditwagetypeform.h"
#include "twagetypeform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include "utf8text.h"

namespace {

class WageItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogs::testing::enable();
        dialogs::testing::clear();
    }

    // Runs 新增 with the item dialog answered by work; returns what it showed.
    QStringList newItem(const std::function<void(TEditWageTypeForm &)> &work)
    {
        QStringList shown;
        // The answer is registered before NewAct is triggered because the modal dialog blocks
        // inside trigger(); the dialog's fields are read before work changes them, so shown holds
        // what 新增 first offered.
        answerModal<TEditWageTypeForm>([&](TEditWageTypeForm &edit) {
            shown = {edit.edtWageTypeName->text(), edit.edtWageTypeSize->text(), edit.cbbWageTypeModel->currentText(),
                     edit.edtWageTypeDe->text()};
            work(edit);
        });
        list.NewAct->trigger();
        return shown;
    }

    // Reads one row's fields in the same order newItem returns them, so the two lists compare
    // directly.
    QStringList row(int index)
    {
        ClientDataSet *items = dm.WageTypeCDS;
        QStringList values;
        for (const char *field : {"WageTypeName", "WageTypeSize", "WageTypeModel", "WageTypeDe"})
            values << items->valueAt(index, items->findField(QString::fromLatin1(field))).toString();
        return values;
    }

    TDM dm;
    // Declared after dm so it is built from an already constructed data module, whose address it
    // receives.
    TWageTypeForm list{&dm, nullptr};
};

TEST_F(WageItems, NewItemShowsTheCurrentOptionalItemAndAppendsWhatIsConfirmed)
{
    const QStringList shown = newItem([](TEditWageTypeForm &edit) {
        edit.edtWageTypeName->selectAll();
        QTest::sendKeyEvent(QTest::Click, edit.edtWageTypeName, Qt::Key_unknown, s("交通补贴"), Qt::NoModifier);
        edit.edtWageTypeSize->selectAll();
        QTest::keyClicks(edit.edtWageTypeSize, QStringLiteral("8x"));  // the letter cannot be typed
        edit.cbbWageTypeModel->setCurrentIndex(1);
        QTest::mouseClick(edit.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(shown, QStringList({s("书报费"), QStringLiteral("12"), s("数字"), QStringLiteral("2")}));
    // The data module starts with seven items (see GivingUpAddsNoItem), so the confirmed item is
    // appended as row 7.
    ASSERT_EQ(dm.WageTypeCDS->recordCount(), 8);
    // Only "8" of "8x" is kept, and combo index 1 stores 文本.
    EXPECT_EQ(row(7), QStringList({s("交通补贴"), QStringLiteral("8"), s("文本"), QStringLiteral("2")}));
    EXPECT_EQ(dm.WageTypeCDS->state(), ClientDataSet::State::Browse);
    // SetUp cleared the message log, so any box shown here would come from this test.
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(WageItems, GivingUpAddsNoItem)
{
    // What the dialog showed is not checked here.
    newItem([](TEditWageTypeForm &edit) { QTest::mouseClick(edit.btnCancel, Qt::LeftButton); });
    EXPECT_EQ(dm.WageTypeCDS->recordCount(), 7);
    EXPECT_EQ(dm.WageTypeCDS->state(), ClientDataSet::State::Browse);
}

} // namespace
