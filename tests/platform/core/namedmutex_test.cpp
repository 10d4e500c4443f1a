/*
 * Checks NamedMutex::exists against holders in this process and in a peer process started through
 * startPeer with a "mutex" argument. The peer holds the named mutex until it is killed. Each test
 * uses a fresh UUID-based name, so no other holder can share it.
 */
#include "namedmutex.h"
#include "peer.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {
QString uniqueMutexName()
{
    return QStringLiteral("kjcy-inupdatastate-") + QUuid::createUuid().toString(QUuid::Id128);
}
} // namespace

TEST(NamedMutex, ExistsWhileHeldInThisProcess)
{
    const QString name = uniqueMutexName();
    EXPECT_FALSE(NamedMutex::exists(name));
    {
        NamedMutex mutex(name);
        ASSERT_TRUE(mutex.isValid());
        EXPECT_TRUE(NamedMutex::exists(name));
        // A name differing by one character is a separate mutex.
        EXPECT_FALSE(NamedMutex::exists(name + QStringLiteral("x")));
    }
    EXPECT_FALSE(NamedMutex::exists(name));
}

TEST(NamedMutex, HeldByAnotherProcessUntilThatProcessEnds)
{
    const QString name = uniqueMutexName();
    auto peer = startPeer({QStringLiteral("mutex"), name});
    ASSERT_TRUE(peer);
    EXPECT_TRUE(NamedMutex::exists(name));
    {
        // A second holder while the first lives is allowed; nobody waits.
        NamedMutex second(name);
        EXPECT_TRUE(second.isValid());
    }
    // The peer is killed rather than allowed to exit, showing the mutex disappears even when its
    // holder ends without cleanup.
    peer->kill();
    peer->waitForFinished();
    EXPECT_FALSE(NamedMutex::exists(name));
}
