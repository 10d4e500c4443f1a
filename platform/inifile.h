#pragma once
#include <QString>
#include <QStringList>

// An ini file with the semantics the programs rely on: sections and keys are
// matched without regard to case, values are trimmed of surrounding blanks and
// of one pair of enclosing quotes, a missing key gives the caller's default, and
// a write creates the file and the section as needed, replacing the key in place
// and keeping every other line. The file is read on every call, so several
// objects (and processes) on one file see each other's writes.
// Files are written as UTF-8; a file that is not valid UTF-8 is read as GBK.
class IniFile
{
public:
    explicit IniFile(QString fileName);

    const QString &fileName() const { return fileName_; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Returns false when the file cannot be written.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);

private:
    QStringList readLines() const;
    QString fileName_;
};
