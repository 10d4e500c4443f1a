#pragma once
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>

// File, ini, date, backup, digest and small text helpers shared by the whole
// practice program. Class methods only; every relative path is taken from the
// program folder.
class QWidget;

class TKevro
{
public:
    TKevro() = delete;

    static QString getResource();
    static QString getFileSource(const QString &source);

    static QString readINIValue(const QString &iniFile, const QString &section, const QString &name,
                                const QString &defaultValue);
    // False when the file could not be written.
    static bool wirteINIValue(const QString &iniFile, const QString &section, const QString &name,
                              const QString &value);

    // The stored exam date at midnight, or the current time when none is stored.
    static QDateTime getExamDate();
    // Stores the exam date; when it cannot be written the learner is told over parent.
    static bool setExamDate(const QDate &date, QWidget *parent);
    // Days until the exam as exactly three digits, "000" to "999".
    static QString countExamDays(const QDateTime &now = QDateTime::currentDateTime());

    static void dataBackUp();
    // The file a backup chosen under this name is written to: the name with
    // ".Tesvora" added when it does not already end so.
    static QString backupFileName(const QString &chosen);
    static void dataReductant();

    static QString get32ByteMD5String(const QString &str);
    static QString getMD5Pass(const QString &key, const QString &ModelEn, const QString &VersionNo);

    // 0 when the screen is below 1024 x 720; 1, 2 or 3 for the larger classes.
    static int pdRightResolution();
    static int pdRightResolution(int width, int height);

    static void openExe(const QString &ename);
    // What openExe tells the learner when ename cannot be opened.
    static QString openExeFailure(const QString &ename);
    static QStringList splitString(const QString &source, const QString &ch);
    static void playSoundEffect(const QString &source, bool isEffect);

    static QString ReplaceYinhao(const QString &source);
    static QString UnReplaceYinhao(const QString &source);

    static QRect GetSystemTaskBarHeight();
    static bool IsFileInUse(const QString &fName);

    // The database file relative to the program folder, as config.ini names it.
    static QString databaseSource();
};
