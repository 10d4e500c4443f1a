#pragma once
// Keys and clicks as a learner gives them to the statement form: each key
// to the widget that has the focus when it is pressed (the first key typed
// on the sheet opens its cell editor, which takes the rest), and clicks on
// the cells where they are shown.
#include "spreadsheetview.h"

#include <QApplication>
#include <QTest>

namespace learnerinput {

inline void typeKeys(const QString &text)
{
    for (const QChar key : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
}

inline void pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

inline void clickCell(SpreadSheetView &sheet, int col, int row)
{
    QTest::mouseClick(sheet.viewport(), Qt::LeftButton, {}, sheet.cellRect(col, row).center());
}

} // namespace learnerinput
