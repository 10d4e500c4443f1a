#pragma once
#include <QObject>

// In a grid nobody types into, Tab walking the cells would only move the
// chosen row: Tab goes on to the next control instead. The rule looks at the
// grid when Tab is pressed, so a grid made read-only at any time follows it
// and no form repeats it.
class TabLeavesGrid : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
