#pragma once
#include "gifencoder.h"

#include <QString>

// The statement a report question asks for, as its expected answer states
// it: "cash (B3),receivables (B4),total formula (B5),total font size".
struct ReportHelp {
    QString cash;
    QString receivables;
    QString formula;
    QString fontSize;

    // False when the text is not such an answer.
    static bool parse(const QString &answer, ReportHelp &help);
};

// The steps of filling in the statement, drawn from the real statement form
// with the question's template opened.
QList<gifencoder::Frame> reportFrames(const ReportHelp &help, const QString &statementFile);
