/*
 * Ties this program's life to the operation bar named by the environment variable
 * barProcessVariable, and only when that bar is its parent process. It also reads two answer
 * files, the expected one and the learner's, into lists of lines, and records whether each file
 * was found and whether it ends with a line break. Grading compares the text after the first '='
 * on each line, position by position, while the names before it are ignored.
 */
#include "operationhandover.h"
#include "gbk.h"

#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace operationhandover {

qint64 barProcess()
{
    bool isNumber = false;
    const qint64 process = qEnvironmentVariable(barProcessVariable).toLongLong(&isNumber);
    // A value that is not a number, or is zero or negative, gives 0, meaning no bar.
    return isNumber && process > 0 ? process : 0;
}

void followStartingBar()
{
    const qint64 bar = barProcess();
    if (bar == 0)
        return;
    // Only the parent can be followed. The variable is removed otherwise, so later calls to
    // barProcess return 0. When it is the parent, the kernel sends SIGTERM once it ends.
    if (bar != qint64(::getppid())) {
        qWarning("The operation bar named (process %lld) did not start this program; it reports to none.",
                 static_cast<long long>(bar));
        qunsetenv(barProcessVariable);
        return;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The bar may have ended before the signal was asked for.
    if (qint64(::getppid()) != bar)
        ::_exit(0);
}

bool AnswerFile::holdsAnswers() const
{
    // At least one line must carry a non-empty value: a file of lines such as "a=" or "a" holds no
    // answers.
    if (!found || !whole)
        return false;
    for (const QString &line : lines)
        if (!valueOf(line).isEmpty())
            return true;
    return false;
}

AnswerFile readAnswerFile(const QString &fileName)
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
    // An empty file counts as whole, with no lines.
    if (text.isEmpty())
        return file;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Example: "a=1\r\nb=2\r\n" gives "a=1", "b=2" once the trailing empty element is dropped.
    // Blank lines in between are kept and count as lines.
    file.lines = text.split(lineBreak);
    if (file.lines.last().isEmpty())
        file.lines.removeLast();
    return file;
}

bool AnswerFiles::gradable(bool answersReported) const
{
    // Grading only needs answers reported, a usable expected file and a complete, non-empty
    // learner file; whether the answers are right is decided by right().
    return answersReported && expected.holdsAnswers() && learner.found && learner.whole && !learner.lines.isEmpty();
}

bool AnswerFiles::right() const
{
    // Only values at the same positions are compared, so "x=1" matches "y=1". Line counts must be
    // equal.
    if (!expected.holdsAnswers() || !learner.found || !learner.whole || learner.lines.size() != expected.lines.size())
        return false;
    for (qsizetype i = 0; i < learner.lines.size(); ++i)
        if (valueOf(learner.lines.at(i)) != valueOf(expected.lines.at(i)))
            return false;
    return true;
}

AnswerFiles readAnswerFiles(const QString &folder)
{
    // The file names are joined to folder with no separator added.
    return readAnswerFiles(folder + expectedFileName, folder + learnerFileName);
}

AnswerFiles readAnswerFiles(const QString &expectedFile, const QString &learnerFile)
{
    return AnswerFiles{readAnswerFile(expectedFile), readAnswerFile(learnerFile)};
}

QString nameOf(const QString &line)
{
    // Only the first '=' splits the line: "a=b=c" has name "a" and value "b=c". A line with no '='
    // is all name with an empty value.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? line : line.left(equals);
}

QString valueOf(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.mid(equals + 1);
}

} // namespace operationhandover
