#include "answerfiles.h"
#include "answererror.h"
#include "gbk.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace answerfiles {
namespace {

void save(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AnswerError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

} // namespace

QByteArray content(const QList<TAnswerRecord> &answers, bool expected)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (const TAnswerRecord &answer : answers) {
        QString value = expected ? answer.Answer : answer.DoAnswer;
        // A value holding a line break goes on in a line of its own, and that
        // line ends with CR LF like every other.
        value.replace(lineBreak, crlf);
        text += answer.AnswerName + QLatin1Char('=') + value + crlf;
    }
    return gbk::encode(text);
}

void write(const QString &folder, const QList<TAnswerRecord> &answers)
{
    save(folder + QStringLiteral("q1a.txt"), content(answers, true));
    save(folder + QStringLiteral("q1Da.txt"), content(answers, false));
}

} // namespace answerfiles
