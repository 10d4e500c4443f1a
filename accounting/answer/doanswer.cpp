#include "doanswer.h"
#include "answererror.h"
#include "answerscripthost.h"
#include "paths.h"

void setDoanswerTxt(QList<TAnswerRecord> &answers, const QString &folder, const DataSetLookup &findDataSet)
{
    for (TAnswerRecord &answer : answers) {
        // The script's file is named by TableName: it must stay in the question folder.
        if (!winpath::staysInside(answer.TableName))
            throw AnswerError(QStringLiteral("答案定义有误。\n'%1' is not a dataset name").arg(answer.TableName));
        ClientDataSet *dataSet = findDataSet ? findDataSet(answer.TableName) : nullptr;
        answer.DoAnswer = AnswerScriptHost::getDoAnswerByScript(
            answer.TableName, dataSet, folder + answer.TableName + QStringLiteral(".js"), findDataSet);
    }
}
