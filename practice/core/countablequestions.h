#pragma once
#include <QString>
#include <QVariantList>

// The program's overall counts (home page, statistics, the main window's
// question total) leave out composite questions: their case material is no
// question of its own, their sub-questions are counted. The composite types
// are the start-up setting parentTypeNoStr, read as whole numbers and bound as
// statement values, so a typo in the settings file cannot break a statement.
namespace countable {

// " [TypeNo] not in (?,...) " with one "?" per composite type.
QString condition();

// The values of a statement that holds condition() `times` times.
QVariantList values(int times = 1);

// part / whole as a whole percentage, rounded to the nearest with a half going
// to the even neighbour (12.5 gives 12, 37.5 gives 38); 0 when whole is 0.
int gaugePercent(qint64 part, qint64 whole);

} // namespace countable
