#pragma once
#include <QString>
#include <QStringList>

// One row of cells as a comma-separated line, the form in which the operation
// bar stores an answer comparison and the practice window reads it back.
// A cell holding a blank, a comma, a double quote or a control character is
// enclosed in double quotes with its inner quotes doubled, so every cell comes
// back exactly as it was written.
namespace delimitedtext {

QString join(const QStringList &cells);
QStringList split(const QString &line);

} // namespace delimitedtext
