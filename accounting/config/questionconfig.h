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

    // Reads config.txt into both records and answer<i>.txt for i below Step,
    // and checks that the question can be worked and answered: Step a count,
    // the configured login's date a date, every answer definition naming its
    // dataset, its label and its expected answer, and every answer script
    // there and not empty. Throws ConfigError at the first failure, with a
    // message naming the file (refusalMessage); what was read before it stays.
    void LoadQuestionConfig();

    // The message that refuses the question because of one of its files:
    // fileName (a name inside the question folder; empty when the reason
    // names it) and what is wrong with it.
    QString refusalMessage(const QString &fileName, const QString &reason) const;
};

// The one configuration of the running program.
QuestionConfig &questionConfig();
