#pragma once
#include <QDialog>
#include <QStringList>

class ClientDataSet;
class QComboBox;
class QTableView;
class QToolBar;
class QToolButton;
class WageTableModel;

// The wage input dialog "工资录入" over one wage table: a tool bar with the
// sheet chooser and 从新计算, and a grid in which the learner types the wages.
// The two input forms differ only in their table, the deduction per day of
// personal leave, the columns that can be edited and what the chooser and
// 计算公式 do.
class WageTableInputBase : public QDialog
{
    Q_OBJECT

public:
    // 从新计算: recalculates every row the table shows (only the filtered
    // ones while a filter is on).
    void RzToolButton1Click();
    void BtnOutClick();

    ClientDataSet *dataSet() const { return dataSet_; }

    QToolBar *RzToolbar1 = nullptr;
    QComboBox *RzComboBox1 = nullptr;
    QToolButton *RzToolButton1 = nullptr; // 从新计算
    QToolButton *RzToolButton2 = nullptr; // 发放项目
    QToolButton *RzToolButton3 = nullptr; // 发放范围
    QToolButton *RzToolButton4 = nullptr; // 计算公式
    QToolButton *BtnOut = nullptr;        // 关闭
    QTableView *DBGridEh1 = nullptr;

protected:
    WageTableInputBase(ClientDataSet *dataSet, int yuanPerLeaveDay, const QStringList &columns,
                       const QStringList &editableFields, QWidget *parent);

private:
    QToolButton *addButton(const QString &caption);
    void recalculateRow();

    ClientDataSet *dataSet_;
    int yuanPerLeaveDay_;
    WageTableModel *model_ = nullptr;
};
