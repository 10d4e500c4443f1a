/*
 * Reads an answer file into lines, records whether it opened and whether it was read whole, and
 * splits a line into its name and value at the first "=". load decodes the bytes with
 * gbk::decodeWithSignature and cuts the text at CR LF, CR or LF. read and holdsAnswers build on
 * load's result.
 */
#include "answerfilelines.h"

#include "gbk.h"

#include <QFile>
#include <QRegularExpression>

namespace answerfilelines {

bool AnswerFile::holdsAnswers() const
{
    // A missing or cut-short file holds no answers, whatever lines it has.
    if (!found || !whole)
        return false;
    for (const QString &line : lines)
        if (!valueOf(line).isEmpty())
            return true;
    return false;
}

AnswerFile load(const QString &fileName)
{
    AnswerFile file;
    QFile source(fileName);
    file.found = source.open(QIODevice::ReadOnly);
    if (!file.found)
        return file;
    const QByteArray bytes = source.readAll();
    const QString text = gbk::decodeWithSignature(bytes);
    // Every line is ended, also the last: a file that stops inside a line was
    // cut short while it was written.
    file.whole = source.error() == QFileDevice::NoError
                 && (text.isEmpty() || text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')));
    if (text.isEmpty())
        return file;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    file.lines = text.split(lineBreak);
    // For "a=1\r\nb=\r\n", the split gives "a=1", "b=" and "", and dropping the last entry leaves
    // two lines.
    if (file.lines.last().isEmpty())
        file.lines.removeLast();
    return file;
}

QStringList read(const QString &fileName, bool *found)
{
    const AnswerFile file = load(fileName);
    if (found)
        *found = file.found;
    return file.lines;
}

QString nameOf(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // For "q=1=2", the name is "q" and valueOf gives "1=2".
    return equals < 0 ? line : line.left(equals);
}

QString valueOf(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.mid(equals + 1);
}

} // namespace answerfilelines
