#pragma once
#include "tactioninirecord.h"
#include "tanswerrecord.h"
#include "cdsfilename.h"

#include <QList>

// The operation question Dobrelo works on, read once at start-up and shared by
// the main window, the data module and the answer computation.
struct QuestionConfig
{
    // The command-line argument as given ("operationdata/<question>/").
    QString basicpathstr;
    // Dobrelo's folder + basicpathstr, with no separator inserted: where every
    // file of the question is.
    QString folder;

    TActionIniRecord ActionIniRecord;
    TCDSFileName CDSFileName;
    QList<TAnswerRecord> AnswerRecords;

    // Sets the argument and the question folder below programFolder.
    void setBasicPath(const QString &argument, const QString &programFolder);

    // Reads config.txt into both records and answer<i>.txt for i below Step.
    // Throws ConfigError at the first failure; what was read before it stays.
    void LoadQuestionConfig();
};

// The one configuration of the running program.
QuestionConfig &questionConfig();
