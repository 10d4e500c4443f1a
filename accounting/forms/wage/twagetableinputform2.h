#pragma once
#include "wagetableinputbase.h"

class TDM;

// Wage input over the November sheet, every column editable; 从新计算
// deducts 50 per day of personal leave. Choosing 管理人员 shows only the
// managers' rows (also to 从新计算 and to the answer scripts) until another
// choice switches the filter off.
class TWageTableInputForm2 : public WageTableInputBase
{
    Q_OBJECT

public:
    TWageTableInputForm2(TDM *DM, QWidget *parent);

    void RzComboBox1Change();

private:
    TDM *DM_;
};
