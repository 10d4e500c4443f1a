#pragma once
#include <QString>
#include <functional>

class ClientDataSet;

// Finds the data module's dataset of a name; null when there is none.
using DataSetLookup = std::function<ClientDataSet *(const QString &name)>;

// Runs one answer script: a JavaScript file of the question that examines one
// dataset of the data module and leaves the learner's answer in answerstr.
class AnswerScriptHost
{
public:
    AnswerScriptHost() = delete;

    // The script is given two global variables: one named dataSetName holding
    // the dataset (null when dataSet is null) and answerstr, the empty text,
    // and the function DataSet(name), which gives any other dataset that
    // otherDataSets finds, read only. Every dataset is given as a copy of its
    // content (ClientDataSet::contentCopy): what the learner's screen left in
    // force (a filter, the current row, an unfinished row) does not change the
    // answer, and what the script does is not seen by the learner. Every text
    // value of the copy has the blanks at its ends taken off, so that every
    // script compares trimmed text. The file is UTF-8 or GBK (told by its
    // byte-order signature, else by whether it is valid UTF-8). It runs once,
    // in an engine of its own, and its answer is the text in answerstr at the
    // end. No script file gives the empty text. Throws AnswerError with the
    // script's error message and place when it fails, and when it runs longer
    // than the time limit (a script caught in a loop would hang Dobrelo and
    // the practice program waiting for it).
    static QString getDoAnswerByScript(const QString &dataSetName, ClientDataSet *dataSet,
                                       const QString &scriptFileName, const DataSetLookup &otherDataSets = {});

    static constexpr int defaultTimeLimitMs = 10000;
    // Tests shorten the limit; 0 or less restores the default.
    static void setTimeLimitForTesting(int milliseconds);
};
