#pragma once
#include <QString>

class ClientDataSet;

// Runs one answer script: a JavaScript file of the question that examines one
// dataset of the data module and leaves the learner's answer in answerstr.
class AnswerScriptHost
{
public:
    AnswerScriptHost() = delete;

    // The script is given two global variables: one named dataSetName holding
    // the dataset (null when dataSet is null) and answerstr, the empty text. It
    // runs once, in an engine of its own, and its answer is the text in
    // answerstr at the end. No script file gives the empty text. Throws
    // AnswerError with the script's error message and place when it fails.
    static QString getDoAnswerByScript(const QString &dataSetName, ClientDataSet *dataSet,
                                       const QString &scriptFileName);
};
