#pragma once
#include "sqlstatement.h"
#include "trainrecords.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// Turns the page's grading (mySuperData) into the statements that update the
// question rows, the exam answers, and the card entries' results.
class TrainGrading
{
public:
    bool valid = false;        // mySuperData was a JSON array
    QJsonArray elements;       // the page's elements with the operation results merged in
    SqlStatementList statements;
    QString examAnswerJson;    // "[...]": one entry per element in exams, none in practice

    static TrainGrading build(const QString &mySuperData, const QList<TActionQuestion> &operationAnswers,
                              int testID, const QString &now);

    // The first card entry of each section with an element's ID takes its result.
    void applyTo(TPracticeInfo &info) const;

    // Answers are stored with "velkor002" for every line break.
    static QString storedAnswer(const QString &answer);

private:
    void appendRight(const QString &answer, const QString &result, const QString &id);
    void appendWrong(const QString &answer, const QString &result, const QString &id, const QString &now);
};
