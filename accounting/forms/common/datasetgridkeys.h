#pragma once
#include <QObject>

class QAbstractItemView;

// In a grid over a dataset that the learner types into, Ctrl+V and Delete on
// the current cell with no editor open do what they do in any grid: the
// clipboard's text, or nothing, goes into the cell through its editor, so the
// rules of typing hold (an amount read by the amount rule, a text within its
// field). What the editor refuses stays in it with the reason, as typed text
// does; a block of several cells is refused aloud.
class DataSetGridKeys : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void putIntoCurrentCell(QAbstractItemView *view, const QString &text);
};
