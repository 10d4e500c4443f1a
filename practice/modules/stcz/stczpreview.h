#pragma once
#include <QString>

// The preview of a found question: the question object with its
// sub-questions that the page css\zlcz.htm shows through load().
namespace stczpreview {

// The object text of the top-level question, its sub-questions in SonList by
// Priority; written by a JSON writer in the page's key order. "null" when the
// question is not in the bank.
QString questionJson(const QString &QCID);

// The script that hands the object and the display settings to the page.
QString loadScript(const QString &json);

} // namespace stczpreview
