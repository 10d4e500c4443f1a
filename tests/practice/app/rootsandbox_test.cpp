// Tesvora started as root with the web engine's sandbox on: the engine would
// refuse every page process and the program would end without a word. It says
// what to do instead, on standard error and in a box, and ends with status 1.
#include "rootsandbox.h"

#include "dialogs.h"
#include "testenv.h"
#include "wmscreen.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Keeps the engine's variables of this process as they were.
class EngineVariables
{
public:
    // Records the sandbox variable's value and, separately, whether it was set at all, since an
    // empty value is a different case from an absent one.
    EngineVariables()
        : sandbox_(qgetenv("QTWEBENGINE_DISABLE_SANDBOX")), sandboxSet_(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")),
          flags_(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"))
    {
    }
    ~EngineVariables()
    {
        // Unset again rather than set empty: the refusal treats an empty value as set, as the
        // "root, variable empty" row shows.
        if (sandboxSet_)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox_);
        else
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags_);
    }

private:
    QByteArray sandbox_;
    bool sandboxSet_;
    QByteArray flags_;
};

TEST(RootSandbox, OnlyTheSuperuserWithTheSandboxOnIsRefused)
{
    // Puts both engine variables back when the test ends, as the loop below rewrites them for each
    // row.
    const EngineVariables kept;
    const struct {
        const char *name;
        uid_t user;
        const char *disable; // nullptr: not set
        const char *flags;
        const char *argument;
        bool refused;
    } cases[] = {
        {"root, sandbox on", 0, nullptr, "--disable-ipc-flooding-protection", nullptr, true},
        {"root, variable 1", 0, "1", "", nullptr, false},
        {"root, variable empty", 0, "", "", nullptr, false},
        {"root, engine flag", 0, nullptr, "--log-level=3 --no-sandbox", nullptr, false},
        {"root, argument", 0, nullptr, "", "--no-sandbox", false},
        {"root, a flag that only looks alike", 0, nullptr, "--no-sandboxing", nullptr, true},
        {"ordinary user", 1000, nullptr, "", nullptr, false},
    };
    // The user id is passed in, so the root rows run without the test being root.
    for (const auto &c : cases) {
        if (c.disable)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", c.disable);
        else
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", c.flags);
        // The list starts with the program name, as a command line does, so --no-sandbox sits
        // where a real argument would.
        QStringList arguments{QStringLiteral("Tesvora")};
        if (c.argument)
            arguments << QString::fromLatin1(c.argument);
        EXPECT_EQ(rootsandbox::refused(c.user, arguments), c.refused) << c.name;
    }
}

// The real program, as root on this screen with the window manager.
TEST(RootSandbox, TheProgramSaysSoAndEndsWithStatusOne)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser meets the refusal";
    QProcess tesvora;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables are removed so the child starts with the sandbox on, even if the test's own
    // environment disables it.
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    // The X11 plugin, so the box appears on the screen the window manager runs.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    tesvora.setProcessEnvironment(environment);
    tesvora.start(QStringLiteral(TESVORA_DIST_DIR "/Tesvora"), {});
    ASSERT_TRUE(tesvora.waitForStarted());
    wmscreen::WindowId box = 0;
    // Polls up to 60 seconds for a window with this title owned by the child, stopping early if
    // the child has ended, so a silent exit fails at once and shows its standard error.
    EXPECT_TRUE(testenv::waitFor([&] {
        box = wmscreen::findWindow(QStringLiteral("泰思沃"), tesvora.processId());
        return box != 0 || tesvora.state() == QProcess::NotRunning;
    }, 60000));
    ASSERT_NE(box, 0u) << "no box; the program said: " << tesvora.readAllStandardError().toStdString();
    // An empty result means the box is on top and focused; otherwise it holds why not.
    EXPECT_EQ(wmscreen::waitOnTopAndFocused(box, 15000), QString());
    EXPECT_TRUE(wmscreen::keys({QStringLiteral("Return")}));
    const bool ended = tesvora.waitForFinished(30000);
    // Killed so a hung child does not outlive the test.
    if (!ended)
        tesvora.kill();
    ASSERT_TRUE(ended) << "the box did not end the program";
    EXPECT_EQ(tesvora.exitStatus(), QProcess::NormalExit);
    // A normal exit with status 1, not a crash, is how the refusal ends.
    EXPECT_EQ(tesvora.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(tesvora.readAllStandardError());
    EXPECT_TRUE(said.contains(rootsandbox::message())) << said.toStdString();
}

} // namespace
