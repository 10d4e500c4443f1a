// Calls into a page end, one way or another: a page that never answers, a page
// process that dies and a document that is replaced all end them as failures.
#include "browserfixture.h"

#include "inifile.h"
#include "paths.h"
#include "testenv.h"

#include <qtestsupport_core.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <memory>
#include <sys/types.h>

// A browser made in a program folder whose config.ini sets the call time limit.
class WebBrowserLimitTest : public BrowserFixture
{
protected:
    void SetUp() override
    {
        const QString folder = testenv::makeTempFolder(QStringLiteral("weblimit"));
        IniFile(folder + QStringLiteral("/config.ini"))
            .writeInteger(QStringLiteral("WebPage"), QStringLiteral("scriptTimeoutMs"), limitMs());
        winpath::testing::setProgramFolder(folder);
        BrowserFixture::SetUp();
        winpath::testing::setProgramFolder(QString());
    }

    virtual int limitMs() const { return 600; }

    // Runs the script and returns how long the call took.
    qint64 timedCall(const QString &script, bool *ok)
    {
        QElapsedTimer clock;
        clock.start();
        *ok = browser->execScript(script);
        return clock.elapsed();
    }

    void killPageProcess() const
    {
        const qint64 pid = browser->page()->renderProcessPid();
        ASSERT_GT(pid, 0);
        ::kill(pid_t(pid), SIGKILL);
    }
};

TEST_F(WebBrowserLimitTest, APageThatNeverAnswersFailsTheCallAtTheLimit)
{
    ASSERT_TRUE(load(probePage));
    EXPECT_TRUE(browser->execScript(QStringLiteral("reportTwo();")));
    commands.clear();

    // The timer the window owns keeps running while the page spins.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);

    bool ok = true;
    const qint64 ms = timedCall(QStringLiteral("spinForever();"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(browser->lastScriptError().contains(QStringLiteral("did not answer within 600 ms")))
        << browser->lastScriptError().toStdString();
    EXPECT_GE(ms, 550);
    EXPECT_LT(ms, 3000);
    EXPECT_GE(ticks, 5);

    // Later calls to the spinning page fail within the limit too, reading a
    // variable included, and nothing was reported.
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(browser->pageVariable(QStringLiteral("greeting")).isValid());
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(commands.isEmpty());
}

// The calls below are ended by an event, which on a busy machine can come late:
// a limit far beyond it shows that the event ended them, not the time.
class WebBrowserReleaseTest : public WebBrowserLimitTest
{
protected:
    int limitMs() const override { return 20000; }
};

TEST_F(WebBrowserReleaseTest, AKilledPageProcessEndsTheCallAtOnceAndTheDocumentCanBeLoadedAgain)
{
    ASSERT_TRUE(load(probePage));
    QSignalSpy ended(browser.get(), &WebBrowser::pageProcessEnded);
    QTimer::singleShot(150, [this] { killPageProcess(); });

    EXPECT_FALSE(browser->execScript(QStringLiteral("spinForever();")));
    EXPECT_EQ(browser->lastScriptError(), QStringLiteral("the page process ended"));
    EXPECT_EQ(ended.count(), 1);

    // Until a document is loaded again there is no page to ask.
    EXPECT_FALSE(browser->execScript(QStringLiteral("var x = 1;")));
    EXPECT_EQ(browser->lastScriptError(), QStringLiteral("the page process has ended"));

    ASSERT_TRUE(load(probePage));
    EXPECT_TRUE(browser->execScript(QStringLiteral("reportTwo();")));
    EXPECT_EQ(commands.size(), 2);
    EXPECT_EQ(browser->pageVariable(QStringLiteral("greeting")).toString(), QStringLiteral("你好"));
}

TEST_F(WebBrowserReleaseTest, ADocumentThatStartsLoadingEndsTheWaitingCalls)
{
    ASSERT_TRUE(load(probePage));
    QTimer::singleShot(100, [this] { browser->navigate(probePage); });

    EXPECT_FALSE(browser->execScript(QStringLiteral("spinForever();")));
    EXPECT_EQ(browser->lastScriptError(), QStringLiteral("another document started loading"));
}

TEST_F(WebBrowserLimitTest, AMissingOrUselessSettingGivesTheDefaultLimit)
{
    for (const QString &value : {QString(), QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("soon")}) {
        const QString folder = testenv::makeTempFolder(QStringLiteral("weblimit-default"));
        if (!value.isEmpty())
            IniFile(folder + QStringLiteral("/config.ini"))
                .writeString(QStringLiteral("WebPage"), QStringLiteral("scriptTimeoutMs"), value);
        winpath::testing::setProgramFolder(folder);
        WebBrowser other;
        winpath::testing::setProgramFolder(QString());
        ASSERT_TRUE([&] {
            QSignalSpy complete(&other, &WebBrowser::documentComplete);
            other.navigate(probePage);
            return complete.wait(20000);
        }());
        // 600 ms would have ended this call; the default of 5 s does not.
        EXPECT_TRUE(other.execScript(QStringLiteral("var until = Date.now() + 900; while (Date.now() < until) {}")))
            << value.toStdString() << ": " << other.lastScriptError().toStdString();
    }
}

// The call that hung a practice run under load: made from the delivery of a
// posted event while Chromium's own wake-up was posted behind that event.
TEST_F(WebBrowserLimitTest, ACallMadeWhileAPostedEventIsDeliveredIsAnswered)
{
    ASSERT_TRUE(load(probePage));
    for (int round = 0; round < 5; ++round) {
        // Chromium has nothing left to do: its answer to a call is in.
        const auto idle = std::make_shared<bool>(false);
        browser->page()->runJavaScript(QStringLiteral("1"), [idle](const QVariant &) { *idle = true; });
        ASSERT_TRUE(QTest::qWaitFor([idle] { return *idle; }, 20000)) << "round " << round;
        QCoreApplication::processEvents();
        bool answered = false;
        QString greeting;
        QMetaObject::invokeMethod(
            browser.get(),
            [&] {
                greeting = browser->pageVariable(QStringLiteral("greeting")).toString();
                answered = true;
            },
            Qt::QueuedConnection);
        // Make Chromium post its wake-up behind that event: the answer to this
        // call comes back while the main thread is busy here.
        browser->page()->runJavaScript(QStringLiteral("1"));
        QThread::msleep(200); // busy, not waiting: the answer arrives meanwhile
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 3000)) << "round " << round;
        EXPECT_EQ(greeting, QStringLiteral("你好")) << "round " << round;
    }
}
