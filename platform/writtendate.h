#pragma once
#include <QDate>
#include <QString>

namespace writtendate {

// The date a text written by hand stands for: "2026-12-23", "2026/12/23",
// "2026.12.23" (month and day of one or two digits) or "20261223". Invalid
// when it stands for none.
QDate parse(const QString &text);

} // namespace writtendate
