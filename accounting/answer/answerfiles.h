#pragma once
#include "tanswerrecord.h"

#include <QByteArray>
#include <QList>

// The two answer files the practice program grades: q1a.txt with the expected
// answers and q1Da.txt with the learner's, one line "AnswerName=value" per
// answer definition in order, GBK without a signature, every line ended by
// CR LF. A question without answer definitions gives two empty files.
namespace answerfiles {

// The bytes of q1a.txt (expected) or q1Da.txt (not expected).
QByteArray content(const QList<TAnswerRecord> &answers, bool expected);

// Rewrites q1a.txt and q1Da.txt in folder, both or neither: each is written
// to a temporary file beside it, every write, the sync and the close are
// checked (a full disk or a quota shows there), and only then are both renamed
// over the old ones. Throws AnswerError naming the file when anything fails;
// then no answer file is left in folder, neither a temporary one nor an old
// or partly written q1a.txt or q1Da.txt, so that nothing can be graded.
void write(const QString &folder, const QList<TAnswerRecord> &answers);

// Removes both answer files from folder: after a failed computation no file
// of an earlier writing may be taken for this run's answers.
void remove(const QString &folder);

namespace testing {
// Lets the writer put at most `bytes` more bytes into files, then fails its
// writes with `error` (as a disk that fills up); a negative value lifts the limit.
void limitWrites(qint64 bytes, int error);
} // namespace testing

} // namespace answerfiles
