#pragma once
// A stand-in for the accounting program's main window in a thread of its own,
// so that it can answer while the bar waits: on the message it writes the
// given answer files (nullptr: none) and replies as told. The bar addresses
// the window it started, so a test points the bar's process at this one.
#include "gbk.h"
#include "operationhandover.h"
#include "winmsg.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QThread>

class DobreloStandIn
{
public:
    DobreloStandIn(const QString &folder, const char *expected, const char *learner, qint64 reply)
    {
        thread.start();
        host = new QObject;
        host->moveToThread(&thread);
        QMetaObject::invokeMethod(host, [=, this] {
            new winmsg::Window(operationhandover::dobreloClass, operationhandover::dobreloCaption,
                               [=](unsigned, qint64, qint64) {
                                   write(folder + QStringLiteral("q1a.txt"), expected);
                                   write(folder + QStringLiteral("q1Da.txt"), learner);
                                   return reply;
                               },
                               host);
        }, Qt::BlockingQueuedConnection);
    }

    ~DobreloStandIn()
    {
        QMetaObject::invokeMethod(host, [this] { delete host; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    DobreloStandIn(const DobreloStandIn &) = delete;
    DobreloStandIn &operator=(const DobreloStandIn &) = delete;

private:
    static void write(const QString &name, const char *text)
    {
        if (!text)
            return;
        QFile file(name);
        if (file.open(QIODevice::WriteOnly))
            file.write(gbk::encode(QString::fromUtf8(text)));
    }

    QThread thread;
    QObject *host = nullptr;
};
