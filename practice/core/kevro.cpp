#include "kevro.h"

#include "dbctrl.h"
#include "dberror.h"
#include "desktop.h"
#include "dialogs.h"
#include "inifile.h"
#include "mainlinks.h"
#include "paths.h"
#include "process.h"
#include "sound.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <filesystem>
#include <sys/file.h>

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString backupFilter = QStringLiteral("备份文件 (*.Tesvora);;所有文件 (*)");

// Copies a file to a temporary name beside the target and then renames it
// over the target, so the target is either the old file or the full copy.
void closeSharedConnection()
{
    if (DbCtrlForm)
        DbCtrlForm->UniCtn.close();
}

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

bool replaceWithCopy(const QString &from, const QString &to)
{
    const QString temporary = to + QStringLiteral(".copying");
    QFile::remove(temporary);
    if (!QFile::copy(from, temporary))
        return false;
    std::error_code error;
    std::filesystem::rename(temporary.toStdString(), to.toStdString(), error);
    if (error) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

QDate storedExamDay(const QString &text)
{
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
    return day.isValid() ? day.startOfDay() : QDateTime::currentDateTime();
}

void TKevro::setExamDate(const QDate &date)
{
    wirteINIValue(QStringLiteral("config.ini"), QStringLiteral("ExamDate"), QStringLiteral("examDay"),
                  date.toString(dateFormat));
}

QString TKevro::countExamDays(const QDateTime &now)
{
    const QString text = readINIValue(QStringLiteral("config.ini"), QStringLiteral("ExamDate"),
                                      QStringLiteral("examDay"), now.date().toString(dateFormat));
    // A date that cannot be read counts as today, as getExamDate does, so a
    // broken config line does not stop the main window from showing.
    QDate examDay = storedExamDay(text);
    if (!examDay.isValid())
        examDay = now.date();
    const QDateTime exam = examDay.startOfDay();
    const double span = std::abs(now.msecsTo(exam)) / 86400000.0;
    const QDate today = now.date();
    qint64 days = 0;
    if (examDay.year() != today.year())
        days = examDay.year() > today.year() ? qint64(std::ceil(span)) : 0;
    else if (examDay.dayOfYear() > today.dayOfYear())
        days = qint64(std::ceil(span));
    else if (examDay.dayOfYear() == today.dayOfYear())
        days = qint64(span);
    if (days > 999)
        return QStringLiteral("999");
    return QString::number(days).rightJustified(3, QLatin1Char('0'));
}

QString TKevro::databaseSource()
{
    return readINIValue(QStringLiteral("config.ini"), QStringLiteral("dataFile"), QStringLiteral("source"),
                        QStringLiteral("Data\\TesvoraDB.db"));
}

void TKevro::dataBackUp()
{
    const QString source = databaseSource();
    const QString chosen = dialogs::getSaveFileName(QApplication::activeWindow(), QStringLiteral("数据备份"),
                                                    getResource(), backupFilter);
    if (chosen.isEmpty())
        return;
    if (replaceWithCopy(getFileSource(source), chosen + QStringLiteral(".Tesvora")))
        dialogs::showMessage(QStringLiteral("备份成功"));
    else
        dialogs::showMessage(QStringLiteral("备份失败，请重试"));
}

void TKevro::dataReductant()
{
    const QString source = getFileSource(databaseSource());
    const QString chosen = dialogs::getOpenFileName(QApplication::activeWindow(), QStringLiteral("数据还原"),
                                                    getResource(), backupFilter);
    if (chosen.isEmpty())
        return;
    closeSharedConnection();
    // The learner's database is kept aside until the restored file has opened,
    // so a file that is no database of this program cannot destroy it.
    const QString kept = source + QStringLiteral(".before-restore");
    QFile::remove(kept);
    if (!QFile::copy(source, kept) || !replaceWithCopy(chosen, source)) {
        QFile::remove(kept);
        openSharedConnection(source);
        dialogs::showMessage(QStringLiteral("恢复失败，请重试"));
        return;
    }
    if (!openSharedConnection(source)) {
        closeSharedConnection();
        replaceWithCopy(kept, source);
        QFile::remove(kept);
        openSharedConnection(source);
        dialogs::showMessage(QStringLiteral("恢复失败，请重试"));
        return;
    }
    QFile::remove(kept);
    dialogs::showMessage(QStringLiteral("成功恢复数据"));
    mainlinks::afterRestore();
}

QString TKevro::get32ByteMD5String(const QString &str)
{
    return QString::fromLatin1(QCryptographicHash::hash(str.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

QString TKevro::getMD5Pass(const QString &key, const QString &ModelEn, const QString &VersionNo)
{
    return get32ByteMD5String(key + get32ByteMD5String(ModelEn + VersionNo));
}

int TKevro::pdRightResolution()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    return pdRightResolution(screen->size().width(), screen->size().height());
}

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

void TKevro::openExe(const QString &ename)
{
    const auto report = [] {
        dialogs::messageBox(QApplication::activeWindow(), QStringLiteral("打开应用程序失败"), QStringLiteral("提示"),
                            dialogs::MB_OK | dialogs::MB_ICONQUESTION);
    };
    // An empty address has nothing to open; the opener would fail on it too.
    if (ename.trimmed().isEmpty() || !process::openDocument(ename, report))
        report();
}

QStringList TKevro::splitString(const QString &source, const QString &ch)
{
    return source.split(ch, Qt::KeepEmptyParts);
}

void TKevro::playSoundEffect(const QString &source, bool isEffect)
{
    if (isEffect)
        sound::playAsync(getFileSource(QStringLiteral("MouseClick.wav")));
    else
        sound::playAsync(getResource().chopped(1) + winpath::toNative(source));
}

QString TKevro::ReplaceYinhao(const QString &source)
{
    QString result = source;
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
    return desktop::workArea();
}

bool TKevro::IsFileInUse(const QString &fName)
{
    if (!QFileInfo::exists(fName))
        return false;
    QFile file(fName);
    if (!file.open(QIODevice::ReadWrite))
        return true;
    // Linux has no sharing modes: an exclusive advisory lock stands for them.
    const bool locked = ::flock(file.handle(), LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        ::flock(file.handle(), LOCK_UN);
    return locked;
}
