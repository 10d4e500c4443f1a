#pragma once
#include <QString>

namespace platform {
// A per-user folder for the suite's sockets and lock files, created on first use.
QString runtimeFolder();
// A file-name-safe digest of an arbitrary name (window class and caption, mutex names).
QString nameDigest(const QString &name);
} // namespace platform
