// The controller's online update: the version check, the update description,
// the automatic check in a background thread and the silent update.
#include "ctl.h"

#include "dbctl.h"
#include "mainlinks.h"
#include "dberror.h"
#include "dialogs.h"
#include "gbk.h"
#include "httprio.h"
#include "ipcchannel.h"
#include "kevro.h"
#include "namedmutex.h"
#include "serviceerror.h"
#include "shareform.h"
#include "startupvalues.h"

#include <QDateTime>
#include <QDialog>
#include <QLocale>
#include <QThread>
#include <cmath>
#include <optional>


// What the automatic check's thread found; read on the user-interface thread
// once the thread has ended.
struct Tctl::UpdateCheckResult
{
    bool newer = false;
    QString reply;
    bool verified = false;
};

namespace {

const QString failedReply = QStringLiteral("104");

// Versions are decimal numbers with a point, whatever the desktop's locale.
std::optional<double> versionNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString mutexName()
{
    return softKm + QStringLiteral("-inupdatastate");
}

// The client of the service: the start-up form's, or one from config.ini
// when the form does not exist.
THTTPRIO serviceClient()
{
    return shareForm ? shareForm->HTTPRIO1 : THTTPRIO(ServiceSettings::read());
}

bool isUsableReply(const QString &reply)
{
    return !reply.isEmpty() && reply != failedReply;
}

void sayUpToDate()
{
    dialogs::messageBox(nullptr, QStringLiteral("已经是最新版本。"), QStringLiteral("提示"),
                        dialogs::MB_ICONINFORMATION | dialogs::MB_TOPMOST);
}

// The learner asked for the check, so a check that could not be made is told
// as such and never passes for "up to date".
void sayServiceUnreachable()
{
    dialogs::messageBox(nullptr, QStringLiteral("无法连接升级服务器，请检查网络后重试。"), QStringLiteral("提示"),
                        dialogs::MB_ICONWARNING | dialogs::MB_TOPMOST);
}

void sayNoDescription()
{
    dialogs::messageBox(nullptr, QStringLiteral("获取升级信息失败，请稍后重试。"), QStringLiteral("提示"),
                        dialogs::MB_ICONWARNING | dialogs::MB_TOPMOST);
}

} // namespace

QString Tctl::subjectKey()
{
    if (softGroupNo != QLatin1String("NoField"))
        return softKm + QLatin1Char('&') + softGroupNo;
    return softKm;
}

QString Tctl::localVersion()
{
    const QString stored = getQueryValue(QStringLiteral("select version from Exam_User;"), QStringLiteral("version"));
    return gbk::decode(QByteArray::fromBase64(stored.toLatin1()));
}

bool Tctl::isNewer(const QString &local, const QString &remote)
{
    const auto localNumber = versionNumber(local);
    const auto remoteNumber = versionNumber(remote);
    return localNumber && remoteNumber && *localNumber < *remoteNumber;
}

bool Tctl::needUpdate()
{
    return remoteIsNewer().value_or(false);
}

std::optional<bool> Tctl::remoteIsNewer()
{
    try {
        const QString remote = serviceClient().NewGetVersionNO(subjectKey());
        return isNewer(localVersion(), remote);
    } catch (const ServiceError &) {
        return std::nullopt;
    } catch (const DbError &) {
        return false;
    }
}

QString Tctl::getUpdatainfostr(const THTTPRIO &wHTTPRIO1, const QString &km, const QString &ver, bool *verified)
{
    if (verified)
        *verified = false;
    const auto version = versionNumber(ver);
    if (!version)
        return failedReply;
    // The service takes the version as a fixed-point number with four decimals.
    const double versionNo = std::round(*version * 10000.0) / 10000.0;
    const QString key = TKevro::getMD5Pass(wHTTPRIO1.settings().keyText, km, ver);
    try {
        return wHTTPRIO1.UpdateData(km, versionNo, key, verified);
    } catch (const ServiceError &) {
        return failedReply;
    }
}

// A description decides what is downloaded, what the outside updater gets,
// which statements run on the question database and which version is stored,
// so only one that came over checked https from the configured host is read
// at all; any other reply counts as a failed call.
void Tctl::acceptUpdateReply(const QString &reply, bool verified)
{
    updateReply = verified ? reply : failedReply;
    updateInfo.fileSrcList.clear();
    updateInfo.fileList.clear();
    updateInfo.MD5List.clear();
    updateInfo.sqlList.clear();
    updateInfo.desc.clear();
    updateValid = verified && verifyXML(reply, updateInfo);
}

void Tctl::handleUpdataXML()
{
    bool verified = false;
    const QString reply = getUpdatainfostr(serviceClient(), subjectKey(), localVersion(), &verified);
    acceptUpdateReply(reply, verified);
}

// The version check and the fetch of the description both run in the
// background thread, so a slow or unreachable service never holds up the
// window; the thread gets everything it needs from the database before it starts.
void Tctl::autoCheckUpdate()
{
    if (autoCheckDone)
        return;
    const QString updateModel = TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("NorConfig"),
                                                     QStringLiteral("updateModel"), QStringLiteral("0"));
    if (updateModel != QLatin1String("0")) {
        NotInupdatestate = true;
        autoCheckDone = true;
        return;
    }
    if (NamedMutex::exists(mutexName()))
        return;
    const QString key = subjectKey();
    const QString local = localVersion();
    auto result = std::make_shared<UpdateCheckResult>();
    updateCheck = result;
    updateThread.reset(QThread::create([this, client = serviceClient(), key, local, result] {
        try {
            result->newer = isNewer(local, client.NewGetVersionNO(key));
        } catch (const ServiceError &) {
            return;
        }
        if (!result->newer)
            return;
        // The other instances learn at once that this one is updating.
        QMetaObject::invokeMethod(this, [this] { updateMutex = std::make_unique<NamedMutex>(mutexName()); },
                                  Qt::QueuedConnection);
        result->reply = getUpdatainfostr(client, key, local, &result->verified);
    }));
    connect(updateThread.get(), &QThread::finished, this, &Tctl::handleUpdataXMLTerminate);
    updateThread->start();
    autoCheckDone = true;
}

void Tctl::handleUpdataXMLTerminate()
{
    const std::shared_ptr<UpdateCheckResult> result = std::move(updateCheck);
    if (result && result->newer) {
        if (!updateMutex)
            updateMutex = std::make_unique<NamedMutex>(mutexName());
        acceptUpdateReply(result->reply, result->verified);
        if (updateValid && updateInfo.wsresult == QLatin1String("1")) {
            if (updateInfo.tips == QLatin1String("1"))
                showUpdateDialog();
            else
                SilentUpataed = true;
        }
    }
    NotInupdatestate = true;
}

void Tctl::stopUpdateThread()
{
    if (!updateThread)
        return;
    updateThread->requestInterruption();
    updateThread->wait();
    updateThread.reset();
}

void Tctl::showUpdateDialog()
{
    if (QDialog *dialog = mainlinks::updateDialog())
        dialogs::showModal(dialog);
}

void Tctl::updateNow()
{
    if (!NotInupdatestate)
        return;
    if (!isUsableReply(updateReply)) {
        const std::optional<bool> newer = remoteIsNewer();
        if (!newer) {
            sayServiceUnreachable();
            return;
        }
        if (!*newer) {
            sayUpToDate();
            return;
        }
        handleUpdataXML();
    }
    if (!updateValid || updateInfo.wsresult != QLatin1String("1")) {
        sayNoDescription();
        return;
    }
    if (!isNewer(localVersion(), updateInfo.version)) {
        sayUpToDate();
        return;
    }
    if (updateInfo.tips == QLatin1String("1")) {
        showUpdateDialog();
        return;
    }
    SilentUpataed = true;
    sayUpToDate();
}

void Tctl::postSilentUpdate(bool onShow)
{
    if (onShow)
        silentWaitsForShow = false;
    if (!SilentUpataed || silentWaitsForShow || silentQueued)
        return;
    silentQueued = true;
    QMetaObject::invokeMethod(this, &Tctl::SilentUpdata, Qt::QueuedConnection);
}

void Tctl::SilentUpdata()
{
    silentQueued = false;
    if (!SilentUpataed)
        return;
    SilentUpataed = false;
    try {
        TdbCtl::exeSilentUpata(updateInfo.sqlList, updateInfo.version);
    } catch (const DbError &) {
        // Nothing was kept; the next show of the main window tries once more.
        SilentUpataed = true;
        silentWaitsForShow = true;
    }
}

bool Tctl::SenderDataToMorvane()
{
    // The channel is named after the subject code as stored now.
    const QString km = gbk::decode(QByteArray::fromBase64(TdbCtl::getKm().toLatin1()));
    ipcchannel::Client client;
    if (!client.connectTo(km, 5000))
        return false;
    QList<QPair<QString, QString>> commands = {{QStringLiteral("version"), updateInfo.version},
                                               {QStringLiteral("errorURL"), updateInfo.errorURL},
                                               {QStringLiteral("desc"), updateInfo.desc}};
    for (const QString &statement : updateInfo.sqlList)
        commands.append({QStringLiteral("SQL"), statement});
    commands.append({QStringLiteral("finshed"), QStringLiteral("finshed")});
    bool allAnswered = true;
    // Every request is sent, also after one has failed.
    for (const auto &[command, value] : commands) {
        const ipcchannel::Message request{QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                                          {{QStringLiteral("Command"), command}, {QStringLiteral("Value"), value}}};
        allAnswered = client.request(request) && allAnswered;
    }
    client.disconnect();
    return allAnswered;
}
