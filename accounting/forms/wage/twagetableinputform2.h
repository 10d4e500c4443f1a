#pragma once
#include "wagetableinputbase.h"

class TDM;

// Wage input over the November sheet, every column editable; 从新计算
// deducts 50 per day of personal leave. Choosing 管理人员 shows only the
// managers' rows (also to 从新计算 and to the answer scripts) until another
// choice switches the filter off. With the action's value "3", 计算公式
// opens the wage-sheet wizard on its formula page.
class TWageTableInputForm2 : public WageTableInputBase
{
    Q_OBJECT

public:
    TWageTableInputForm2(TDM *DM, QWidget *parent, const QString &actionValue = {});

    void RzComboBox1Change();
    // 计算公式: the wage-sheet wizard's formula page alone; on 完成 the
    // wizard's sheet name and date are stored.
    void RzToolButton4Click();

private:
    TDM *DM_;
    QString actionValue_;
};
