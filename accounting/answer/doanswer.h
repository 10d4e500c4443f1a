#pragma once
#include "answerscripthost.h"
#include "tanswerrecord.h"

#include <QList>

// Fills DoAnswer of every answer definition, in order, with the answer its
// script <TableName>.js in folder computes against the dataset named
// TableName (the script also reads the other datasets findDataSet finds);
// a definition without a script gets the empty text. Throws
// AnswerError at the first script that fails; the definitions after it keep
// their values.
void setDoanswerTxt(QList<TAnswerRecord> &answers, const QString &folder, const DataSetLookup &findDataSet);
