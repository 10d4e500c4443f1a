// The controller's update check and silent update on a copy of the built
// program folder, against the local test server: the automatic check in its
// thread, the manual check, and the silent update's single transaction.
#include "ctl.h"
#include "mainlinks.h"
#include "dbctrl.h"
#include "shareform.h"
#include "startupvalues.h"

#include "dialogs.h"
#include "gbk.h"
#include "inifile.h"
#include "kevro.h"
#include "namedmutex.h"
#include "paths.h"
#include "termination.h"
#include "testenv.h"
#include "testserver.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>
#include <gtest/gtest.h>

using testserver::Response;
using testserver::TestServer;

namespace {

// This text is combined with a hash of the module and stored version to form the key expected in
// the UpdateData request.
const QString keyText = QStringLiteral("Tesvora-Upd-2016!");

testserver::Certificates certificates()
{
    // As a function-local static, the certificates are made once per process and shared by every
    // test.
    static const testserver::Certificates made =
        testserver::makeCertificates(testenv::makeTempFolder(QStringLiteral("ctlupdate-tls")));
    return made;
}

// The operation and its parameters of a recorded SOAP request.
QMap<QString, QString> soapCall(const testserver::Request &request)
{
    QMap<QString, QString> call;
    QXmlStreamReader reader(request.body);
    // Depth counts the open elements: envelope 1, body 2, operation 3, parameters 4. For example,
    // <Envelope><Body><UpdateData><key>k</key></UpdateData></Body></Envelope> gives operation
    // UpdateData and key k.
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && ++depth == 3)
            call[QStringLiteral("operation")] = reader.name().toString();
        else if (reader.isStartElement() && depth == 4) {
            call[reader.name().toString()] = reader.readElementText();
            // readElementText consumes the parameter's end element, so the depth is lowered here
            // rather than in the end-element branch.
            --depth;
        } else if (reader.isEndElement())
            --depth;
    }
    return call;
}

// Builds an update description XML: each statement is HTML-escaped inside an s element, followed
// by the version and tips attributes, one description line and result 1. For example, {"a<b"}
// becomes <s>a&lt;b</s>.
QString description(const QStringList &statements, const QString &tips = QStringLiteral("0"),
                    const QString &version = QStringLiteral("1.1"))
{
    QString sql;
    for (const QString &statement : statements)
        sql += QStringLiteral("<s>") + statement.toHtmlEscaped() + QStringLiteral("</s>");
    return QStringLiteral("<downList><fileList/><sqlList>%1</sqlList><version name=\"%2\" tips=\"%3\" errorURL=\"\"/>"
                          "<descList><d>新题</d></descList><result>1</result></downList>")
        .arg(sql, version, tips);
}

class CtlUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(certificates().caFile.isEmpty());
        // Each test starts with a fresh folder holding only the two ini files and the Data tree.
        folder_ = testenv::makeTempFolder(QStringLiteral("ctlupdate"));
        for (const char *file : {"config.ini", "Tesvora.ini"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TESVORA_DIST_DIR "/") + QLatin1String(file),
                                    folder_ + QLatin1Char('/') + QLatin1String(file)));
        ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/Data"), folder_ + QStringLiteral("/Data")));
        winpath::testing::setProgramFolder(folder_);
        // Mutexes, windows and channels of this process only: test programs run side by side.
        qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("ctlupdate-run")).toLocal8Bit());
        dialogs::testing::enable();
        dialogs::testing::clear();
        termination::setQuitOnRequest(false);
        // Clears any termination request left by an earlier test.
        termination::reset();
    }

    void TearDown() override
    {
        // Objects are released in the reverse order of start(): controller, service client,
        // database.
        controller_.reset();
        share_.reset();
        db_.reset();
        winpath::testing::setProgramFolder(QString());
    }

    // Serves the version and the description; https with the test authority
    // unless told otherwise.
    void serve(bool https, const QString &remoteVersion, const QString &reply)
    {
        const auto tls = certificates();
        // Passing null makes the server plain http.
        server_ = std::make_unique<TestServer>(https ? &tls : nullptr);
        // NewGetVersionNO gets the remote version, and any other operation gets the description as
        // UpdateData's result.
        server_->route(QStringLiteral("/Service.asmx"), [remoteVersion, reply](const testserver::Request &request) {
            if (soapCall(request).value(QStringLiteral("operation")) == QLatin1String("NewGetVersionNO"))
                return Response::soapResult(QStringLiteral("NewGetVersionNO"), QStringLiteral("NewGetVersionNOResult"),
                                            remoteVersion);
            return Response::soapResult(QStringLiteral("UpdateData"), QStringLiteral("UpdateDataResult"), reply);
        });
        // The endpoint is written into the copied config before start(), so the objects created
        // there read it.
        setEndpoint(server_->url(), https);
    }

    void setEndpoint(const QUrl &url, bool trustTestAuthority)
    {
        IniFile ini(folder_ + QStringLiteral("/config.ini"));
        ini.writeString(QStringLiteral("WebService"), QStringLiteral("Endpoint"), url.toString());
        ini.writeString(QStringLiteral("WebService"), QStringLiteral("CaFile"),
                        trustTestAuthority ? certificates().caFile : QString());
        // The 1500 ms timeout matters for the unanswering-service test, whose server delays 20 s.
        ini.writeString(QStringLiteral("WebService"), QStringLiteral("TimeoutMs"), QStringLiteral("1500"));
    }

    // The start-up order: database, service client, subject values, controller.
    void start()
    {
        db_ = std::make_unique<TDbCtrlForm>();
        share_ = std::make_unique<TshareForm>();
        readStartupValues();
        controller_ = std::make_unique<Tctl>();
        // The update offer then opens the test's own dialog, so a queued modal handler can see
        // which dialog was shown.
        mainlinks::setUpdateDialog(&updateDialog_);
    }

    void runAutomaticCheck()
    {
        controller_->autoCheckUpdate();
        // Waits up to 10 s for the check's thread to report that it is out of the update state.
        ASSERT_TRUE(QTest::qWaitFor([this] { return controller_->NotInupdatestate; }, 10000));
    }

    QString value(const QString &sql)
    {
        TUniQuery query(&db_->UniCtn);
        query.setSQL(sql);
        query.execute();
        query.first();
        // Returns the first column of the first row, or an empty string when there are no rows.
        return query.eof() ? QString() : query.fieldAsString(query.fieldNames().value(0));
    }

    QString storedVersion()
    {
        // The version column holds base64 of GBK bytes, and it is decoded for the comparison.
        return gbk::decode(QByteArray::fromBase64(value(QStringLiteral("select version from Exam_User")).toLatin1()));
    }

    // Each run of the mark statement inserts one CID 9999 row, so this counts how many times the
    // update's statements were applied.
    int marks() { return value(QStringLiteral("select count(*) from Exam_Record where CID=9999")).toInt(); }

    // Idle moments, each running what it queued: a call queued after the
    // moment's post runs after the job it posted.
    void idle()
    {
        // Five rounds give a posted job several chances to run, so running it more than once would
        // show in marks().
        for (int i = 0; i < 5; ++i) {
            controller_->postSilentUpdate(false);
            bool reached = false;
            QMetaObject::invokeMethod(controller_.get(), [&reached] { reached = true; }, Qt::QueuedConnection);
            ASSERT_TRUE(QTest::qWaitFor([&reached] { return reached; }, 5000));
        }
    }

    QList<QMap<QString, QString>> calls()
    {
        QList<QMap<QString, QString>> result;
        for (const auto &request : server_->requests())
            result.append(soapCall(request));
        return result;
    }

    const QString mark = QStringLiteral("insert into Exam_Record(CID, AnsTime, RightRate) values(9999, '2026-01-01', 50)");
    QString folder_;
    std::unique_ptr<TestServer> server_;
    std::unique_ptr<TDbCtrlForm> db_;
    std::unique_ptr<TshareForm> share_;
    std::unique_ptr<Tctl> controller_;
    QDialog updateDialog_;
};

TEST_F(CtlUpdateTest, SilentUpdateAppliesItsStatementsOnceWithTheNewVersion)
{
    // Remote 1.1 is newer than the stored 1.0, so a description is requested.
    serve(true, QStringLiteral("1.1"), description({mark}));
    start();
    ASSERT_EQ(storedVersion(), QStringLiteral("1.0"));
    runAutomaticCheck();
    EXPECT_TRUE(controller_->SilentUpataed);
    // The named mutex stays held while an applied update is pending.
    EXPECT_TRUE(NamedMutex::exists(softKm + QStringLiteral("-inupdatastate")));

    const auto made = calls();
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0], (QMap<QString, QString>{{QStringLiteral("operation"), QStringLiteral("NewGetVersionNO")},
                                               {QStringLiteral("mod"), QStringLiteral("kjcy&1")}}));
    // The key is the MD5 of the key text plus the MD5 of the module "kjcy&1" joined with the
    // stored version "1.0".
    const QString key = TKevro::get32ByteMD5String(keyText + TKevro::get32ByteMD5String(QStringLiteral("kjcy&11.0")));
    EXPECT_EQ(made[1], (QMap<QString, QString>{{QStringLiteral("operation"), QStringLiteral("UpdateData")},
                                               {QStringLiteral("modelEn"), QStringLiteral("kjcy&1")},
                                               {QStringLiteral("versionNo"), QStringLiteral("1")},
                                               {QStringLiteral("key"), key}}));

    // A show and several idle moments post the job; it runs once.
    controller_->postSilentUpdate(true);
    idle();
    controller_->postSilentUpdate(true);
    idle();
    EXPECT_EQ(marks(), 1);
    EXPECT_EQ(storedVersion(), QStringLiteral("1.1"));
    // Applying the update clears the pending flag, so later posts do nothing.
    EXPECT_FALSE(controller_->SilentUpataed);
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());

    // The manual check reuses the description and finds the bank current.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    // The queued IDOK answers the up-to-date message box.
    controller_->updateNow();
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("已经是最新版本。")});
    EXPECT_EQ(dialogs::testing::shown().value(0).caption, QStringLiteral("提示"));
    // The request count is still 2, so the manual check used the stored description without asking
    // the service again.
    EXPECT_EQ(server_->requests().size(), 2);
    EXPECT_EQ(marks(), 1);
}

TEST_F(CtlUpdateTest, StatementsOverPlainHttpOrAnUntrustedCertificateChangeNothing)
{
    // Covers two cases in one test. TearDown clears the program folder, so it is set again for the
    // next round, which reuses the same folder.
    for (const bool https : {false, true}) {
        serve(https, QStringLiteral("1.1"), description({mark}));
        // An empty CaFile leaves the test authority untrusted.
        if (https) // the client does not trust the test authority
            setEndpoint(server_->url(), false);
        start();
        runAutomaticCheck();
        EXPECT_FALSE(controller_->SilentUpataed) << https;
        EXPECT_FALSE(controller_->updateValid) << https;
        controller_->postSilentUpdate(true);
        idle();
        EXPECT_EQ(marks(), 0) << https;
        EXPECT_EQ(storedVersion(), QStringLiteral("1.0")) << https;
        TearDown();
        winpath::testing::setProgramFolder(folder_);
    }
}

// Without statements a description still names files to fetch and hand to
// the updater, and a version to store; over plain http none of it counts.
TEST_F(CtlUpdateTest, ADescriptionOverPlainHttpOffersAndStoresNothing)
{
    // A files-only description with a dummy 32-character MD5 and a file URL on another port, so
    // nothing on the test server serves the file.
    const QString filesOnly = QStringLiteral(
        "<downList><fileList><f name=\"Tesvora\" MD5Code=\"%1\">%2</f></fileList><sqlList/>"
        "<version name=\"9.9\" tips=\"%3\" errorURL=\"\"/><result>1</result></downList>");
    for (const char *tips : {"1", "0"}) {
        serve(false, QStringLiteral("1.1"),
              filesOnly.arg(QString(32, QLatin1Char('A')), QStringLiteral("http://127.0.0.1:9/Tesvora"), QLatin1String(tips)));
        start();
        runAutomaticCheck();
        // The queued answer is for the failure message.
        dialogs::testing::queueAnswer(dialogs::IDOK); // the button finds no usable description
        controller_->updateNow();
        controller_->postSilentUpdate(true);
        idle();
        EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("获取升级信息失败，请稍后重试。")}) << tips;
        // No offer dialog may open.
        for (const auto &shown : dialogs::testing::shown())
            EXPECT_NE(shown.kind, QStringLiteral("modal")) << tips << " " << shown.text.toStdString();
        EXPECT_FALSE(controller_->updateValid) << tips;
        EXPECT_FALSE(controller_->SilentUpataed) << tips;
        EXPECT_TRUE(controller_->updateInfo.fileSrcList.isEmpty()) << tips;
        EXPECT_NE(controller_->updateInfo.version, QStringLiteral("9.9")) << tips;
        EXPECT_EQ(storedVersion(), QStringLiteral("1.0")) << tips;
        // Only the service path was requested, so no file download went to this server.
        for (const auto &request : server_->requests())
            EXPECT_EQ(request.path, QStringLiteral("/Service.asmx")) << tips;
        // Dialogs are cleared each round because the messages are compared exactly.
        dialogs::testing::clear();
        TearDown();
        winpath::testing::setProgramFolder(folder_);
    }
}

TEST_F(CtlUpdateTest, AFailingStatementKeepsNothingAndRetriesOnlyAtTheNextShow)
{
    // The second statement fails because LaterTable does not exist yet, so the whole transaction
    // rolls back and the mark is not kept.
    serve(true, QStringLiteral("1.1"), description({mark, QStringLiteral("update LaterTable set x=1")}));
    start();
    runAutomaticCheck();
    controller_->postSilentUpdate(true);
    idle();
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(storedVersion(), QStringLiteral("1.0"));
    // The update stays pending after the failure.
    EXPECT_TRUE(controller_->SilentUpataed);

    // With the statement now able to run, idle moments still do not retry...
    TUniQuery create(&db_->UniCtn);
    // Creating the table makes the failing statement runnable.
    create.setSQL(QStringLiteral("create table LaterTable(x integer)"));
    create.execute();
    idle();
    EXPECT_EQ(marks(), 0);
    // ...the next show does, once.
    controller_->postSilentUpdate(true);
    idle();
    controller_->postSilentUpdate(true);
    idle();
    // After the show the transaction succeeds once, storing the mark and the new version.
    EXPECT_EQ(marks(), 1);
    EXPECT_EQ(storedVersion(), QStringLiteral("1.1"));
}

TEST_F(CtlUpdateTest, AnUpdateToOfferOpensTheDialog)
{
    // Tips "1" with no statements makes the check offer the update in a dialog.
    serve(true, QStringLiteral("1.1"), description({}, QStringLiteral("1")));
    start();
    QDialog *shownDialog = nullptr;
    dialogs::testing::queueModal([&](QDialog *dialog) {
        shownDialog = dialog;
        return 1;
    });
    runAutomaticCheck();
    EXPECT_EQ(shownDialog, &updateDialog_);
    EXPECT_FALSE(controller_->SilentUpataed);
    // The description is built as CR LF followed by each description item.
    EXPECT_EQ(controller_->updateInfo.desc, QStringLiteral("\r\n新题"));
}

TEST_F(CtlUpdateTest, NothingNewerMeansNoDescriptionNoMutexAndAnUpToDateButton)
{
    // An equal version, a comma-written number and a non-number all count as nothing newer, so
    // only the version request is made.
    for (const QString &remote : {QStringLiteral("1.0"), QStringLiteral("1,5"), QStringLiteral("new")}) {
        serve(true, remote, description({mark}));
        start();
        runAutomaticCheck();
        EXPECT_EQ(server_->requests().size(), 1) << remote.toStdString();
        EXPECT_FALSE(NamedMutex::exists(softKm + QStringLiteral("-inupdatastate")));
        dialogs::testing::clear();
        dialogs::testing::queueAnswer(dialogs::IDOK);
        controller_->updateNow();
        EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("已经是最新版本。")});
        // The manual check asks the service for the version again, bringing the total to two
        // requests.
        EXPECT_EQ(server_->requests().size(), 2);
        TearDown();
        winpath::testing::setProgramFolder(folder_);
    }
}

// A newer version whose description cannot be had: the button says so
// rather than nothing.
TEST_F(CtlUpdateTest, TheButtonTellsWhenTheDescriptionCannotBeHad)
{
    const auto tls = certificates();
    server_ = std::make_unique<TestServer>(&tls);
    server_->route(QStringLiteral("/Service.asmx"), [](const testserver::Request &request) {
        if (soapCall(request).value(QStringLiteral("operation")) == QLatin1String("NewGetVersionNO"))
            return Response::soapResult(QStringLiteral("NewGetVersionNO"), QStringLiteral("NewGetVersionNOResult"),
                                        QStringLiteral("1.1"));
        // Every UpdateData request gets a SOAP fault, so the description cannot be had.
        return Response::soapFault(QStringLiteral("busy"));
    });
    setEndpoint(server_->url(), true);
    start();
    runAutomaticCheck();
    // The automatic check stays silent on this failure.
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    dialogs::testing::queueAnswer(dialogs::IDOK);
    controller_->updateNow();
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("获取升级信息失败，请稍后重试。")});
    EXPECT_FALSE(controller_->SilentUpataed);
}

TEST_F(CtlUpdateTest, SwitchedOffTheCheckAsksNothingButTheButtonWorks)
{
    serve(true, QStringLiteral("1.1"), description({mark}));
    // updateModel 1 switches the automatic check off.
    IniFile(folder_ + QStringLiteral("/config.ini")).writeString(QStringLiteral("NorConfig"), QStringLiteral("updateModel"), QStringLiteral("1"));
    start();
    controller_->autoCheckUpdate();
    EXPECT_TRUE(controller_->NotInupdatestate);
    EXPECT_TRUE(server_->requests().isEmpty());
    dialogs::testing::queueAnswer(dialogs::IDOK);
    controller_->updateNow();
    // The manual check still fetched the description and left the update pending, yet it reports
    // the bank as current.
    EXPECT_TRUE(controller_->SilentUpataed);
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("已经是最新版本。")});
    EXPECT_EQ(server_->requests().size(), 2);
}

TEST_F(CtlUpdateTest, AnotherInstanceUpdatingTurnsBothChecksOff)
{
    serve(true, QStringLiteral("1.1"), description({mark}));
    start();
    // Holding the update mutex imitates another instance that is updating.
    auto other = std::make_unique<NamedMutex>(softKm + QStringLiteral("-inupdatastate"));
    controller_->autoCheckUpdate();
    controller_->updateNow();
    // The check's thread is started (and marked done) in the call itself.
    EXPECT_FALSE(controller_->autoCheckDone) << "a check was started";
    EXPECT_FALSE(controller_->NotInupdatestate);
    EXPECT_TRUE(server_->requests().isEmpty());
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());

    // Once the other instance is done, the check runs and asks the service
    // once: nothing was left running from the calls above.
    other.reset();
    controller_->autoCheckUpdate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller_->NotInupdatestate; }, 10000));
    EXPECT_EQ(calls().value(0).value(QStringLiteral("operation")), QStringLiteral("NewGetVersionNO"));
    // Exactly two calls mean the blocked calls above left no request behind.
    EXPECT_EQ(calls().size(), 2);
}

TEST_F(CtlUpdateTest, AnUnansweringServiceNeitherBlocksTheCheckNorTheEnd)
{
    const auto tls = certificates();
    server_ = std::make_unique<TestServer>(&tls);
    server_->route(QStringLiteral("/Service.asmx"), [](const testserver::Request &) {
        Response slow = Response::soapResult(QStringLiteral("NewGetVersionNO"), QStringLiteral("NewGetVersionNOResult"),
                                             QStringLiteral("2"));
        // The 20 s delay is far past the 1500 ms timeout set in the config.
        slow.delayMs = 20000;
        return slow;
    });
    setEndpoint(server_->url(), true);
    start();
    QElapsedTimer clock;
    clock.start();
    controller_->autoCheckUpdate();
    // The check returns at once because it runs in its own thread.
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_FALSE(controller_->NotInupdatestate);
    // Closing the program while the thread waits ends the wait.
    clock.restart();
    // Destroying the controller ends the waiting thread within a second.
    controller_.reset();
    EXPECT_LT(clock.elapsed(), 1000);
}

} // namespace
