#pragma once
#include <QString>
#include <QStringList>

namespace process {

// Starts a program without waiting for it, with the arguments exactly as given
// and in the given working folder (empty: the caller's current folder).
// False when it could not be started.
bool start(const QString &program, const QStringList &arguments = {}, const QString &workingFolder = {});

// Opens a document or web address with the desktop's default program.
bool openDocument(const QString &target);

} // namespace process
