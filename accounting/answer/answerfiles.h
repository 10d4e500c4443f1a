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

// Rewrites q1a.txt, then q1Da.txt, in folder. Throws AnswerError when a file
// cannot be written (the first may then be written and the second not).
void write(const QString &folder, const QList<TAnswerRecord> &answers);

} // namespace answerfiles
