#pragma once
#include <QString>
#include <QStringList>

class TUniQuery;

// The keyword search of the question bank: the top-level questions of the
// chosen subjects whose search text holds the keyword as a plain substring.
// A new search scans the bank once and keeps the hits' ids in a temporary
// table in bank order, so counting and every page change read only that table.
namespace stczsearch {

// The bound LIKE pattern of a keyword: trimmed, quotes in their stored
// placeholder form, and "%", "_" and "\" escaped for "escape '\'".
QString likePattern(const QString &keyword);

// Runs a new search over the subjects with these ids; returns the hit count.
int search(const QString &keyword, const QStringList &subjectIds);

// Fills the page table stcz_sub with the hits of the 1-based page and opens
// `page` on it: "编号", "试题" (quotes restored), "题型", "源自科目", QCID.
void showPage(TUniQuery &page, int pageNumber, int pageSize);

// The question and its sub-questions, the question first.
QStringList familyIds(const QString &QCID);

} // namespace stczsearch
