#include "answerscripthost.h"
#include "answererror.h"
#include "scriptdataset.h"
#include "scripthelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QJSEngine>

namespace {

QString readScript(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AnswerError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

QString describeError(const QJSValue &error, const QString &fileName)
{
    const QString place = QFileInfo(fileName).fileName();
    const int line = error.property(QStringLiteral("lineNumber")).toInt();
    return line > 0 ? QStringLiteral("%1 (line %2): %3").arg(place).arg(line).arg(error.toString())
                    : QStringLiteral("%1: %2").arg(place, error.toString());
}

} // namespace

QString AnswerScriptHost::getDoAnswerByScript(const QString &dataSetName, ClientDataSet *dataSet,
                                              const QString &scriptFileName)
{
    if (!QFileInfo(scriptFileName).isFile())
        return QString();
    const QString program = readScript(scriptFileName);

    // Owns the objects handed to the script; declared before the engine so the
    // engine is gone before they are.
    QObject runScope;
    QJSEngine engine;
    auto *helpers = new ScriptHelpers(&runScope);
    helpers->install(engine);
    QJSValue global = engine.globalObject();
    global.setProperty(dataSetName, dataSet ? engine.newQObject(new ScriptDataSet(dataSet, &runScope))
                                            : QJSValue(QJSValue::NullValue));
    global.setProperty(QStringLiteral("answerstr"), QString());

    QStringList stackTrace;
    const QJSValue result = engine.evaluate(program, scriptFileName, 1, &stackTrace);
    // A thrown value that is not an Error object only shows in the stack trace.
    if (result.isError() || !stackTrace.isEmpty())
        throw AnswerError(describeError(result, scriptFileName));
    const QJSValue answer = global.property(QStringLiteral("answerstr"));
    return answer.isNull() || answer.isUndefined() ? QString() : answer.toString();
}
