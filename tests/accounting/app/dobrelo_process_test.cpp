#include "channelabuse.h"
#include "gbk.h"
#include "operationhandover.h"
#include "randombytes.h"
#include "testenv.h"
#include "winmsg.h"

#include <qtestsupport_core.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <future>
#include <sys/resource.h>

namespace {

// The built Dobrelo, copied into a temporary program folder with one small
// question, started as the practice program starts it and asked for its
// answers with the registered message.
class DobreloProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A runtime folder of this test only: the window found is the one started here.
        qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("runtime")).toLocal8Bit());
        root = testenv::makeTempFolder(QStringLiteral("programfolder"));
        const QString dsh = root + QStringLiteral("/dsh/");
        question = dsh + QStringLiteral("operationdata/q1/");
        ASSERT_TRUE(QDir().mkpath(question));
        exe = dsh + QStringLiteral("Dobrelo");
        ASSERT_TRUE(QFile::copy(QStringLiteral(DOBRELO_EXE), exe));
        write(QStringLiteral("config.txt"),
              gbk::encode(QStringLiteral("Step=2\r\nNeedLogin=0\r\nloginname=张三\r\nuserloginDate=2014-12-31\r\n"
                                         "accountingName=某公司\r\n")));
        write(QStringLiteral("answer0.txt"),
              gbk::encode(QStringLiteral("TableName=VoucherCDS\r\nAnswerName=凭证\r\nAnswer=6,46800\r\n")));
        write(QStringLiteral("answer1.txt"),
              gbk::encode(QStringLiteral("TableName=LoginAccountCDS\r\nAnswerName=操作员\r\nAnswer=张三\r\n")));
        write(QStringLiteral("VoucherCDS.js"), QByteArray(R"(
            VoucherCDS.Locate('FNUM;FDC', ['0002', 'D']);
            answerstr = VoucherCDS.RecordCount + ',' + FloatToStr(VoucherCDS.FieldByName('FDEBIT').AsFloat);
        )"));
        write(QStringLiteral("LoginAccountCDS.js"),
              QByteArray("answerstr = LoginAccountCDS.FieldByName('loginname').AsString;"));
    }

    void TearDown() override
    {
        if (dobrelo.state() != QProcess::NotRunning) {
            dobrelo.kill();
            dobrelo.waitForFinished();
        }
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(question + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString &name)
    {
        QFile file(question + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Started from the practice program's folder with the question folder as it
    // passes it; its window, or nothing when it did not appear.
    QString startOnTheQuestion()
    {
        dobrelo.setWorkingDirectory(root);
        dobrelo.setProcessChannelMode(QProcess::ForwardedChannels);
        dobrelo.start(exe, {QStringLiteral("operationdata/q1/")});
        return dobrelo.waitForStarted() ? waitForWindow() : QString();
    }

    QString waitForWindow()
    {
        QString window;
        QTest::qWaitFor(
            [&] {
                window = winmsg::findWindow(operationhandover::dobreloClass, operationhandover::dobreloCaption);
                return !window.isEmpty() || dobrelo.state() == QProcess::NotRunning;
            },
            30000);
        return window;
    }

    QString root, question, exe;
    QProcess dobrelo;
};

TEST_F(DobreloProcess, SendReturnsAfterBothAnswerFilesAreWrittenAndTheProcessEnds)
{
    const QString window = startOnTheQuestion();
    ASSERT_FALSE(window.isEmpty()) << "Dobrelo's main window did not appear";
    ASSERT_FALSE(QFile::exists(question + QStringLiteral("q1a.txt")));
    ASSERT_FALSE(QFile::exists(question + QStringLiteral("q1Da.txt")));

    const unsigned msg = winmsg::registerWindowMessage(operationhandover::messageName);
    ASSERT_TRUE(winmsg::sendMessage(window, msg, 4711, 0));
    // Checked at once: the send returns only after the files are complete.
    EXPECT_EQ(read(QStringLiteral("q1a.txt")),
              gbk::encode(QStringLiteral("凭证=6,46800\r\n操作员=张三\r\n")));
    EXPECT_EQ(read(QStringLiteral("q1Da.txt")),
              gbk::encode(QStringLiteral("凭证=6,46800\r\n操作员=张三\r\n")));

    ASSERT_TRUE(dobrelo.waitForFinished(20000)) << "Dobrelo did not end after the message";
    EXPECT_EQ(dobrelo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(dobrelo.exitCode(), 0);
    EXPECT_TRUE(winmsg::findWindow(operationhandover::dobreloClass, operationhandover::dobreloCaption).isEmpty());
}

// A program of the same user at Dobrelo's window socket: a stream that is no
// message, questions whose answers it never reads, hundreds of idle
// connections. Dobrelo keeps answering within a second, its memory and
// descriptors stay bounded, and the practice program's message is answered
// afterwards as ever.
TEST_F(DobreloProcess, AbuseOfItsSocketNeitherStopsNorFillsIt)
{
    using namespace channelabuse;
    const QString window = startOnTheQuestion();
    ASSERT_FALSE(window.isEmpty()) << "Dobrelo's main window did not appear";
    const qint64 process = dobrelo.processId();
    // Any other message is answered with 0 at once: the window is live.
    const auto answers = [&] {
        qint64 result = -1;
        return winmsg::sendMessage(window, 0x0400, 0, 0, &result, 1000) && result == 0;
    };
    ASSERT_TRUE(answers());
    const qint64 memory = residentKiB(process);
    const int descriptors = descriptorsOf(process);
    QList<int> connections;
    const auto closeConnections = [&] {
        for (int fd : connections)
            ::close(fd);
        connections.clear();
    };
    const auto closeAll = qScopeGuard(closeConnections);

    const int stream = rawConnection(window);
    ASSERT_GE(stream, 0);
    connections << stream;
    Sent sent = Sent::Done;
    const QByteArray noMessage(1 << 20, char(0xff));
    for (int i = 0; i < 64 && sent != Sent::Closed; ++i)
        sent = sendUntilClosed(stream, noMessage, 2000);
    EXPECT_EQ(sent, Sent::Closed);
    EXPECT_TRUE(answers());

    const int deaf = rawConnection(window);
    ASSERT_GE(deaf, 0);
    connections << deaf;
    QByteArray questions;
    for (int i = 0; i < 1000; ++i)
        questions += frame('S', 0x0400, i);
    sent = Sent::Done;
    QDeadlineTimer deafDeadline(20000);
    while (sent != Sent::Closed && !deafDeadline.hasExpired()) {
        sent = sendUntilClosed(deaf, questions, 300);
        if (sent == Sent::Full) {
            EXPECT_TRUE(answers());
        }
    }
    EXPECT_EQ(sent, Sent::Closed);

    for (int i = 0; i < 600; ++i)
        if (const int fd = rawConnection(window); fd >= 0)
            connections << fd;
    EXPECT_LT(descriptorsOf(process) - descriptors, 40);
    EXPECT_LT(residentKiB(process) - memory, 16 * 1024);

    // Once the idle ones are let go the bar's message is answered as ever.
    QTest::qWaitFor([&] { return answers(); }, 15000);
    // Connections still waiting in the listen queue take the freed places one by
    // one; the bar's message must not race them for a place.
    closeConnections();
    const unsigned msg = winmsg::registerWindowMessage(operationhandover::messageName);
    qint64 reply = 0;
    ASSERT_TRUE(winmsg::sendMessage(window, msg, 4711, 0, &reply, 20000));
    EXPECT_EQ(reply, qint64(operationhandover::Reply::AnswersWritten));
    EXPECT_EQ(read(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("凭证=6,46800\r\n操作员=张三\r\n")));
    EXPECT_TRUE(dobrelo.waitForFinished(20000));
}

// The practice program is killed with its bar open (kill -9, a crash): the
// Dobrelo it started does not stay behind on the screen.
TEST_F(DobreloProcess, EndsWhenTheProcessThatStartedItEndsHoweverItEnds)
{
    // A shell plays the practice program: it starts Dobrelo as its child,
    // names itself as the bar, and is then killed.
    QProcess bar;
    bar.setWorkingDirectory(root);
    bar.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"),
               QStringLiteral("OPERATION_BAR_PROCESS=$$ \"$0\" operationdata/q1/ & echo $!; wait"), exe});
    ASSERT_TRUE(bar.waitForStarted());
    ASSERT_TRUE(bar.waitForReadyRead(10000));
    const qint64 child = bar.readLine().trimmed().toLongLong();
    ASSERT_GT(child, 0);
    QString window;
    QTest::qWaitFor(
        [&] {
            window = winmsg::findWindow(operationhandover::dobreloClass, operationhandover::dobreloCaption, child);
            return !window.isEmpty() || !testenv::processRuns(child);
        },
        30000);
    ASSERT_FALSE(window.isEmpty()) << "Dobrelo's main window did not appear";
    bar.kill();
    ASSERT_TRUE(bar.waitForFinished(5000));
    QTest::qWaitFor([&] { return !testenv::processRuns(child); }, 5000);
    const bool stayed = testenv::processRuns(child);
    if (stayed)
        ::kill(pid_t(child), SIGKILL);
    EXPECT_FALSE(stayed) << "Dobrelo outlived the process that started it by 5 s";
}

// Started by hand (no bar named in its environment), or naming a bar's process
// that did not start it, it tells nobody when it closes; started by a bar, it
// tells that bar. Each run, without an argument,
// closes at once and writes empty answer files beside itself.
TEST_F(DobreloProcess, StartedWithoutArgumentClosesWritesEmptyFilesAndTellsOnlyTheBarThatStartedIt)
{
    QList<std::pair<unsigned, qint64>> received; // message, sender
    winmsg::Window *window = nullptr;
    winmsg::Window bar(operationhandover::barClass, operationhandover::barCaption,
                       [&](unsigned msg, qint64, qint64) {
                           received.append({msg, window->senderProcess()});
                           return 0;
                       });
    window = &bar;
    const QString dsh = QFileInfo(exe).absolutePath() + QLatin1Char('/');
    qint64 startedByTheBar = 0;
    enum class Start { ByHand, NamingAnother, ByTheBar };
    for (const Start how : {Start::ByHand, Start::NamingAnother, Start::ByTheBar}) {
        const bool byTheBar = how == Start::ByTheBar;
        SCOPED_TRACE(byTheBar ? "started by the bar"
                     : how == Start::ByHand ? "started by hand"
                                            : "started by a shell, naming the bar's process");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QString::fromLatin1(operationhandover::barProcessVariable));
        if (how != Start::ByHand)
            environment.insert(QString::fromLatin1(operationhandover::barProcessVariable),
                               QString::number(QCoreApplication::applicationPid()));
        QFile::remove(dsh + QStringLiteral("q1a.txt"));
        QFile::remove(dsh + QStringLiteral("q1Da.txt"));
        dobrelo.setProcessEnvironment(environment);
        dobrelo.setWorkingDirectory(root);
        dobrelo.setProcessChannelMode(QProcess::ForwardedChannels);
        // Named in its environment by a process that did not start it, it
        // belongs to no bar.
        if (how == Start::NamingAnother)
            dobrelo.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("\"$0\"; exit $?"), exe});
        else
            dobrelo.start(exe, {});
        ASSERT_TRUE(dobrelo.waitForStarted());
        if (byTheBar)
            startedByTheBar = dobrelo.processId();
        // The bar's handler runs in this process's event loop while Dobrelo
        // ends. The other runs end before the run by the bar starts, so a
        // notice of theirs would be heard first.
        QTest::qWaitFor(
            [&] { return dobrelo.state() == QProcess::NotRunning && (!byTheBar || !received.isEmpty()); }, 20000);
        ASSERT_EQ(dobrelo.state(), QProcess::NotRunning);
        EXPECT_EQ(dobrelo.exitCode(), 0);
        for (const QString &name : {QStringLiteral("q1a.txt"), QStringLiteral("q1Da.txt")}) {
            EXPECT_TRUE(QFile::exists(dsh + name)) << name.toStdString();
            EXPECT_EQ(QFileInfo(dsh + name).size(), 0) << name.toStdString();
        }
    }
    using Received = QList<std::pair<unsigned, qint64>>;
    EXPECT_EQ(received, (Received{{winmsg::registerWindowMessage(operationhandover::messageName), startedByTheBar}}));
}

// One Dobrelo installation of its own (program folder, runtime folder) with a
// question folder q1, for the runs below that go on at the same time.
struct Installation
{
    QString base, root, dsh, question, runtime;
    QProcess process;

    explicit Installation(const QString &name)
    {
        base = testenv::makeTempFolder(name) + QLatin1Char('/');
        root = base + QStringLiteral("root/");
        dsh = root + QStringLiteral("dsh/");
        question = dsh + QStringLiteral("operationdata/q1/");
        runtime = base + QStringLiteral("runtime");
        QDir().mkpath(question);
        QDir().mkpath(runtime);
        // A runtime folder open to others is not used (another would be).
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::copy(QStringLiteral(DOBRELO_EXE), dsh + QStringLiteral("Dobrelo"));
        writeQuestion(question);
    }

    static void put(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    static void writeQuestion(const QString &folder, const QByteArray &script = "answerstr = VoucherCDS.RecordCount;")
    {
        QDir().mkpath(folder);
        put(folder + QStringLiteral("config.txt"), "Step=1\r\nNeedLogin=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\n");
        put(folder + QStringLiteral("answer0.txt"), "TableName=VoucherCDS\r\nAnswerName=n\r\nAnswer=6\r\n");
        put(folder + QStringLiteral("VoucherCDS.js"), script);
    }

    void start(const QString &argument, const std::function<void()> &inChild = {})
    {
        if (inChild)
            process.setChildProcessModifier(inChild);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(root);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(dsh + QStringLiteral("Dobrelo"), {argument});
        process.waitForStarted();
    }

    // Sends the practice program's message from a thread of its own, so that
    // the runs wait at the same time; the future holds the reply, -1 for none.
    std::future<qint64> sendFinish()
    {
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        QString window;
        QTest::qWaitFor(
            [&] {
                window = winmsg::findWindow(operationhandover::dobreloClass, operationhandover::dobreloCaption);
                return !window.isEmpty();
            },
            30000);
        const unsigned msg = winmsg::registerWindowMessage(operationhandover::messageName);
        return std::async(std::launch::async, [window, msg] {
            qint64 result = -1;
            return !window.isEmpty() && winmsg::sendMessage(window, msg, 0, 0, &result, 60000) ? result : qint64(-1);
        });
    }

    // Every file below base that an answer could have been written to.
    QStringList answerFiles() const
    {
        QStringList found;
        QDirIterator it(base, {QStringLiteral("q1a.txt"), QStringLiteral("q1Da.txt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }
};

// Dobrelo always ends and never reads or writes outside its question folder:
// refused arguments, a TableName leaving the folder, answer files it cannot
// write, a script that never ends. The five runs go on at the same time;
// each failure shows a box that closes itself after 10 s (20 s for the script
// stopped after its 10 s).
TEST(DobreloAlwaysEnds, RefusedArgumentsFailuresAndEndlessScripts)
{
    Installation upward(QStringLiteral("upward")), absolute(QStringLiteral("absolute")),
        tableName(QStringLiteral("tablename")), unwritable(QStringLiteral("unwritable")),
        endless(QStringLiteral("endless"));
    // Valid-looking questions outside operationdata/, which must stay unread.
    Installation::writeQuestion(upward.base + QStringLiteral("x/"));
    Installation::writeQuestion(absolute.base + QStringLiteral("x/"));
    Installation::put(tableName.question + QStringLiteral("answer0.txt"), "TableName=../a\r\nAnswerName=n\r\nAnswer=6\r\n");
    Installation::put(tableName.dsh + QStringLiteral("operationdata/a.js"), "answerstr = 'read from outside';");
    QDir().mkpath(unwritable.question + QStringLiteral("q1a.txt")); // a folder: no one can write the file
    QDir().mkpath(unwritable.question + QStringLiteral("q1Da.txt"));
    Installation::writeQuestion(endless.question, "while (true) {}");

    QElapsedTimer timer;
    timer.start();
    upward.start(QStringLiteral("../../x/"));
    absolute.start(absolute.base + QStringLiteral("x/"));
    tableName.start(QStringLiteral("operationdata/q1/"));
    unwritable.start(QStringLiteral("operationdata/q1/"));
    endless.start(QStringLiteral("operationdata/q1/"));
    std::future<qint64> tableNameSent = tableName.sendFinish();
    std::future<qint64> unwritableSent = unwritable.sendFinish();
    std::future<qint64> endlessSent = endless.sendFinish();

    // Each send returns (the message answered with "not written", 0) and each process ends.
    EXPECT_EQ(tableNameSent.get(), 0);
    EXPECT_EQ(unwritableSent.get(), 0);
    EXPECT_EQ(endlessSent.get(), 0);
    for (Installation *run : {&upward, &absolute, &tableName, &unwritable, &endless}) {
        EXPECT_TRUE(run->process.waitForFinished(40000)) << run->base.toStdString();
        EXPECT_EQ(run->process.exitCode(), 0) << run->base.toStdString();
        EXPECT_EQ(run->answerFiles(), QStringList()) << run->base.toStdString();
    }
    EXPECT_TRUE(QFileInfo(unwritable.question + QStringLiteral("q1Da.txt")).isDir());
    EXPECT_LT(timer.elapsed(), 60000);
}

// A question folder that does not load (config.txt, answer definition, script,
// data file), and answer files that cannot be written, each in a real Dobrelo: the practice program's message is answered
// with 0 (no answers), the process ends and no answer file is left anywhere.
// The disk is made full for the process by a file size limit, which needs no
// right to mount. The runs go on at the same time; each shows a box that
// closes itself after 10 s.
TEST(DobreloFailures, FullDiskAndDamagedFoldersAreAnsweredAsFailures)
{
    Installation fullDisk(QStringLiteral("fulldisk")), config(QStringLiteral("config")),
        answer(QStringLiteral("answer")), script(QStringLiteral("script")), packet(QStringLiteral("packet")),
        healthy(QStringLiteral("healthy"));
    Installation::put(config.question + QStringLiteral("config.txt"), randomBytes());
    Installation::put(packet.question + QStringLiteral("config.txt"),
                      "Step=1\r\nNeedLogin=0\r\nloginname=a\r\nuserloginDate=2014-12-31\r\n"
                      "VoucherCDS=v.cds\r\nactVoucherCharger=1\r\n");
    Installation::put(packet.question + QStringLiteral("v.cds"), randomBytes());
    Installation::put(answer.question + QStringLiteral("answer0.txt"), randomBytes());
    QFile::remove(script.question + QStringLiteral("VoucherCDS.js"));

    // Any file Dobrelo writes can hold 4 bytes; more fails as on a full disk.
    fullDisk.start(QStringLiteral("operationdata/q1/"), [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    for (Installation *run : {&config, &answer, &script, &packet, &healthy})
        run->start(QStringLiteral("operationdata/q1/"));
    std::future<qint64> replies[] = {fullDisk.sendFinish(), config.sendFinish(), answer.sendFinish(),
                                     script.sendFinish(), packet.sendFinish(), healthy.sendFinish()};
    Installation *runs[] = {&fullDisk, &config, &answer, &script, &packet, &healthy};
    for (int i = 0; i < 6; ++i) {
        Installation &run = *runs[i];
        const bool isHealthy = &run == &healthy;
        EXPECT_EQ(replies[i].get(), isHealthy ? 1 : 0) << run.base.toStdString();
        EXPECT_TRUE(run.process.waitForFinished(40000)) << run.base.toStdString();
        EXPECT_EQ(run.process.exitCode(), 0) << run.base.toStdString();
        EXPECT_EQ(run.answerFiles().size(), isHealthy ? 2 : 0) << run.answerFiles().join(QLatin1Char('|')).toStdString();
        if (!isHealthy) {
            EXPECT_EQ(QDir(run.question).entryList({QStringLiteral("q1*")}, QDir::Files | QDir::Hidden), QStringList());
        }
    }
}

// The question folder on a small file system of its own, filled to the last
// block: the answers cannot be written, and a real Dobrelo answers 0 and
// leaves no empty answer file behind. Needs the right to mount; skipped without it.
TEST(DobreloFailures, FullFileSystemUnderTheQuestionFolder)
{
    Installation full(QStringLiteral("tmpfs"));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                     QStringLiteral("size=256k"), QStringLiteral("tmpfs"), full.question})
        != 0)
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    struct Unmount
    {
        QString path;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), path}); }
    } unmount{full.question};
    Installation::writeQuestion(full.question);
    {
        QFile filler(full.question + QStringLiteral("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    full.start(QStringLiteral("operationdata/q1/"));
    std::future<qint64> reply = full.sendFinish();
    EXPECT_EQ(reply.get(), 0);
    EXPECT_TRUE(full.process.waitForFinished(40000));
    EXPECT_EQ(full.answerFiles(), QStringList());
    EXPECT_EQ(QDir(full.question).entryList({QStringLiteral("q1*")}, QDir::Files | QDir::Hidden), QStringList());
}

// The help picture of a question whose answer is no voucher: the real main
// window, one step per action the question switches on, then the closing steps.
TEST(GuideHelp, OneFramePerSwitchedOnActionBetweenTheOpeningAndClosingSteps)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("guide")) + QLatin1Char('/');
    Installation::put(folder + QStringLiteral("config.txt"),
                      "Step=1\r\nactDepartment=1\r\nactNewDebit=1\r\nactArea=1 \r\nactWageTableInput=2\r\n");
    QProcess helpgif;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    helpgif.setProcessEnvironment(environment);
    helpgif.start(QStringLiteral(HELPGIF_EXE), {QStringLiteral("--guide"), folder + QStringLiteral("config.txt"),
                                                folder + QStringLiteral("help.gif")});
    ASSERT_TRUE(helpgif.waitForFinished(60000));
    EXPECT_EQ(helpgif.exitCode(), 0);
    QImageReader reader(folder + QStringLiteral("help.gif"));
    EXPECT_EQ(reader.imageCount(), 6); // opening, 部门, 应收借项, 工资录入, the work, 完成
    EXPECT_GE(reader.read().width(), 1000);
}

} // namespace
