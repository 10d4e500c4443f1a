/*
 * Launches the peer helper as a child process and returns it only once its first output line
 * begins with "ready".
 */
#pragma once
#include <QProcess>
#include <QStringList>
#include <memory>

// Starts the peer test program and waits for its "ready" line.
inline std::unique_ptr<QProcess> startPeer(const QStringList &arguments, QString *readyLine = nullptr)
{
    auto peer = std::make_unique<QProcess>();
    peer->start(QStringLiteral(PLATFORM_PEER), arguments);
    if (!peer->waitForStarted(5000) || !peer->waitForReadyRead(10000))
        return nullptr;
    const QString line = QString::fromUtf8(peer->readLine()).trimmed();
    if (readyLine)
        *readyLine = line;
    // Any other first line, such as one beginning with "failed", gives null; the line is still
    // handed back.
    return line.startsWith(QLatin1String("ready")) ? std::move(peer) : nullptr;
}
