#include "questionconfig.h"
#include "cdsfilenamefields.h"
#include "configerror.h"
#include "paths.h"
#include "tpubfun.h"

namespace {

constexpr int maxAnswerDefinitions = 1000;

int answerCount(const QString &step)
{
    bool ok = false;
    const int count = step.trimmed().toInt(&ok);
    if (!ok)
        throw ConfigError(QStringLiteral("'%1' is not a valid integer value").arg(step));
    // Far more answers than any question has: a mistyped Step must not make
    // the program read (and allocate for) millions of definition files.
    if (count < 0 || count > maxAnswerDefinitions)
        throw ConfigError(QStringLiteral("Range check error: Step is %1").arg(count));
    return count;
}

} // namespace

void QuestionConfig::setBasicPath(const QString &argument, const QString &programFolder)
{
    basicpathstr = argument;
    folder = programFolder + winpath::toNative(argument);
}

void QuestionConfig::LoadQuestionConfig()
{
    const QString configFile = folder + QStringLiteral("config.txt");
    TPubFun::SetRecordDeftValue(ActionIniRecord.fields(), configFile);
    AnswerRecords = QList<TAnswerRecord>(answerCount(ActionIniRecord.Step));
    TPubFun::SetRecordDeftValue(cdsFileNameFields(CDSFileName), configFile);
    for (qsizetype i = 0; i < AnswerRecords.size(); ++i)
        TPubFun::SetRecordDeftValue(AnswerRecords[i].fields(),
                                    folder + QStringLiteral("answer%1.txt").arg(i));
}

QuestionConfig &questionConfig()
{
    static QuestionConfig config;
    return config;
}
