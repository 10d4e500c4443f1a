#pragma once
#include <QString>

namespace platform {
// A per-user folder for the suite's sockets and lock files, created on first
// use: "tesvora" in the session's runtime folder when that and the folder in it
// are the user's own and private, otherwise in a private folder that stands in
// for it. Every program of the user finds the same one.
QString runtimeFolder();
// Without a session runtime folder (XDG_RUNTIME_DIR), names the one that stands
// in for it there, so that the toolkit, which asks for it while the application
// object is made, neither complains nor makes one of its own, and the programs
// this process starts find the same folder. Call before the application object.
void provideSessionRuntimeFolder();
// A file-name-safe digest of an arbitrary name (window class and caption, mutex names).
QString nameDigest(const QString &name);
} // namespace platform
