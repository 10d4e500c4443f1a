#pragma once
#include <QString>

// A temporary program folder for the practice program's windows: the small
// bank with the shipped config.ini, Tesvora.ini and the generated pictures.
namespace programfolder {

QString make(const QString &name);

} // namespace programfolder
