#include "answerscripthost.h"
#include "answererror.h"
#include "clientdataset.h"
#include "gbk.h"
#include "scriptdataset.h"
#include "scripthelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QStringDecoder>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

std::atomic<int> timeLimitMs{AnswerScriptHost::defaultTimeLimitMs};

// Question files come in GBK or UTF-8; a file without a signature that is not
// valid UTF-8 is GBK.
QString decodeScript(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return gbk::decodeWithSignature(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? gbk::decode(bytes) : text;
}

QString readScript(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AnswerError(QStringLiteral("不能打开答案脚本“%1”：%2").arg(fileName, file.errorString()));
    return decodeScript(file.readAll());
}

QString describeError(const QJSValue &error, const QString &fileName)
{
    const QString place = QFileInfo(fileName).fileName();
    const int line = error.property(QStringLiteral("lineNumber")).toInt();
    return line > 0 ? QStringLiteral("答案脚本出错。\n%1 (line %2): %3").arg(place).arg(line).arg(error.toString())
                    : QStringLiteral("答案脚本出错。\n%1: %2").arg(place, error.toString());
}

// Interrupts the engine when the script is still running after the limit.
class Watchdog
{
public:
    Watchdog(QJSEngine &engine, int milliseconds)
        : thread_([this, &engine, milliseconds] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return finished_; })) {
                  fired_ = true;
                  engine.setInterrupted(true);
              }
          })
    {
    }

    ~Watchdog() { stop(); }

    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    bool fired() const { return fired_; }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// The copy of a dataset a script reads, its texts without blanks at their
// ends: a blank the learner brought in with a copied text is not seen on
// screen, and no script must grade it. Trimming a field of the index order
// may move the row, so the rows are walked again until a walk trims nothing.
std::unique_ptr<ClientDataSet> scriptCopy(const ClientDataSet &dataSet, QObject *scope)
{
    std::unique_ptr<ClientDataSet> copy = dataSet.contentCopy(scope);
    if (!copy->active())
        return copy;
    const FieldDefs &fields = copy->fields();
    for (bool trimmedAny = true; trimmedAny;) {
        trimmedAny = false;
        for (int row = 1; row <= copy->recordCount(); ++row) {
            copy->setRecNo(row);
            bool editing = false;
            for (int field = 0; field < fields.size(); ++field) {
                const QVariant value = copy->value(field);
                if (fields[field].type != FieldType::Text || fields[field].calculated || value.isNull())
                    continue;
                const QString text = value.toString();
                const QString trimmed = text.trimmed();
                if (trimmed.size() == text.size())
                    continue;
                if (!editing)
                    copy->edit();
                editing = true;
                copy->setValue(field, trimmed);
            }
            if (editing) {
                copy->post();
                trimmedAny = true;
            }
        }
    }
    copy->first();
    return copy;
}

} // namespace

void AnswerScriptHost::setTimeLimitForTesting(int milliseconds)
{
    timeLimitMs = milliseconds > 0 ? milliseconds : defaultTimeLimitMs;
}

QString AnswerScriptHost::getDoAnswerByScript(const QString &dataSetName, ClientDataSet *dataSet,
                                              const QString &scriptFileName, const DataSetLookup &otherDataSets)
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
    // Scripts read copies of the datasets: the filters, order, current rows
    // and unfinished rows the learner's forms left behind change neither the
    // answer nor, afterwards, what the learner still has on screen; and the
    // texts are compared trimmed, by every script alike.
    helpers->setDataSetLookup([&runScope, otherDataSets](const QString &name) -> QObject * {
        ClientDataSet *found = otherDataSets ? otherDataSets(name) : nullptr;
        if (!found)
            return nullptr;
        return new ScriptDataSet(scriptCopy(*found, &runScope).release(), &runScope, ScriptDataSet::ReadOnly);
    });
    QJSValue global = engine.globalObject();
    global.setProperty(dataSetName, dataSet ? engine.newQObject(new ScriptDataSet(scriptCopy(*dataSet, &runScope).release(), &runScope))
                                            : QJSValue(QJSValue::NullValue));
    global.setProperty(QStringLiteral("answerstr"), QString());

    QStringList stackTrace;
    Watchdog watchdog(engine, timeLimitMs);
    const QJSValue result = engine.evaluate(program, scriptFileName, 1, &stackTrace);
    watchdog.stop();
    if (watchdog.fired())
        throw AnswerError(QStringLiteral("答案脚本运行超过%1秒，已被停止。（%2）")
                              .arg(timeLimitMs / 1000.0)
                              .arg(QFileInfo(scriptFileName).fileName()));
    // A thrown value that is not an Error object only shows in the stack trace.
    if (result.isError() || !stackTrace.isEmpty())
        throw AnswerError(describeError(result, scriptFileName));
    const QJSValue answer = global.property(QStringLiteral("answerstr"));
    return answer.isNull() || answer.isUndefined() ? QString() : answer.toString();
}
