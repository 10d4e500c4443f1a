#pragma once
#include "cellref.h"
#include "cellvalue.h"

#include <QString>
#include <functional>

// What a formula reads from its sheet.
class CellSource
{
public:
    virtual ~CellSource() = default;
    virtual CellValue valueAt(int col, int row) const = 0;
    // Calls visit for every cell of the range that holds something; visit
    // returns false to stop early.
    virtual void visitRange(const CellRange &range, const std::function<bool(const CellValue &)> &visit) const = 0;
    // Another sheet of the same workbook, by name (case-insensitive), or
    // nullptr when there is none.
    virtual const CellSource *sheetNamed(const QString &name) const
    {
        Q_UNUSED(name);
        return nullptr;
    }
};
