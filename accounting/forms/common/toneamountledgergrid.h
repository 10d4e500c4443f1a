#pragma once
#include "ledgergrid.h"

// The bill's ledger grid: columns 摘要, 科目 and one amount column 金额 with
// 16 digit cells; the title row, five bill lines and the total line.
class TOneAmountLedgerGrid : public LedgerGrid
{
public:
    static constexpr int AmountCol = DebitCol;

    explicit TOneAmountLedgerGrid(QWidget *parent = nullptr) : LedgerGrid(Layout{1, 5, 16}, parent) {}
};
