/*
 * Helpers for the practice program: config.ini values in the program folder, the exam date and its
 * countdown, backup and restore of the question database, digests, screen-size classes, opening
 * documents, sounds and a file-in-use test. Every copy of the database goes through writeCopy,
 * which leaves either a whole new file or nothing. Backup copies beside the chosen target and
 * renames over it. Restore copies the chosen file beside the database and opens that copy with the
 * bank's key to check it. Only then does it close the shared connection on DbCtrlForm, swap the
 * files and reopen, keeping a hard link to the old file until the new one opens.
 */
#include "kevro.h"

#include "configini.h"
#include "dbctrl.h"
#include "dberror.h"
#include "desktop.h"
#include "dialogs.h"
#include "inifile.h"
#include "instances.h"
#include "mainlinks.h"
#include "paths.h"
#include "process.h"
#include "sound.h"
#include "uniconnection.h"
#include "uniquery.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The one shape for config.ini's examDay, used both to write it and to read it, so a date stored
// by setExamDate always parses back.
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// Shared by the backup and restore dialogs; its first entry shows only files with the backup
// suffix.
const QString backupFilter = QStringLiteral("备份文件 (*.Tesvora);;所有文件 (*)");

// Compared without regard to letter case in backupFileName.
const QString backupSuffix = QStringLiteral(".Tesvora");

// The tables the program reads and writes; a file without any of them is no
// question database of this program.
const char *const requiredTables[] = {
    "Exam_DescOfBigQues", "Exam_ExamWay", "Exam_FixedExamination", "Exam_FixedScore", "Exam_QuesContent",
    "Exam_QuestionChapter", "Exam_QuestionClass", "Exam_Random", "Exam_ReQuestion", "Exam_Record",
    "Exam_ScoreOfQues", "Exam_User", "exam_reinfo",
};

// Does nothing while DbCtrlForm does not exist.
void closeSharedConnection()
{
    if (DbCtrlForm)
        DbCtrlForm->UniCtn.close();
}

// False when there is no shared form or the open throws DbError, which lets restore fall back to
// the old file.
bool openSharedConnection(const QString &fileName)
{
    if (!DbCtrlForm)
        return false;
    try {
        DbCtrlForm->UniCtn.setDatabase(fileName);
        DbCtrlForm->UniCtn.open();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

// Why a copy could not be written.
enum class CopyFailure { None, SourceUnreadable, FolderMissing, FolderReadOnly, DiskFull, Other };

// Turns an errno value into the reason shown to the learner: a missing path part means a missing
// folder, permission or read-only filesystem errors a read-only folder, a full disk or quota a
// full disk, and anything else Other.
CopyFailure failureOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return CopyFailure::FolderMissing;
    case EACCES:
    case EPERM:
    case EROFS: return CopyFailure::FolderReadOnly;
    case ENOSPC:
    case EDQUOT: return CopyFailure::DiskFull;
    default: return CopyFailure::Other;
    }
}

// write() may write fewer bytes than asked, so it loops and advances by what was written. A call
// interrupted by a signal is retried. On any other error it returns false and leaves errno for
// failureOf.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Writes a whole copy of `from` as the new file `to`, made for it alone (an
// existing file or link of that name is removed first, never written
// through). Whatever fails, no part of a copy is left behind.
CopyFailure writeCopy(const QString &from, const QString &to)
{
    // The source is opened first, so an unreadable source is reported before anything is created.
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return CopyFailure::SourceUnreadable;
    const QString folder = QFileInfo(to).absolutePath();
    // A missing folder is caught here, so it is reported as FolderMissing rather than as whatever
    // open() would give.
    if (!QFileInfo(folder).isDir())
        return CopyFailure::FolderMissing;
    // The name is encoded to local 8-bit bytes for the POSIX calls below.
    const QByteArray target = QFile::encodeName(to);
    ::unlink(target.constData());
    // With O_CREAT, O_EXCL fails when the name exists, and O_NOFOLLOW refuses a symbolic link as
    // the last path part. The file opened is therefore always new. If the unlink above failed,
    // this open reports it.
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return failureOf(errno);
    CopyFailure failure = CopyFailure::None;
    QByteArray chunk;
    while (failure == CopyFailure::None && !source.atEnd()) {
        // Reads in 1 MiB chunks (1 << 20 = 1,048,576 bytes), so a large database never has to fit
        // in memory at once.
        chunk = source.read(1 << 20);
        // An empty read counts as a failure only when the device reports an error; an empty read
        // without one writes nothing.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            failure = CopyFailure::SourceUnreadable;
        else if (!writeAll(fd, chunk.constData(), chunk.size()))
            failure = failureOf(errno);
    }
    // fsync puts the data on disk before a caller renames the copy into place; a full disk may
    // show up only here.
    if (failure == CopyFailure::None && ::fsync(fd) != 0)
        failure = failureOf(errno);
    // close()'s error is kept only when nothing failed before, so the first cause is the one
    // reported.
    if (::close(fd) != 0 && failure == CopyFailure::None)
        failure = failureOf(errno);
    if (failure != CopyFailure::None)
        ::unlink(target.constData());
    return failure;
}

// Copies beside the target and renames the copy over it, so the target is
// either the old file or the whole copy.
CopyFailure replaceWithCopy(const QString &from, const QString &to)
{
    // The copy goes in the target's own folder, so the rename stays within one filesystem and
    // replaces in one step. For example, "/home/u/b.x" is copied to "/home/u/b.x.copying".
    const QString temporary = to + QStringLiteral(".copying");
    const CopyFailure failure = writeCopy(from, temporary);
    if (failure != CopyFailure::None)
        return failure;
    // errno is saved before QFile::remove can change it, so the message names the cause of the
    // rename failure.
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(to).constData()) != 0) {
        const int error = errno;
        QFile::remove(temporary);
        return failureOf(error);
    }
    return CopyFailure::None;
}

// dataBackUp shows success itself, so None never reaches here; Other takes the default text.
QString backupFailure(CopyFailure failure)
{
    switch (failure) {
    case CopyFailure::FolderMissing:
        return QStringLiteral("备份失败：所选的文件夹不存在。\n请选择一个已有的文件夹后重试。");
    case CopyFailure::FolderReadOnly:
        return QStringLiteral("备份失败：所选的文件夹不能写入（只读或没有权限）。\n请选择其他文件夹后重试。");
    case CopyFailure::DiskFull:
        return QStringLiteral("备份失败：磁盘空间不足，没有留下备份文件。\n请清理磁盘空间或选择其他磁盘后重试。");
    case CopyFailure::SourceUnreadable:
        return QStringLiteral("备份失败：无法读取数据库文件。\n请关闭其他使用该文件的程序后重试。");
    default:
        return QStringLiteral("备份失败：写入备份文件时出错，没有留下备份文件。\n请重试，或选择其他文件夹。");
    }
}

// Opens the file with the bank's key and reads it whole: every page must
// decrypt and pass the engine's check, and every table the program needs must
// be there.
bool isWholeDatabase(const QString &fileName, const QString &key)
{
    // Any DbError, such as a wrong key or a file that is not a database, gives false. The
    // connection is local, so the shared one is untouched.
    try {
        TUniConnection connection;
        connection.setDatabase(fileName);
        connection.setEncryptionKey(key);
        connection.open();
        TUniQuery query(&connection);
        // integrity_check returns the single row "ok" for a sound file, and rows describing
        // problems otherwise. Any other first value, or more than one row, fails.
        query.setSQL(QStringLiteral("PRAGMA integrity_check"));
        query.execute();
        query.first();
        if (query.eof() || query.recordCount() != 1
            || query.fieldAsString(query.fieldNames().value(0)) != QLatin1String("ok"))
            return false;
        // Table names are matched against requiredTables without regard to case. The file may hold
        // more tables, but it must hold all of these.
        query.setSQL(QStringLiteral("select name from sqlite_master where type = 'table'"));
        query.execute();
        QStringList tables;
        for (query.first(); !query.eof(); query.next())
            tables.append(query.fieldAsString(QStringLiteral("name")));
        for (const char *table : requiredTables)
            if (!tables.contains(QString::fromLatin1(table), Qt::CaseInsensitive))
                return false;
        return true;
    } catch (const DbError &) {
        return false;
    }
}

QDate storedExamDay(const QString &text)
{
    // Blanks around the stored text are ignored; text that does not parse gives an invalid QDate,
    // which both callers treat as today.
    return QDate::fromString(text.trimmed(), dateFormat);
}

} // namespace

QString TKevro::getResource()
{
    return winpath::programFolder();
}

QString TKevro::getFileSource(const QString &source)
{
    return winpath::inProgramFolder(source);
}

// Each call opens the named file in the program folder afresh; nothing is kept between calls.
QString TKevro::readINIValue(const QString &iniFile, const QString &section, const QString &name,
                             const QString &defaultValue)
{
    return IniFile(getFileSource(iniFile)).readString(section, name, defaultValue);
}

bool TKevro::wirteINIValue(const QString &iniFile, const QString &section, const QString &name,
                           const QString &value)
{
    return IniFile(getFileSource(iniFile)).writeString(section, name, value);
}

QDateTime TKevro::getExamDate()
{
    const QDate day = storedExamDay(readINIValue(QStringLiteral("config.ini"), QStringLiteral("ExamDate"),
                                                 QStringLiteral("examDay"), QString()));
    // A missing or unreadable date gives the current time rather than midnight.
    return day.isValid() ? day.startOfDay() : QDateTime::currentDateTime();
}

bool TKevro::setExamDate(const QDate &date, QWidget *parent)
{
    // The value is written in dateFormat, so getExamDate and countExamDays read it back.
    return configini::write(parent, {{QStringLiteral("ExamDate"), QStringLiteral("examDay"), date.toString(dateFormat)}});
}

QString TKevro::countExamDays(const QDateTime &now)
{
    // The default is today's date text, so a missing line counts as zero days.
    const QString text = readINIValue(QStringLiteral("config.ini"), QStringLiteral("ExamDate"),
                                      QStringLiteral("examDay"), now.date().toString(dateFormat));
    // A date that cannot be read counts as today, as getExamDate does, so a
    // broken config line does not stop the main window from showing.
    QDate examDay = storedExamDay(text);
    if (!examDay.isValid())
        examDay = now.date();
    const QDateTime exam = examDay.startOfDay();
    // The distance between now and the exam's midnight, in days and always positive. For example,
    // at 10:00 with the exam three days later, span is 62 h / 24 = 2.58.
    const double span = std::abs(now.msecsTo(exam)) / 86400000.0;
    const QDate today = now.date();
    qint64 days = 0;
    // A later year or a later day this year rounds up, so 2.58 becomes "003". The exam day itself
    // truncates its fraction of a day to 0. A past day, in this year or an earlier one, stays 0.
    if (examDay.year() != today.year())
        days = examDay.year() > today.year() ? qint64(std::ceil(span)) : 0;
    else if (examDay.dayOfYear() > today.dayOfYear())
        days = qint64(std::ceil(span));
    else if (examDay.dayOfYear() == today.dayOfYear())
        days = qint64(span);
    // Capped so the text stays three digits: 1200 days gives "999", and 7 is padded to "007".
    if (days > 999)
        return QStringLiteral("999");
    return QString::number(days).rightJustified(3, QLatin1Char('0'));
}

QString TKevro::databaseSource()
{
    // The default is a backslash path, resolved against the program folder wherever it is used.
    return readINIValue(QStringLiteral("config.ini"), QStringLiteral("dataFile"), QStringLiteral("source"),
                        QStringLiteral("Data\\TesvoraDB.db"));
}

QString TKevro::backupFileName(const QString &chosen)
{
    // "bk" gets the suffix added; a name already ending in the suffix, in any letter case, is kept
    // as it is.
    return chosen.endsWith(backupSuffix, Qt::CaseInsensitive) ? chosen : chosen + backupSuffix;
}

void TKevro::dataBackUp()
{
    const QString source = databaseSource();
    const QString chosen = dialogs::getSaveFileName(QApplication::activeWindow(), QStringLiteral("数据备份"),
                                                    getResource(), backupFilter);
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    // The file dialog asked about the name as typed; the name written is the
    // one asked about here when the suffix made it another.
    const QString target = backupFileName(chosen);
    // Confirmation is asked only when adding the suffix produced another name and that file
    // exists. If the learner declines, nothing is written.
    if (target != chosen && QFileInfo::exists(target)
        && dialogs::messageBox(QApplication::activeWindow(),
                               QFileInfo(target).fileName() + QStringLiteral(" 已存在。\n您想要替换它吗？"),
                               QStringLiteral("数据备份"), dialogs::MB_YESNO | dialogs::MB_ICONWARNING)
               != dialogs::IDYES)
        return;
    // A backup replaced under the same name is therefore either the old one, whole, or the new
    // one, whole.
    const CopyFailure failure = replaceWithCopy(getFileSource(source), target);
    dialogs::showMessage(failure == CopyFailure::None ? QStringLiteral("备份成功") : backupFailure(failure));
}

void TKevro::dataReductant()
{
    const QString source = getFileSource(databaseSource());
    const QString chosen = dialogs::getOpenFileName(QApplication::activeWindow(), QStringLiteral("数据还原"),
                                                    getResource(), backupFilter);
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    // Another program of this folder would go on writing through its own
    // connection into the file replaced under it, and lose what it writes.
    if (instances::othersRunning()) {
        dialogs::showMessage(QStringLiteral("恢复失败：另一个泰思沃正在使用同一份数据，现有数据没有改动。\n"
                                            "请先关闭其他泰思沃窗口，再进行数据还原。"));
        return;
    }
    // The backup is copied beside the database and checked whole there; only
    // a copy that passes is renamed over the database, so the database is
    // always either the old one or the whole new one.
    const QString incoming = source + QStringLiteral(".restoring");
    const CopyFailure failure = writeCopy(chosen, incoming);
    // Every other failure, including a missing or unwritable data folder, gets the third message.
    if (failure != CopyFailure::None) {
        dialogs::showMessage(
            failure == CopyFailure::DiskFull
                ? QStringLiteral("恢复失败：磁盘空间不足，现有数据没有改动。\n请清理磁盘空间后重试。")
            : failure == CopyFailure::SourceUnreadable
                ? QStringLiteral("恢复失败：无法读取所选的文件，现有数据没有改动。\n请确认文件存在并可读取后重试。")
                : QStringLiteral("恢复失败：数据文件夹不能写入，现有数据没有改动。\n请确认程序文件夹可以写入后重试。"));
        return;
    }
    // The check uses the key of the shared connection, so a file that does not open with that key
    // is refused.
    const QString key = DbCtrlForm ? DbCtrlForm->UniCtn.encryptionKey() : QString();
    if (!isWholeDatabase(incoming, key)) {
        // A copy that fails the check is removed, so no restore file is left beside the database.
        QFile::remove(incoming);
        dialogs::showMessage(QStringLiteral("恢复失败：所选文件已损坏或不是本程序的备份文件，现有数据没有改动。\n"
                                            "请选择一个完好的备份文件（*.Tesvora）后重试。"));
        return;
    }
    // The shared connection is closed before the files are swapped, so it is not left open on a
    // file that is renamed away.
    closeSharedConnection();
    // The old database stays reachable under a second name until the new one
    // has opened as the shared connection.
    const QString kept = source + QStringLiteral(".before-restore");
    // link() fails when the name exists, so a leftover from an earlier restore is removed first.
    QFile::remove(kept);
    // A second hard name for the old file. The rename below then replaces only the name `source`,
    // and the old data survives under `kept`. When link fails, there is no way back at the next
    // failure.
    const bool keptOld = ::link(QFile::encodeName(source).constData(), QFile::encodeName(kept).constData()) == 0;
    // When the rename fails, the database is still the old file; it is reopened as it was.
    if (::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(source).constData()) != 0) {
        QFile::remove(incoming);
        QFile::remove(kept);
        openSharedConnection(source);
        dialogs::showMessage(QStringLiteral("恢复失败：无法替换数据库文件，现有数据没有改动。\n请重试。"));
        return;
    }
    // When the new file does not open, the kept old file is renamed back over it and reopened.
    if (!openSharedConnection(source)) {
        closeSharedConnection();
        if (keptOld)
            ::rename(QFile::encodeName(kept).constData(), QFile::encodeName(source).constData());
        openSharedConnection(source);
        dialogs::showMessage(QStringLiteral("恢复失败：还原后的数据无法打开，已恢复原有数据。\n请重试。"));
        return;
    }
    // The kept name is removed only after the new file has opened. afterRestore then lets the main
    // window rebuild its home page.
    QFile::remove(kept);
    dialogs::showMessage(QStringLiteral("成功恢复数据"));
    mainlinks::afterRestore();
}

QString TKevro::get32ByteMD5String(const QString &str)
{
    // The upper-case hex of an MD5 digest is always 32 characters. Characters outside Latin-1
    // become '?' before hashing.
    return QString::fromLatin1(QCryptographicHash::hash(str.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

QString TKevro::getMD5Pass(const QString &key, const QString &ModelEn, const QString &VersionNo)
{
    // Two rounds: the digest of ModelEn followed by VersionNo, then the digest of key followed by
    // that hex text.
    return get32ByteMD5String(key + get32ByteMD5String(ModelEn + VersionNo));
}

int TKevro::pdRightResolution()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, the class is 0.
    if (!screen)
        return 0;
    return pdRightResolution(screen->size().width(), screen->size().height());
}

// Height decides first. For example, 1920x1080 gives 1, 1366x768 gives 2, 1024x768 gives 3,
// 1280x720 gives 2, 1024x720 gives 3, and 800x600 gives 0.
int TKevro::pdRightResolution(int width, int height)
{
    if (height < 720)
        return 0;
    if (height == 720)
        return width < 1024 ? 0 : (width == 1024 ? 3 : 2);
    if (height < 960)
        return width < 1280 ? 3 : 2;
    return 1;
}

QString TKevro::openExeFailure(const QString &ename)
{
    // The three cases are an empty address, text with "://" treated as a web address, and anything
    // else treated as a file.
    if (ename.trimmed().isEmpty())
        return QStringLiteral("打开应用程序失败：没有设置要打开的网址。\n请在程序文件夹的 config.ini 中填写网址后重试。");
    if (ename.contains(QStringLiteral("://")))
        return QStringLiteral("打开应用程序失败：本机没有能打开网址“%1”的网页浏览器。\n"
                              "请安装一个网页浏览器后重试，或自行在浏览器中打开该网址。")
            .arg(ename);
    return QStringLiteral("打开应用程序失败：本机没有能打开“%1”的程序。\n请安装相应的程序后重试。").arg(ename);
}

void TKevro::openExe(const QString &ename)
{
    // The learner's message for this address, captured by value; it is also handed to
    // process::openDocument.
    const auto report = [ename] {
        dialogs::messageBox(QApplication::activeWindow(), openExeFailure(ename), QStringLiteral("提示"),
                            dialogs::MB_OK | dialogs::MB_ICONQUESTION);
    };
    // An empty address has nothing to open; the opener would fail on it too.
    if (ename.trimmed().isEmpty() || !process::openDocument(ename, report))
        report();
}

QStringList TKevro::splitString(const QString &source, const QString &ch)
{
    // Empty parts are kept, so "a,,b" split on "," gives three entries, and an empty source gives
    // one empty entry.
    return source.split(ch, Qt::KeepEmptyParts);
}

void TKevro::playSoundEffect(const QString &source, bool isEffect)
{
    // An effect always plays the click sound. Otherwise, the program folder minus its last
    // character is joined with source in native separators.
    if (isEffect)
        sound::playAsync(getFileSource(QStringLiteral("MouseClick.wav")));
    else
        sound::playAsync(getResource().chopped(1) + winpath::toNative(source));
}

QString TKevro::ReplaceYinhao(const QString &source)
{
    QString result = source;
    // UnReplaceYinhao reverses these two replacements.
    result.replace(QLatin1Char('\''), QStringLiteral("(velkorkejiA)"));
    result.replace(QLatin1Char('"'), QStringLiteral("(velkorkejiB)"));
    return result;
}

QString TKevro::UnReplaceYinhao(const QString &source)
{
    QString result = source;
    result.replace(QStringLiteral("(velkorkejiA)"), QStringLiteral("'"));
    result.replace(QStringLiteral("(velkorkejiB)"), QStringLiteral("\""));
    return result;
}

QRect TKevro::GetSystemTaskBarHeight()
{
    // The desktop work area as a rectangle.
    return desktop::workArea();
}

bool TKevro::IsFileInUse(const QString &fName)
{
    // A missing file is reported as not in use.
    if (!QFileInfo::exists(fName))
        return false;
    QFile file(fName);
    // A file that cannot be opened for reading and writing counts as in use.
    if (!file.open(QIODevice::ReadWrite))
        return true;
    // Linux has no sharing modes: an exclusive advisory lock stands for them.
    const bool locked = ::flock(file.handle(), LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        ::flock(file.handle(), LOCK_UN);
    return locked;
}
