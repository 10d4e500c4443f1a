#include "answerfiles.h"
#include "answererror.h"
#include "gbk.h"
#include "operationhandover.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace answerfiles {
namespace {

using operationhandover::expectedFileName;
using operationhandover::learnerFileName;

qint64 writeBudget = -1;
int budgetError = ENOSPC;

// The learner reads why in Chinese; the system's own text is English.
QString reasonOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘空间不足");
    case EROFS:
        return QStringLiteral("磁盘只能读取");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹不存在");
    case EIO:
        return QStringLiteral("磁盘读写出错");
    default:
        return QStringLiteral("系统错误代码%1").arg(error);
    }
}

[[noreturn]] void fail(const QString &fileName, int error)
{
    throw AnswerError(QStringLiteral("无法写入答案文件（%1）：%2").arg(reasonOf(error), fileName));
}

// write(2) under the test limit: what the limit leaves is written, the rest fails.
ssize_t limitedWrite(int fd, const char *data, size_t size)
{
    if (writeBudget < 0)
        return ::write(fd, data, size);
    if (writeBudget == 0) {
        errno = budgetError;
        return -1;
    }
    const ssize_t written = ::write(fd, data, std::min<size_t>(size, size_t(writeBudget)));
    if (written > 0)
        writeBudget -= written;
    return written;
}

void writeAll(int fd, const QByteArray &bytes, const QString &fileName)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = limitedWrite(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(fileName, written < 0 ? errno : ENOSPC);
        done += written;
    }
}

// One answer file written whole under a temporary name beside it; returns that name.
QByteArray writeTemporary(const QString &fileName, const QByteArray &bytes)
{
    QByteArray temporary = QFile::encodeName(fileName) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        fail(fileName, errno);
    try {
        // Readable by others like any file the program writes (mkstemp gives 0600).
        if (::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) != 0)
            fail(fileName, errno);
        writeAll(fd, bytes, fileName);
        if (::fsync(fd) != 0)
            fail(fileName, errno);
    } catch (const AnswerError &) {
        ::close(fd);
        ::unlink(temporary.constData());
        throw;
    }
    // A network file system or a quota may report a failed write only here.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        fail(fileName, error);
    }
    return temporary;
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
    const QString names[] = {folder + expectedFileName, folder + learnerFileName};
    QByteArray temporaries[2];
    try {
        for (int i = 0; i < 2; ++i)
            temporaries[i] = writeTemporary(names[i], content(answers, i == 0));
        for (int i = 0; i < 2; ++i) {
            if (::rename(temporaries[i].constData(), QFile::encodeName(names[i]).constData()) != 0)
                fail(names[i], errno);
            temporaries[i].clear();
        }
    } catch (const AnswerError &) {
        for (const QByteArray &temporary : temporaries)
            if (!temporary.isEmpty())
                ::unlink(temporary.constData());
        remove(folder);
        throw;
    }
}

void remove(const QString &folder)
{
    QFile::remove(folder + expectedFileName);
    QFile::remove(folder + learnerFileName);
}

namespace testing {

void limitWrites(qint64 bytes, int error)
{
    writeBudget = bytes;
    budgetError = error;
}

} // namespace testing
} // namespace answerfiles
