// An exception that a handler lets through reaches the event loop: it is told
// in a message box and the program ends through its main loop, never by abort.
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Ending
{
    QProcess::ExitStatus how;
    int status;
    QStringList lines;
};

Ending runPeer(const QString &program, const QString &fault)
{
    QProcess peer;
    peer.start(program, {fault});
    if (!peer.waitForFinished(60000))
        peer.kill();
    return {peer.exitStatus(), peer.exitCode(),
            QString::fromUtf8(peer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)};
}

} // namespace

TEST(GuardedApplication, AnEscapedExceptionIsToldAndEndsTheProgramCleanly)
{
    const struct { const char *program; const char *fault; QStringList lines; int status; } cases[] = {
        {PLATFORM_APPLICATION_PEER, "other",
         {QStringLiteral("peer: 程序发生意外错误，即将退出。|/tmp/q1a.txt: 磁盘已满"), QStringLiteral("main loop ended")}, 1},
        // Of an English text only the file it names is kept.
        {PLATFORM_APPLICATION_PEER, "english",
         {QStringLiteral("peer: 程序发生意外错误，即将退出。|相关文件：/tmp/题库/TesvoraDB.db"),
          QStringLiteral("main loop ended")}, 1},
        {PLATFORM_APPLICATION_PEER, "memory",
         {QStringLiteral("peer: 程序发生意外错误，即将退出。|内存不足。"), QStringLiteral("main loop ended")}, 1},
        {PLATFORM_APPLICATION_PEER, "unknown",
         {QStringLiteral("peer: 程序发生意外错误，即将退出。"), QStringLiteral("main loop ended")}, 1},
        {DOBRELO_APPLICATION_PEER, "other",
         {QStringLiteral("peer: 程序发生意外错误，即将退出。|/tmp/q1a.txt: 磁盘已满"), QStringLiteral("main loop ended")}, 1},
        // Dobrelo shows a dataset error, led by a Chinese sentence, and the learner works on.
        {DOBRELO_APPLICATION_PEER, "dataset",
         {QStringLiteral("went on"), QStringLiteral("peer: 数据操作失败，本次操作未完成：凭证表没有这一行"),
          QStringLiteral("main loop ended")}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.fault);
        const Ending ending = runPeer(QString::fromUtf8(c.program), QString::fromUtf8(c.fault));
        EXPECT_EQ(ending.how, QProcess::NormalExit);
        EXPECT_EQ(ending.status, c.status);
        EXPECT_EQ(ending.lines, c.lines) << ending.lines.join(u'/').toStdString();
    }
}
