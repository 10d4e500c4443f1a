#pragma once
#include <QObject>

class QLineEdit;
class QString;

// Blanks a learner brings into a text box (a summary copied from the
// question page often ends with one) are taken off both ends of the text
// when it is committed, so that what is stored and graded is what the
// learner sees. It holds for every text box of every form and every cell
// editor of every grid; password boxes and the boxes inside number and date
// boxes keep their text as it is.
namespace trimmedtext {

// Whether the text of box is trimmed when it is committed.
bool appliesTo(const QLineEdit *box);

// Takes the blanks off both ends of the text in box, when it applies and
// has any; the text is not set again otherwise.
void trim(QLineEdit *box);

// The text as it is committed: without blanks at either end.
QString committed(const QString &text);

} // namespace trimmedtext

// The rule that applies it: a text box's text is trimmed when the box loses
// the focus (not to a popup of its own) and before Enter or Tab commits it (a cell editor commits on
// those keys before it loses the focus).
class TrimmedText : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
