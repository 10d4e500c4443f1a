#pragma once
#include "trainrecords.h"

#include <QJsonArray>
#include <QList>
#include <QString>

class TUniQuery;

// The sections JSON that the question page's Load takes: one object per
// section with its top-level questions, each with its sub-questions.
class SectionJson
{
public:
    SectionJson() = delete;

    // The current row of a question query as the window holds it.
    static TQuestion readQuestion(const TUniQuery &query);

    // Stored exam answers replace a row's answer and result (exam runs).
    static void mergeExamAnswers(QList<TQuestion> &rows, const QJsonArray &answers);

    // The section object, or an empty text when no row is a top-level question.
    static QString section(const QString &TypeName, const QString &Desc, int BID, const QList<TQuestion> &rows,
                           const QString &isWX, int testID);

    // Inside the question list every CR LF is dropped and every other LF becomes "<br/>".
    static QString lineRule(const QString &text);

private:
    static QString topObject(const TQuestion &q, const QList<TQuestion> &rows, const QString &isWX, int testID);
    static QString subObject(const TQuestion &q, const QString &isWX, int testID);
};
