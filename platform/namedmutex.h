#pragma once
#include <QString>

// A named mutex shared between processes, as the programs use it: they only ask
// whether one exists and create one; it is gone when the object is destroyed or
// its process ends. Nobody waits on it.
class NamedMutex
{
public:
    // True when a live NamedMutex of this name exists, in this or another process.
    static bool exists(const QString &name);

    // Creates the mutex; isValid() is false when the lock file cannot be made.
    explicit NamedMutex(const QString &name);
    ~NamedMutex();
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    bool isValid() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
