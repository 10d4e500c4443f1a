#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace process {

// The program of this name in the folders the PATH names, as the shell finds
// it, but only in folders named in full: a relative entry (".", "bin", an
// empty one) would mean whatever folder the program was started from.
// Empty when there is none.
QString findProgram(const QString &name);

// Starts a program without waiting for it, with the arguments exactly as given
// and in the given working folder (empty: the caller's current folder).
// False when it could not be started; processId, when given, receives its id.
// The program gets the caller's environment with the variables of
// `environment` added (or replaced).
bool start(const QString &program, const QStringList &arguments = {}, const QString &workingFolder = {},
           qint64 *processId = nullptr, const QHash<QString, QString> &environment = {});

// Opens a document or web address with the desktop's opener (xdg-open). False
// when there is none or it cannot start; `failed` runs later, from the event
// loop, when the opener ends reporting that it could not open the target.
bool openDocument(const QString &target, std::function<void()> failed = {});

} // namespace process
