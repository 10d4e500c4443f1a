#pragma once
#include <QString>
#include <QVector>

// One random paper of the full exam: a top-level subject and its drawn ids.
struct TRandomRecord
{
    QString QID;
    QString QName;
    // "\"<QCID>\",\"<QCID>\",...": top-level questions and their sub-questions,
    // without brackets; empty when nothing could be drawn.
    QString idString;
    QString resultString;
};

// The papers of the last full exam, one per top-level subject in CSPriority order.
extern QVector<TRandomRecord> randomPaperList;

// Drawing a random paper; every statement runs on the shared connection
// through the controller, so a failing one is reported like any other.
namespace randompaper {

// The paper of one top-level subject: for each score type of its Exam_Random
// rows, in the score types' order, at most GetNumber top-level questions filed
// directly under a child subject, each with all its sub-questions.
QString buildRandomPaper(qint64 QID);

// One score type's draw of at most n questions, completed with their
// sub-questions and ordered by section and chapter; "" when nothing is drawn.
QString pickRandomBySubject(qint64 QID, qint64 SID, qint64 n);

} // namespace randompaper
