#include "questionconfig.h"
#include "cdsfilenamefields.h"
#include "configerror.h"
#include "fieldvalue.h"
#include "paths.h"
#include "tpubfun.h"

#include <QDate>
#include <QFile>
#include <functional>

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

// A configured login needs its date: without one the learner's work would be
// dated nowhere and the login could not be made.
void checkLoginDate(const TActionIniRecord &record)
{
    if (record.NeedLogin != QLatin1String("1") && !fieldvalue::parseDate(record.userloginDate).isValid())
        throw ConfigError(QStringLiteral("'%1' is not a valid date").arg(record.userloginDate));
}

bool hasKey(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// An answer definition the answer files can be built from: a damaged file
// (random bytes, a truncated copy) has none of its keys and would give "="
// lines that grade as equal.
void checkAnswerDefinition(const TAnswerRecord &answer, const QString &fileName)
{
    if (answer.TableName.isEmpty() || !winpath::staysInside(answer.TableName))
        throw ConfigError(QStringLiteral("'%1' is not a dataset name").arg(answer.TableName));
    if (answer.AnswerName.isEmpty())
        throw ConfigError(QStringLiteral("AnswerName is missing"));
    if (!hasKey(TPubFun::loadLines(fileName), QStringLiteral("Answer")))
        throw ConfigError(QStringLiteral("Answer is missing"));
}

// Without its script an answer could never be given: the learner's line
// would stay empty whatever was done.
void checkScript(const QString &fileName)
{
    QFile script(fileName);
    if (!script.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("无法打开文件“%1”：%2").arg(fileName, script.errorString()));
    if (script.readAll().trimmed().isEmpty())
        throw ConfigError(QStringLiteral("The answer script is empty"));
}

} // namespace

void QuestionConfig::setBasicPath(const QString &argument, const QString &programFolder)
{
    basicpathstr = argument;
    folder = programFolder + winpath::toNative(argument);
}

void QuestionConfig::LoadQuestionConfig()
{
    // Names the file for every failure below it.
    const auto inFile = [this](const QString &name, const std::function<void(const QString &)> &read) {
        try {
            read(folder + name);
        } catch (const ConfigError &error) {
            throw ConfigError(refusalMessage(name, error.message()));
        }
    };
    inFile(QStringLiteral("config.txt"), [this](const QString &configFile) {
        TPubFun::SetRecordDeftValue(ActionIniRecord.fields(), configFile);
        AnswerRecords = QList<TAnswerRecord>(answerCount(ActionIniRecord.Step));
        TPubFun::SetRecordDeftValue(cdsFileNameFields(CDSFileName), configFile);
        checkLoginDate(ActionIniRecord);
    });
    for (qsizetype i = 0; i < AnswerRecords.size(); ++i) {
        TAnswerRecord &answer = AnswerRecords[i];
        inFile(QStringLiteral("answer%1.txt").arg(i), [&answer](const QString &answerFile) {
            TPubFun::SetRecordDeftValue(answer.fields(), answerFile);
            checkAnswerDefinition(answer, answerFile);
        });
        inFile(answer.TableName + QStringLiteral(".js"), checkScript);
    }
}

QString QuestionConfig::refusalMessage(const QString &fileName, const QString &reason) const
{
    if (fileName.isEmpty())
        return QStringLiteral("题目文件有误，本题不能作答。\n%1").arg(reason);
    return QStringLiteral("题目文件“%1”有误，本题不能作答。\n%2").arg(winpath::toNative(basicpathstr) + fileName, reason);
}

QuestionConfig &questionConfig()
{
    static QuestionConfig config;
    return config;
}
