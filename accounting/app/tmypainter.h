#pragma once
#include "sheetpainter.h"

#include <QPoint>

// The statement form's painter: only the answer area is painted. With
// _visiblePoint (X, Y), columns 0 .. X + 1 and rows 0 .. Y + 2 are painted,
// the lines end with row Y + 1 and column X + 1, and what lies beyond stays
// blank. Only the part of the area that shows is painted.
class TMyPainter : public SheetPainter
{
public:
    void setVisiblePoint(QPoint point) { _visiblePoint = point; }
    QPoint visiblePoint() const { return _visiblePoint; }

protected:
    void drawCells(QPainter &painter, const SpreadSheetView &view) override;

private:
    QPoint _visiblePoint;
};
