#include "doanswer.h"
#include "answerscripthost.h"

void setDoanswerTxt(QList<TAnswerRecord> &answers, const QString &folder, const DataSetLookup &findDataSet)
{
    for (TAnswerRecord &answer : answers) {
        ClientDataSet *dataSet = findDataSet ? findDataSet(answer.TableName) : nullptr;
        answer.DoAnswer = AnswerScriptHost::getDoAnswerByScript(
            answer.TableName, dataSet, folder + answer.TableName + QStringLiteral(".js"));
    }
}
