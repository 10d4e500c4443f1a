// The update dialog on a copy of the built program folder, against the local
// https server and the stand-in updater: files downloaded byte-exact into
// update/, the hand-over over the channel in order and the program's end; and
// every refused file, which leaves nothing behind and starts no updater.
#include "updatemsg.h"

#include "ctl.h"
#include "dbctrl.h"
#include "shareform.h"
#include "startupvalues.h"

#include "dialogs.h"
#include "inifile.h"
#include "paths.h"
#include "termination.h"
#include "testenv.h"
#include "testserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testserver::Response;
using testserver::TestServer;

namespace {

// Gives 300003 bytes, enough for many reads and a progress figure in MB. The distinct tail makes a
// truncated copy differ from the original.
const QByteArray programBytes = QByteArray(300000, 'T') + "end";
const QByteArray scriptBytes = "function updated() { return 2; }\n";
// The failure text that every refused or failed update must show exactly once.
const QString failedText = QStringLiteral("软件更新失败，请保持网络通畅，重新更新");

// Uppercase hex MD5. The first test passes one digest in uppercase and one in lowercase, so the
// dialog must compare digests ignoring case.
QString md5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

// Generated once per process and kept in a static, so every test in the program shares one
// certificate set.
testserver::Certificates certificates()
{
    static const testserver::Certificates made =
        testserver::makeCertificates(testenv::makeTempFolder(QStringLiteral("updatemsg-tls")));
    return made;
}

// A file that cannot be opened reads as empty, so a missing file never equals the expected bytes.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists every file below folder, hidden ones included, as sorted relative paths. A missing folder
// gives an empty list, which the refusal checks count as "nothing left behind".
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

struct UpdateFile
{
    QString path; // on the server
    QString name; // target in update/
    // Expected MD5 in hex. An empty digest counts as none given and is refused.
    QString digest;
};

class UpdatemsgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto tls = certificates();
        ASSERT_FALSE(tls.caFile.isEmpty());
        folder_ = testenv::makeTempFolder(QStringLiteral("updatemsg"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESVORA_DIST_DIR "/config.ini"), folder_ + QStringLiteral("/config.ini")));
        for (const char *tree : {"Data", "Image"})
            ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/") + QLatin1String(tree),
                                          folder_ + QLatin1Char('/') + QLatin1String(tree)));
        // The updater program the dialog launches. Deleting it gives the missing-updater case.
        ASSERT_TRUE(QFile::copy(QStringLiteral(MORVANE_STANDIN), folder_ + QStringLiteral("/Morvane")));
        // Serves HTTPS with these certificates. plain_ stays plain HTTP and is only reached
        // through the downgrade redirect.
        server_ = std::make_unique<TestServer>(&tls);
        serveFiles();
        IniFile ini(folder_ + QStringLiteral("/config.ini"));
        ini.writeString(QStringLiteral("WebService"), QStringLiteral("Endpoint"), server_->url().toString());
        ini.writeString(QStringLiteral("WebService"), QStringLiteral("CaFile"), tls.caFile);
        // Example: the trickle route sends a piece every 150 ms, far inside this 3000 ms limit,
        // yet it must still be refused.
        ini.writeString(QStringLiteral("WebService"), QStringLiteral("TimeoutMs"), QStringLiteral("3000"));
        winpath::testing::setProgramFolder(folder_);
        // Mutexes, windows and channels of this process only: test programs run side by side.
        qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("updatemsg-run")).toLocal8Bit());
        dialogs::testing::enable();
        dialogs::testing::clear();
        termination::setQuitOnRequest(false);
        termination::reset();
        // Read by the launched updater: subject code, log file and behaviour. "normal" is the
        // default, and the never-answers test switches the mode per case.
        qputenv("TESVORA_STANDIN_KM", "kjcy");
        qputenv("TESVORA_STANDIN_LOG", (folder_ + QStringLiteral("/standin.log")).toLocal8Bit());
        qputenv("TESVORA_STANDIN_MODE", "normal");
        db_ = std::make_unique<TDbCtrlForm>();
        share_ = std::make_unique<TshareForm>();
        readStartupValues();
        controller_ = std::make_unique<Tctl>();
        form_ = std::make_unique<TUpdatemsg>();
    }

    void TearDown() override
    {
        form_.reset();
        controller_.reset();
        share_.reset();
        db_.reset();
        winpath::testing::setProgramFolder(QString());
    }

    void serveFiles()
    {
        // The version check always reports 1.1, so the dialog always offers an update.
        server_->route(QStringLiteral("/Service.asmx"), [](const testserver::Request &) {
            return Response::soapResult(QStringLiteral("NewGetVersionNO"), QStringLiteral("NewGetVersionNOResult"),
                                        QStringLiteral("1.1"));
        });
        server_->route(QStringLiteral("/files/Tesvora"), [](const testserver::Request &) { return Response::text(programBytes); });
        server_->route(QStringLiteral("/files/b.js"), [](const testserver::Request &) { return Response::text(scriptBytes); });
        // An HTTPS redirect to another HTTPS path on the same server, which the first test shows
        // is followed.
        server_->route(QStringLiteral("/moved/Tesvora"), [this](const testserver::Request &) {
            return Response::redirect(server_->url(QStringLiteral("/files/Tesvora")).toString());
        });
        server_->route(QStringLiteral("/nolength"), [](const testserver::Request &) {
            Response response = Response::text(scriptBytes);
            // The body goes out without a Content-Length, and such a file is refused.
            response.sendLength = false;
            return response;
        });
        // Announces a short file and sends a longer one.
        server_->route(QStringLiteral("/grows"), [](const testserver::Request &request) {
            // HEAD announces the short size but GET sends script plus program. The refused case
            // lists the digest of the longer body, so the refusal comes from the length exceeding
            // the announcement, not from the digest.
            return Response::text(request.method == "HEAD" ? scriptBytes : scriptBytes + programBytes);
        });
        // Sends a byte now and then, never pausing long enough for the idle time-out.
        server_->route(QStringLiteral("/trickle"), [](const testserver::Request &) {
            Response slow = Response::text(scriptBytes);
            slow.trickleMs = 150;
            return slow;
        });
        // Its download fails until the test lets it answer.
        server_->route(QStringLiteral("/flaky/Tesvora"), [this](const testserver::Request &request) {
            // HEAD always succeeds, so only the download fails, with status 503 and the body
            // "<b>Busy</b>". Which answer is given depends on flakyAnswers_, set by the test
            // between attempts.
            return flakyAnswers_ || request.method == "HEAD" ? Response::text(programBytes) : Response::text("busy", 503, "<b>Busy</b>");
        });
        plain_.route(QStringLiteral("/files/b.js"), [](const testserver::Request &) { return Response::text(scriptBytes); });
        // Redirects from HTTPS to the plain server, and following it must be refused.
        server_->route(QStringLiteral("/downgrade"), [this](const testserver::Request &) {
            return Response::redirect(plain_.url(QStringLiteral("/files/b.js")).toString());
        });
    }

    // Fills the controller's updateInfo, which the dialog downloads from. It is reset first so no
    // earlier loop case leaks in. The version, error URL, description and SQL lines are handed to
    // the updater, as the log in the first test shows.
    void describe(const QList<UpdateFile> &files)
    {
        TdownList &update = controller_->updateInfo;
        update = TdownList{};
        for (const UpdateFile &file : files) {
            update.fileSrcList.append(server_->url(file.path).toString());
            update.fileList.append(file.name);
            update.MD5List.append(file.digest);
        }
        update.sqlList = {QStringLiteral("update Exam_User set Name='x'"), QStringLiteral("delete from Exam_Record")};
        update.version = QStringLiteral("1.1");
        update.errorURL = QStringLiteral("https://tesvora.example/error");
        // Its CR and LF reach the updater's log as the two-character sequences \r and \n.
        update.desc = QStringLiteral("\r\n新题\r\n第二行");
        update.tips = QStringLiteral("1");
        update.wsresult = QStringLiteral("1");
    }

    // Shows the dialog, waits for its check and starts the update.
    void startUpdate()
    {
        form_->show();
        // The finish button appears once the version check is done. Clicking it starts the
        // downloads, and they end with the updater's launch.
        ASSERT_TRUE(QTest::qWaitFor([this] { return form_->FinishBtn->isVisible(); }, 10000));
        EXPECT_EQ(form_->TiInfoLabel->text(), QStringLiteral("检测到有可用的更新，请点击“立即升级”更新泰思沃"));
        QTest::mouseClick(form_->FinishBtn, Qt::LeftButton);
    }

    QStringList logLines()
    {
        return QString::fromUtf8(readFile(folder_ + QStringLiteral("/standin.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Returns the permission bits, including setuid, setgid and sticky, or 0 when stat fails.
    static mode_t modeOf(const QString &file)
    {
        struct stat info;
        return stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    // Atomic because the server's handler reads it while the test writes it.
    std::atomic<bool> flakyAnswers_{false};
    QString folder_;
    TestServer plain_;
    std::unique_ptr<TestServer> server_;
    std::unique_ptr<TDbCtrlForm> db_;
    std::unique_ptr<TshareForm> share_;
    std::unique_ptr<Tctl> controller_;
    std::unique_ptr<TUpdatemsg> form_;
};

TEST_F(UpdatemsgTest, FilesLandByteExactAndTheUpdaterGetsTheCommandsInOrder)
{
    // A leftover of an earlier attempt is cleared away.
    QDir().mkpath(folder_ + QStringLiteral("/update/old"));
    QFile leftover(folder_ + QStringLiteral("/update/old/stale.txt"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    // The program being replaced may be run; the updater's copy must stay so.
    QFile program(folder_ + QStringLiteral("/Tesvora"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    ASSERT_EQ(chmod(QFile::encodeName(program.fileName()).constData(), 0755), 0);
    // The first file comes through a redirect; the second lands in nested folders that must be
    // created and carries a lowercase digest.
    describe({{QStringLiteral("/moved/Tesvora"), QStringLiteral("Tesvora"), md5(programBytes)},
              {QStringLiteral("/files/b.js"), QStringLiteral("css/deep/b.js"), md5(scriptBytes).toLower()}});
    startUpdate();
    // The dialog requests termination only after handing over to the updater. On a timeout the
    // message prints the update files, the log and the progress label.
    ASSERT_TRUE(QTest::qWaitFor([] { return termination::requested(); }, 15000))
        << filesUnder(folder_ + QStringLiteral("/update")).join(QLatin1Char(',')).toStdString() << " / "
        << logLines().join(QLatin1Char(';')).toStdString() << " / " << form_->infoLabel->text().toStdString();
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());

    EXPECT_EQ(filesUnder(folder_ + QStringLiteral("/update")), (QStringList{QStringLiteral("Tesvora"), QStringLiteral("css/deep/b.js")}));
    EXPECT_EQ(readFile(folder_ + QStringLiteral("/update/Tesvora")), programBytes);
    EXPECT_EQ(readFile(folder_ + QStringLiteral("/update/css/deep/b.js")), scriptBytes);
    EXPECT_EQ(modeOf(folder_ + QStringLiteral("/update/Tesvora")), mode_t(0755));
    // umask can only be read by setting it, so it is set and restored at once.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(modeOf(folder_ + QStringLiteral("/update/css/deep/b.js")), mode_t(0666 & ~mask)); // a new file
    const qint64 total = programBytes.size() + scriptBytes.size();
    // Example: 300003 + 33 = 300036 bytes, divided by 1048576, gives 0.286, so both figures read
    // "0.29".
    EXPECT_EQ(form_->infoLabel->text(),
              QStringLiteral("已下载:%1MB,  总共:%1MB,  约100%").arg(QString::number(double(total) / 1024 / 1024, 'f', 2)));

    // The updater writes this line last, spelled as it stands.
    ASSERT_TRUE(QTest::qWaitFor([this] { return logLines().contains(QStringLiteral("finshed|finshed")); }, 5000));
    // Expected order: launch, post, version, error URL, description, each SQL line in list order,
    // then the finish line.
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("started infbymain"), QStringLiteral("posted"),
                                       QStringLiteral("version|1.1"),
                                       QStringLiteral("errorURL|https://tesvora.example/error"),
                                       QStringLiteral("desc|\\r\\n新题\\r\\n第二行"),
                                       QStringLiteral("SQL|update Exam_User set Name='x'"),
                                       QStringLiteral("SQL|delete from Exam_Record"), QStringLiteral("finshed|finshed")}));
}

TEST_F(UpdatemsgTest, ARefusedFileStopsTheUpdateAndLeavesNothing)
{
    const UpdateFile good{QStringLiteral("/files/Tesvora"), QStringLiteral("Tesvora"), md5(programBytes)};
    const struct
    {
        const char *what;
        UpdateFile file;
    } cases[] = {
        {"wrong digest", {QStringLiteral("/files/Tesvora"), QStringLiteral("bin/Tesvora"), md5(scriptBytes)}},
        {"wrong digest of a script", {QStringLiteral("/files/b.js"), QStringLiteral("css/b.js"), md5(programBytes)}},
        {"no digest", {QStringLiteral("/files/b.js"), QStringLiteral("css/b.js"), QString()}},
        {"name leaving the folder", {QStringLiteral("/files/Tesvora"), QStringLiteral("../Tesvora"), md5(programBytes)}},
        {"absolute name", {QStringLiteral("/files/Tesvora"), QStringLiteral("/tmp/x"), md5(programBytes)}},
        {"backslash name", {QStringLiteral("/files/Tesvora"), QStringLiteral("a\\..\\..\\x"), md5(programBytes)}},
        {"missing file", {QStringLiteral("/files/none"), QStringLiteral("none"), md5(programBytes)}},
        {"no length", {QStringLiteral("/nolength"), QStringLiteral("n.js"), md5(scriptBytes)}},
        {"redirect to http", {QStringLiteral("/downgrade"), QStringLiteral("b.js"), md5(scriptBytes)}},
        {"longer than announced", {QStringLiteral("/grows"), QStringLiteral("g.js"), md5(scriptBytes + programBytes)}},
        {"trickling", {QStringLiteral("/trickle"), QStringLiteral("t.js"), md5(scriptBytes)}},
    };
    for (const auto &c : cases) {
        // A fresh dialog for each case, so no state from the previous failure carries over.
        form_ = std::make_unique<TUpdatemsg>();
        dialogs::testing::clear();
        // Removing the log lets its absence later prove that this case started no updater.
        QFile::remove(folder_ + QStringLiteral("/standin.log"));
        // The good file comes before the refused one. It must also be gone afterwards, so a
        // refusal removes what was already downloaded.
        describe({good, c.file});
        dialogs::testing::queueAnswer(dialogs::IDOK); // the failure
        startUpdate();
        EXPECT_EQ(dialogs::testing::messages(), QStringList{failedText}) << c.what;
        EXPECT_EQ(dialogs::testing::shown().value(0).caption, QStringLiteral("错误提示")) << c.what;
        EXPECT_TRUE(filesUnder(folder_ + QStringLiteral("/update")).isEmpty()) << c.what;
        // The copied folder holds no Tesvora, so its appearance would mean the "../Tesvora" case
        // wrote outside update/.
        EXPECT_FALSE(QFile::exists(folder_ + QStringLiteral("/Tesvora"))) << c.what;
        // The absolute-name case must not have written the program's bytes to /tmp/x.
        EXPECT_NE(readFile(QStringLiteral("/tmp/x")), programBytes) << c.what;
        // No updater started: the wait for its hand-over begins only with one.
        EXPECT_FALSE(form_->tmrMsg->isActive()) << c.what;
        EXPECT_FALSE(QFile::exists(folder_ + QStringLiteral("/standin.log"))) << c.what;
        EXPECT_FALSE(termination::requested()) << c.what;
        EXPECT_TRUE(form_->isVisible()) << c.what; // on the progress page
    }
}

// After a failed download the learner closes the dialog and opens it again:
// it offers the update once more and the second attempt goes through.
TEST_F(UpdatemsgTest, AfterAFailedDownloadReopeningOffersARetryThatWorks)
{
    // Only this one file is listed, and its download fails with 503 until flakyAnswers_ is set.
    describe({{QStringLiteral("/flaky/Tesvora"), QStringLiteral("Tesvora"), md5(programBytes)}});
    dialogs::testing::queueAnswer(dialogs::IDOK); // the failure
    startUpdate();
    ASSERT_EQ(dialogs::testing::messages(), QStringList{failedText});
    ASSERT_TRUE(form_->isVisible());
    // The server's words are shown as they are, never as markup.
    EXPECT_EQ(form_->infoLabel->text(), QStringLiteral("Failed : 503 <b>Busy</b>"));
    EXPECT_EQ(form_->infoLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(form_->TiInfoLabel->textFormat(), Qt::PlainText);
    // Closing after the failure hides the dialog. startUpdate shows it again and waits for the
    // finish button, so reopening must offer the update once more.
    QTest::mouseClick(form_->closeBtn, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form_->isVisible(); }, 5000));

    flakyAnswers_ = true;
    dialogs::testing::clear();
    startUpdate();
    ASSERT_TRUE(QTest::qWaitFor([] { return termination::requested(); }, 15000)) << form_->infoLabel->text().toStdString();
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
    EXPECT_EQ(readFile(folder_ + QStringLiteral("/update/Tesvora")), programBytes);
}

TEST_F(UpdatemsgTest, AnUpdaterThatNeverAnswersGivesTheFailureAfterTheWait)
{
    // Each mode makes the launched updater misbehave differently during the hand-over. Every mode
    // must end with the same failure once the wait runs out.
    for (const char *mode : {"silent", "early", "drop"}) {
        form_ = std::make_unique<TUpdatemsg>();
        // A 1500 ms wait keeps each case short, well inside the 12000 ms poll.
        form_->tmrMsg->setInterval(1500);
        dialogs::testing::clear();
        qputenv("TESVORA_STANDIN_MODE", mode);
        // No files at all, so the dialog goes straight to launching the updater.
        describe({});
        dialogs::testing::queueAnswer(dialogs::IDOK); // the failure
        startUpdate();
        ASSERT_TRUE(QTest::qWaitFor([] { return !dialogs::testing::shown().isEmpty(); }, 12000)) << mode;
        EXPECT_EQ(dialogs::testing::messages(), QStringList{failedText}) << mode;
        EXPECT_FALSE(form_->isVisible()) << mode;
        EXPECT_FALSE(termination::requested()) << mode;
        // The updater did start, so the failure comes from the missing hand-over, not from a
        // failed launch.
        EXPECT_TRUE(logLines().value(0).startsWith(QStringLiteral("started"))) << mode;
    }
}

TEST_F(UpdatemsgTest, AMissingUpdaterIsReported)
{
    // Without the updater the launch fails. The dialog shows its own message and caption, then
    // hides.
    QFile::remove(folder_ + QStringLiteral("/Morvane"));
    describe({});
    dialogs::testing::queueAnswer(dialogs::IDOK); // 打开应用程序失败
    startUpdate();
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("打开应用程序失败")});
    EXPECT_EQ(dialogs::testing::shown().value(0).caption, QStringLiteral("提示"));
    EXPECT_FALSE(form_->isVisible());
}

} // namespace
