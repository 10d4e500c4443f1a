#pragma once
#include <QString>
#include <QStringList>

// What an update description (the XML text with the root downList) says.
struct TdownList
{
    QString version;  // version/@name: the version the update brings
    QString tips;     // version/@tips: "1" offers the update, else it runs silently
    QString errorURL; // version/@errorURL: handed on to the outside updater
    QString desc;     // the descList texts, each after a line break
    QString wsresult; // result: "1" when there is an update to apply
    QStringList fileSrcList, fileList, MD5List, sqlList;
};

// The longest description and the deepest nesting the reader takes; beyond
// them a reply is malformed.
constexpr qsizetype maxDescriptionChars = 4 * 1024 * 1024;
constexpr int maxDescriptionDepth = 64;

// Reads XMLstr into description; true when fileList, sqlList, version and
// result are all present (descList may be missing). Text that is not XML, or
// whose root is not downList, or that is longer or nested deeper than the
// limits above, gives false.
bool verifyXML(const QString &XMLstr, TdownList &description);
