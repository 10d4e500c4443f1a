#pragma once
#include <QString>

// A learner's history on a synthetic bank, for measuring the pages that list
// it: every tenth row of Exam_QuesContent answered wrong (one to five times,
// on one of the last twelve days), every tenth a favourite (marked on one of
// the last twelve days) and every tenth noted, each on other rows.
namespace syntheticlearner {

// Writes the history into the bank `dbFile`, opened with `key`. Throws DbError.
void apply(const QString &dbFile, const QString &key);

} // namespace syntheticlearner
