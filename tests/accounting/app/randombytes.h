#pragma once
#include <QByteArray>
#include <QRandomGenerator>

// Bytes of a damaged file: the same every run, so that a failure repeats.
inline QByteArray randomBytes(qsizetype size = 4096, quint32 seed = 35)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}
