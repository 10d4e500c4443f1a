#pragma once
#include <QString>

// Text read from outside bytes (a column name or a value in a data packet) as
// it may stand in a message shown to the learner: a damaged packet gives
// names of any bytes, and echoed raw they fill the box with control
// characters and lines of garbage.
namespace messagetext {

// Printable characters only (no control, format or replacement characters),
// at most maxChars of them, with "…" where the text was cut.
QString shown(const QString &text, int maxChars = 24);

} // namespace messagetext
