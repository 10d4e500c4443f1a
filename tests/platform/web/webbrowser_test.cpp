#include "browserfixture.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>

class WebBrowserTest : public BrowserFixture
{
protected:
    // Has the page report one more command from a timer and waits until it is
    // delivered: whatever the earlier calls still had to cause has been
    // delivered before it. The marker is not kept in commands.
    bool afterAMarkerCommand()
    {
        const QString marker = QStringLiteral("*QCID=marker#cmd=biji#arg=");
        const qsizetype before = commands.size();
        if (!browser->execScript(QStringLiteral("setTimeout(function () { location.href = \"cmd%1\"; }, 0);").arg(marker)))
            return false;
        const bool delivered = QTest::qWaitFor([&] { return commands.size() > before; }, 20000);
        if (!delivered || !commands.last().endsWith(marker))
            return false;
        commands.removeLast();
        return true;
    }
};

TEST_F(WebBrowserTest, ExecScriptReturnsAfterEveryCommandOfTheScriptWasHandled)
{
    ASSERT_TRUE(load(probePage));
    const QVariant loadedAt = browser->pageVariable(QStringLiteral("loadedAt"));

    EXPECT_TRUE(browser->execScript(QStringLiteral("reportTwo();")));

    // Both reports have been handled, in order, when the call returns.
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commandTails(), (QStringList{QStringLiteral("*QCID=first#cmd=NowAnswer#arg=1"),
                                           QStringLiteral("*QCID=second#cmd=shoucang#arg=0")}));
    EXPECT_TRUE(commands[0].startsWith(QStringLiteral("file:///")));
    // Both navigations were cancelled: the same document is still there.
    EXPECT_EQ(browser->url(), QUrl::fromLocalFile(probePage));
    EXPECT_EQ(browser->pageVariable(QStringLiteral("loadedAt")), loadedAt);
    ASSERT_TRUE(afterAMarkerCommand());
    EXPECT_EQ(commands.size(), 2);
    EXPECT_EQ(documentCompletes, 1);
}

TEST_F(WebBrowserTest, AHandlerCanCallIntoThePageWhileACommandIsDelivered)
{
    ASSERT_TRUE(load(probePage));
    QStringList seen;
    QObject::connect(browser.get(), &WebBrowser::commandNavigation, [&](const QString &) {
        seen << browser->pageVariable(QStringLiteral("greeting")).toString();
        browser->execScript(QStringLiteral("greeting = greeting + '!';"));
    });

    EXPECT_TRUE(browser->execScript(QStringLiteral("reportTwo();")));

    EXPECT_EQ(seen, (QStringList{QStringLiteral("你好"), QStringLiteral("你好!")}));
    EXPECT_EQ(browser->pageVariable(QStringLiteral("greeting")).toString(), QStringLiteral("你好!!"));
}

TEST_F(WebBrowserTest, AHandlerMayDestroyTheControl)
{
    ASSERT_TRUE(load(probePage));
    WebBrowser *control = browser.get();
    QObject::connect(control, &WebBrowser::commandNavigation, [this] { browser.reset(); });

    EXPECT_FALSE(control->execScript(QStringLiteral("reportTwo();")));

    EXPECT_EQ(browser, nullptr);
    EXPECT_EQ(commands.size(), 1);
    // A new control loads a page end to end: what the destroyed one still had
    // coming has been delivered meanwhile.
    browser = std::make_unique<WebBrowser>();
    browser->show();
    EXPECT_TRUE(load(probePage));
}

TEST_F(WebBrowserTest, ManyQuickCommandsAllArriveInOrder)
{
    ASSERT_TRUE(load(probePage));
    EXPECT_TRUE(browser->execScript(QStringLiteral("reportMany(250);")));
    ASSERT_EQ(commands.size(), 250);
    EXPECT_TRUE(commands[0].endsWith(QStringLiteral("*QCID=q0#cmd=NowAnswer#arg=1")));
    EXPECT_TRUE(commands[249].endsWith(QStringLiteral("*QCID=q249#cmd=NowAnswer#arg=1")));
}

TEST_F(WebBrowserTest, CommandsTheLearnerCausesArriveThroughTheEventLoop)
{
    ASSERT_TRUE(load(probePage));
    QSignalSpy delivered(browser.get(), &WebBrowser::commandNavigation);
    EXPECT_TRUE(browser->execScript(QStringLiteral("reportLater();")));
    ASSERT_TRUE(delivered.count() == 1 || delivered.wait(5000));
    EXPECT_EQ(commandTails(), QStringList{QStringLiteral("*QCID=later#cmd=biji#arg=")});
}

// A command's handler that asks for a page gets it loaded, even while the
// command's own address is still being cancelled: the race is lost now and
// then, so it is run many times.
TEST_F(WebBrowserTest, APageAskedForByACommandsHandlerIsLoaded)
{
    ASSERT_TRUE(load(probePage));
    QObject::connect(browser.get(), &WebBrowser::commandNavigation, [this] { browser->navigate(probePage); });
    for (int round = 0; round < 40; ++round) {
        QSignalSpy complete(browser.get(), &WebBrowser::documentComplete);
        ASSERT_TRUE(browser->execScript(QStringLiteral("reportLater();")));
        ASSERT_TRUE(complete.wait(20000)) << "round " << round << ": the page asked for was not loaded";
        EXPECT_FALSE(browser->isBusy()) << "round " << round;
    }
}

TEST_F(WebBrowserTest, DocumentCompleteComesOnceForTheTopLevelDocument)
{
    // The probe page holds a frame, which loads a document of its own.
    ASSERT_TRUE(load(probePage));
    EXPECT_FALSE(browser->isBusy());
    ASSERT_TRUE(afterAMarkerCommand());
    EXPECT_EQ(documentCompletes, 1);

    // A cancelled command address is no new document.
    browser->execScript(QStringLiteral("reportTwo();"));
    ASSERT_TRUE(afterAMarkerCommand());
    EXPECT_EQ(documentCompletes, 1);

    // Loading the page again is a new document.
    ASSERT_TRUE(load(probePage));
    ASSERT_TRUE(afterAMarkerCommand());
    EXPECT_EQ(documentCompletes, 2);
}

TEST_F(WebBrowserTest, IsBusyWhileTheRequestedPageLoads)
{
    QSignalSpy complete(browser.get(), &WebBrowser::documentComplete);
    browser->navigate(probePage);
    EXPECT_TRUE(browser->isBusy());
    ASSERT_TRUE(complete.wait(20000));
    EXPECT_FALSE(browser->isBusy());
}

TEST_F(WebBrowserTest, LinksInThePageDoNotLeaveIt)
{
    ASSERT_TRUE(load(probePage));
    const QVariant loadedAt = browser->pageVariable(QStringLiteral("loadedAt"));
    EXPECT_TRUE(browser->execScript(QStringLiteral("document.getElementById('away').click();")));
    ASSERT_TRUE(afterAMarkerCommand());
    EXPECT_EQ(browser->url(), QUrl::fromLocalFile(probePage));
    EXPECT_EQ(browser->pageVariable(QStringLiteral("loadedAt")), loadedAt);
    EXPECT_EQ(documentCompletes, 1);
    EXPECT_TRUE(commands.isEmpty());
}

TEST_F(WebBrowserTest, ReadsPageVariables)
{
    ASSERT_TRUE(load(probePage));
    EXPECT_EQ(browser->pageVariable(QStringLiteral("greeting")).toString(), QStringLiteral("你好"));
    EXPECT_EQ(browser->pageVariable(QStringLiteral("numbers")).toList().size(), 3);
    EXPECT_FALSE(browser->pageVariable(QStringLiteral("noSuchVariable")).isValid());
    // A name is only ever a name: it cannot smuggle in a statement.
    EXPECT_FALSE(browser->pageVariable(QStringLiteral("x']; window.injected = 1; //")).isValid());
    EXPECT_FALSE(browser->pageVariable(QStringLiteral("injected")).isValid());
}

TEST_F(WebBrowserTest, ReportsScriptsThatFail)
{
    ASSERT_TRUE(load(probePage));
    EXPECT_TRUE(browser->execScript(QStringLiteral("var answer = 42;")));
    EXPECT_TRUE(browser->lastScriptError().isEmpty());

    EXPECT_FALSE(browser->execScript(QStringLiteral("reportThenThrow();")));
    EXPECT_TRUE(browser->lastScriptError().contains(QStringLiteral("broken on purpose")));
    // What the script reported before it threw has still been handled.
    EXPECT_EQ(commandTails(), QStringList{QStringLiteral("*QCID=before#cmd=NowAnswer#arg=1")});

    EXPECT_FALSE(browser->execScript(QStringLiteral("Load(,);")));
    EXPECT_FALSE(browser->lastScriptError().isEmpty());
    EXPECT_FALSE(browser->execScript(QStringLiteral("noSuchFunction(1);")));
    EXPECT_EQ(browser->pageVariable(QStringLiteral("answer")).toInt(), 42);
}

TEST_F(WebBrowserTest, RelativePagesAreFoundInTheProgramFolder)
{
    browser->navigate(QStringLiteral("css\\test.htm"));
    EXPECT_EQ(browser->page()->requestedUrl(),
              QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/css/test.htm")));
}

// A dialog shown modally that loads its page when shown: its view must have
// its drawing surface before the dialog's window is first shown (a surface
// made later has the window made anew, which is no longer modal). Starting it
// on the empty document says nothing to the dialog.
TEST(WebBrowserSurface, APreparedViewHasItsSurfaceBeforeItIsShownAndReportsNothing)
{
    WebBrowser view;
    ASSERT_EQ(view.focusProxy(), nullptr) << "a new view has no drawing surface yet";
    QSignalSpy completes(&view, &WebBrowser::documentComplete);
    QSignalSpy emptyLoaded(view.page(), &QWebEnginePage::loadFinished);
    view.prepareSurface();
    EXPECT_TRUE(testenv::waitFor([&] { return view.focusProxy() != nullptr; }, 20000));
    EXPECT_FALSE(view.isVisible());
    ASSERT_TRUE(emptyLoaded.count() == 1 || emptyLoaded.wait(20000));
    EXPECT_EQ(completes.count(), 0);
    EXPECT_FALSE(view.isBusy());

    view.navigate(probePage);
    ASSERT_TRUE(completes.wait(20000));
    EXPECT_EQ(completes.first().first().toUrl(), QUrl::fromLocalFile(probePage));
}

// The dialog may be shown, and ask for its page, while the empty document is
// still loading, which on a busy machine takes a while.
TEST(WebBrowserSurface, APageAskedForWhileTheEmptyDocumentLoadsIsReported)
{
    WebBrowser view;
    QSignalSpy completes(&view, &WebBrowser::documentComplete);
    QSignalSpy emptyStarted(view.page(), &QWebEnginePage::loadStarted);
    view.prepareSurface();
    ASSERT_TRUE(emptyStarted.wait(20000));

    view.navigate(probePage);
    EXPECT_TRUE(view.isBusy());
    ASSERT_TRUE(completes.wait(20000));
    EXPECT_FALSE(view.isBusy());
    EXPECT_EQ(completes.first().first().toUrl(), QUrl::fromLocalFile(probePage));
    EXPECT_EQ(view.pageVariable(QStringLiteral("greeting")).toString(), QStringLiteral("你好"));
    EXPECT_EQ(completes.count(), 1);
}

TEST(WebBrowserProcess, PrepareProcessTurnsOffIpcFloodingProtectionOnce)
{
    const QByteArray saved = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    WebBrowser::prepareProcess();
    WebBrowser::prepareProcess();
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--disable-gpu --disable-ipc-flooding-protection"));
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", saved);
}
