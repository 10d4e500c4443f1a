#pragma once
#include "wagetableinputbase.h"

class TDM;

// Wage input over the December sheet: the learner types base wage, subsidy
// and days of personal leave; 从新计算 deducts 100 per day.
class TWageTableInputForm : public WageTableInputBase
{
    Q_OBJECT

public:
    TWageTableInputForm(TDM *DM, QWidget *parent);
};
