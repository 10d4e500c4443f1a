#pragma once
#include "tanswerrecord.h"

#include <QList>
#include <functional>

class ClientDataSet;

// Finds the data module's dataset of a name; null when there is none.
using DataSetLookup = std::function<ClientDataSet *(const QString &name)>;

// Fills DoAnswer of every answer definition, in order, with the answer its
// script <TableName>.js in folder computes against the dataset named
// TableName; a definition without a script gets the empty text. Throws
// AnswerError at the first script that fails; the definitions after it keep
// their values.
void setDoanswerTxt(QList<TAnswerRecord> &answers, const QString &folder, const DataSetLookup &findDataSet);
