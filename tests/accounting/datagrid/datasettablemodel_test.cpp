/*
 * Tests DataSetTableModel, a Qt item model over a ClientDataSet from TDM. Its columns are every
 * field or a chosen list, and its headers are field labels or titles the form sets. The rows
 * follow the dataset's filter, close and sort. setData writes through the dataset and posts. It
 * reports conversion failures on the dataSetError signal, and whether an insert works depends on
 * the dataset. After followCurrentRow, the view's selection and the dataset cursor move together
 * in both directions.
 */
#include "datasettablemodel.h"
#include "tdm.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

QString cell(const QAbstractItemModel &model, int row, int column)
{
    // Reads the display-role value as text.
    return model.data(model.index(row, column)).toString();
}

TEST(DataSetTableModelTest, ShowsTheChosenFieldsUnderTheirLabels)
{
    TDM dm;
    DataSetTableModel model(dm.VoucherCDS);
    // Before setColumns the model shows every field of the dataset.
    EXPECT_EQ(model.columnCount(), dm.VoucherCDS->fields().size());
    model.setColumns({QStringLiteral("CDate"), QStringLiteral("FGROUPNUM"), QStringLiteral("FEXP"), QStringLiteral("FDEBIT")});
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("日期"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("凭证字号"));
    EXPECT_EQ(model.rowCount(), 6);
    // Dates show as ISO text, and row 2's voucher shows its group and number.
    EXPECT_EQ(cell(model, 2, 0), QStringLiteral("2014-12-15"));
    EXPECT_EQ(cell(model, 2, 1), QStringLiteral("记 0002"));
    // Row 3 has an empty FGROUPNUM.
    EXPECT_EQ(cell(model, 3, 1), QString());
    // 46800 shows without decimals, and numeric cells align right.
    EXPECT_EQ(cell(model, 2, 3), QStringLiteral("46800"));
    EXPECT_TRUE(model.data(model.index(2, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // FGROUPNUM is a calculated field, so it is never editable.
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable) << "calculated fields are not edited";
    // setReadOnly also locks stored fields such as FEXP.
    model.setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
}

TEST(DataSetTableModelTest, FollowsFilterAndClose)
{
    TDM dm;
    DataSetTableModel model(dm.AccountSUBCDS);
    // The model picks up the filter without any call on it: 5 of the 158 accounts match.
    dm.AccountSUBCDS->setFilter(QStringLiteral("SubCategory='共同'"));
    dm.AccountSUBCDS->setFiltered(true);
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(cell(model, 0, 0), QStringLiteral("3001"));
    dm.AccountSUBCDS->setFiltered(false);
    EXPECT_EQ(model.rowCount(), 158);
    dm.AccountSUBCDS->close();
    // A closed dataset gives no rows, but the headers still come from the field definitions.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("科目编码"));
}

TEST(DataSetTableModelTest, GridAndDataSetShareTheCurrentRow)
{
    TDM dm;
    DataSetTableModel model(dm.DepartmentCDS);
    QTableView view;
    view.setModel(&model);
    // followCurrentRow needs the view's selection model, so it is called after setModel.
    model.followCurrentRow(view.selectionModel());
    EXPECT_EQ(view.currentIndex().row(), 0);
    // Moving the cursor to the last of the 4 departments moves the view to row 3.
    dm.DepartmentCDS->last();
    EXPECT_EQ(view.currentIndex().row(), 3);
    view.setCurrentIndex(model.index(1, 1));
    // recNo counts from 1, so view row 1 is record 2.
    EXPECT_EQ(dm.DepartmentCDS->recNo(), 2);
    EXPECT_EQ(dm.DepartmentCDS->fieldByName(QStringLiteral("DName")).asString(), QStringLiteral("研发部"));
    dm.DepartmentCDS->setIndexFieldNames(QStringLiteral("DName"));
    // After sorting by DName, the view's current row still points at the same department.
    EXPECT_EQ(cell(model, view.currentIndex().row(), 1), QStringLiteral("研发部")) << "the row is followed after sorting";
}

TEST(DataSetTableModelTest, EditsGoThroughTheDataSet)
{
    TDM dm;
    DataSetTableModel model(dm.WageTableCDS1);
    QString error;
    QObject::connect(&model, &DataSetTableModel::dataSetError, [&error](const QString &m) { error = m; });
    const int baseWage = dm.WageTableCDS1->findField(QStringLiteral("BaseWage"));
    const int leaveDays = dm.WageTableCDS1->findField(QStringLiteral("PersonalLeaveDays"));
    // Editing row 4 moves the cursor there (recNo 5) and posts, so the dataset is back in Browse.
    EXPECT_TRUE(model.setData(model.index(4, baseWage), QStringLiteral("2450")));
    EXPECT_EQ(dm.WageTableCDS1->recNo(), 5);
    EXPECT_DOUBLE_EQ(dm.WageTableCDS1->fieldByName(QStringLiteral("BaseWage")).asFloat(), 2450);
    EXPECT_EQ(dm.WageTableCDS1->state(), ClientDataSet::State::Browse);
    // Text that is not an integer is refused. The message comes through dataSetError, and the edit
    // is dropped back to Browse.
    EXPECT_FALSE(model.setData(model.index(4, leaveDays), QStringLiteral("two")));
    EXPECT_TRUE(error.contains(QStringLiteral("“two”不是有效的整数。"))) << error.toStdString();
    EXPECT_EQ(dm.WageTableCDS1->state(), ClientDataSet::State::Browse);

    // The wage table refuses inserts, so the row count stays at 15, while departments accept one
    // and go from 4 to 5.
    EXPECT_FALSE(model.insertRows(3, 1)) << "the wage tables cancel every insert";
    EXPECT_EQ(model.rowCount(), 15);
    DataSetTableModel departments(dm.DepartmentCDS);
    EXPECT_TRUE(departments.insertRows(0, 1));
    EXPECT_EQ(departments.rowCount(), 5);
}

} // namespace

namespace {

// A check-box column, a title of the form's own, and a row kept in edit until
// the form posts it.
TEST(DataSetTableModelTest, CheckBoxColumnTitleAndRowKeptInEdit)
{
    TDM dm;
    ClientDataSet &bills = *dm.CreditCDS;
    DataSetTableModel model(&bills);
    model.setColumns({QStringLiteral("Selected"), QStringLiteral("FACCTSUB"), QStringLiteral("Sum")});
    // The check-box name is given in lower case, yet it marks the Selected column, so matching
    // ignores case.
    model.setCheckBoxFields({QStringLiteral("selected")});
    model.setColumnTitle(QStringLiteral("Sum"), QStringLiteral("本币金额"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("本币金额"));
    // Columns without a set title keep their field label.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("科目"));

    const QModelIndex check = model.index(1, 0);
    EXPECT_TRUE(model.flags(check) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(check) & Qt::ItemIsEditable);
    // A check-box cell holds its value only in CheckStateRole and shows no text.
    EXPECT_EQ(model.data(check, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(model.data(check).toString(), QString());
    EXPECT_TRUE(model.setData(check, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.data(check, Qt::CheckStateRole).toInt(), Qt::Checked);
    // By default every setData posts straight away.
    EXPECT_EQ(bills.state(), ClientDataSet::State::Browse) << "posted at once by default";

    // With posting off the row stays in Edit until the form posts or cancels it.
    model.setPostOnEdit(false);
    EXPECT_TRUE(model.setData(model.index(0, 2), QStringLiteral("19000")));
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("1405 库存商品")));
    EXPECT_EQ(bills.state(), ClientDataSet::State::Edit);
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("19000"));
    // Cancelling drops both edits, and Sum reads its stored 20000 again.
    bills.cancel(); // the form drops the row: nothing of it stays
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("20000"));

    EXPECT_TRUE(model.setData(model.index(0, 2), QStringLiteral("19000")));
    // Editing row 1 posts the edits left in row 0 and opens row 1 for edit.
    EXPECT_TRUE(model.setData(model.index(1, 2), QStringLiteral("3000"))); // moving on posts the row left
    EXPECT_EQ(bills.valueAt(0, bills.findField(QStringLiteral("Sum"))).toDouble(), 19000.0);
    EXPECT_EQ(bills.state(), ClientDataSet::State::Edit);
    bills.post();
    EXPECT_EQ(bills.valueAt(1, bills.findField(QStringLiteral("Sum"))).toDouble(), 3000.0);
}

} // namespace
