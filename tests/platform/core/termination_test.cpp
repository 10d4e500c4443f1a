#include "peer.h"
#include "termination.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Termination, CodeGoesOnAfterTheRequestAndEveryLoopEndsWhenControlReturns)
{
    // Ending loops is for good, so it is watched in a process of its own.
    auto peer = startPeer({QStringLiteral("terminate")});
    ASSERT_TRUE(peer);
    ASSERT_TRUE(peer->waitForFinished(10000));
    const QStringList lines = QString::fromUtf8(peer->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("after request"));
    // Both loops would last 3 s; the one running at the request and one started later end at once.
    EXPECT_LT(lines[1].toInt(), 1000);
    EXPECT_LT(lines[2].toInt(), 1000);
    EXPECT_EQ(lines[3], QStringLiteral("main loop ended"));
    EXPECT_EQ(peer->exitCode(), 0);
}

TEST(Termination, TestsCanObserveTheRequestWithoutEndingLoops)
{
    termination::setQuitOnRequest(false);
    termination::request();
    EXPECT_TRUE(termination::requested());
    QEventLoop loop;
    bool timerRan = false;
    QTimer::singleShot(50, &loop, [&] { timerRan = true; loop.quit(); });
    loop.exec();
    EXPECT_TRUE(timerRan);
    termination::reset();
    EXPECT_FALSE(termination::requested());
    termination::setQuitOnRequest(true);
}
