#pragma once
#include "recordfield.h"

// One answer definition of the question, read from answer<i>.txt: the dataset
// its answer script examines (also the script's name), the label of the answer
// in both answer files, the learner's answer as the script computed it, and the
// expected answer.
struct TAnswerRecord
{
    QString TableName;
    QString AnswerName;
    QString DoAnswer;
    QString Answer;

    RecordFields fields();
};
