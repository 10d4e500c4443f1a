#include "updatemsg.h"

#include "ctl.h"
#include "mainlinks.h"
#include "dialogs.h"
#include "dialogtitle.h"
#include "httptransfer.h"
#include "kevro.h"
#include "paths.h"
#include "process.h"
#include "shareform.h"
#include "termination.h"
#include "updatefiles.h"
#include "winmsg.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <cmath>
#include <climits>
#include <stdexcept>
#include <sys/stat.h>

namespace {

const QString failedText = QStringLiteral("软件更新失败，请保持网络通畅，重新更新");
const QString failedCaption = QStringLiteral("错误提示");
constexpr int memoHeight = 150;

// A failed download, with the text the learner never sees but a log would.
class DownloadError : public std::runtime_error
{
public:
    DownloadError() : std::runtime_error("下载错误！") {}
};

// The slowest transfer a download may keep up, in bytes per second: with the
// idle time-out this bounds the time of a file of known size.
constexpr qint64 slowestRate = 16 * 1024;

// A request for an update file: the size the server announced (none for the
// HEAD that asks for it) bounds the body and the whole exchange's time.
httptransfer::Request fileRequest(const QString &url, const QByteArray &verb, qint64 announcedSize = 0)
{
    httptransfer::Request request;
    request.url = QUrl(url);
    request.verb = verb;
    request.followRedirects = true;
    const ServiceSettings settings = shareForm ? shareForm->HTTPRIO1.settings() : ServiceSettings::read();
    request.caFile = settings.caFile;
    request.timeoutMs = settings.timeoutMs;
    request.maxBodyBytes = announcedSize;
    request.overallTimeoutMs = int(qMin<qint64>(INT_MAX, settings.timeoutMs + announcedSize * 1000 / slowestRate));
    return request;
}

// The mode the updater's copy should have: that of the program file it
// replaces, so a program keeps its run bit, or a new file's usual mode.
mode_t modeFor(const QString &target)
{
    struct stat replaced;
    if (stat(QFile::encodeName(winpath::inProgramFolder(target)).constData(), &replaced) == 0 && S_ISREG(replaced.st_mode))
        return replaced.st_mode & 0777;
    // The mask can only be read by setting it; it is put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1024 / 1024, 'f', 2);
}

} // namespace

TUpdatemsg::TUpdatemsg(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), HttpCli1(std::make_unique<QNetworkAccessManager>())
{
    setObjectName(QStringLiteral("Updatemsg"));
    setWindowTitle(QStringLiteral("在线升级"));
    setFixedSize(437, 319);
    setStyleSheet(QStringLiteral("TUpdatemsg { background: #F0FFFF; }"));
    const DialogTitle title = buildDialogTitle(this, QStringLiteral("在线升级"));
    imgtop = title.imgtop;
    lbl1 = title.lbl1;
    closeBtn = title.closeBtn;
    Panel1 = new QWidget(this);
    Panel1->setGeometry(8, 34, 421, 28);
    TiInfoLabel = new QLabel(Panel1);
    // Status texts may come from the server; they are shown, never interpreted.
    TiInfoLabel->setTextFormat(Qt::PlainText);
    TiInfoLabel->setGeometry(4, 4, 413, 20);
    TiInfoLabel->setStyleSheet(QStringLiteral("font-size: 15px;"));
    createPages();
    createButtons();
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TUpdatemsg::Timer1Timer);
    tmrMsg = new QTimer(this);
    tmrMsg->setInterval(10000);
    connect(tmrMsg, &QTimer::timeout, this, &TUpdatemsg::tmrMsgTimer);
    MsgMorvane = winmsg::registerWindowMessage(QStringLiteral("Morvane通信"));
    window = std::make_unique<winmsg::Window>(QStringLiteral("TUpdatemsg"), QStringLiteral("在线升级"),
                                              [this](unsigned msg, qint64, qint64) {
                                                  WndProc(msg);
                                                  return qint64(0);
                                              });
    mainlinks::setUpdateDialog(this);
}

TUpdatemsg::~TUpdatemsg() = default;

void TUpdatemsg::createPages()
{
    RzPageControl1 = new QStackedWidget(this);
    RzPageControl1->setGeometry(8, 64, 421, memoHeight + 50);
    TabSheet2 = new QWidget;
    Memo1 = new QPlainTextEdit(TabSheet2);
    Memo1->setReadOnly(true);
    Memo1->setGeometry(0, 0, 421, memoHeight);
    FinishBtn = new QPushButton(QStringLiteral("立即升级"), TabSheet2);
    FinishBtn->setGeometry(236, memoHeight + 10, 86, 28);
    FinishBtn->hide();
    CancelBtn = new QPushButton(QStringLiteral("取消"), TabSheet2);
    CancelBtn->setGeometry(332, memoHeight + 10, 86, 28);
    TabSheet3 = new QWidget;
    warnLabel = new QLabel(QStringLiteral("升级过程中，请不要中断升级程序，否则有可能会引起程序混乱。"), TabSheet3);
    warnLabel->setStyleSheet(QStringLiteral("color: red;"));
    warnLabel->setWordWrap(true);
    warnLabel->setGeometry(4, 8, 413, 40);
    RzProgressBar1 = new QProgressBar(TabSheet3);
    RzProgressBar1->setGeometry(4, 56, 413, 22);
    RzProgressBar1->setRange(0, 100);
    infoLabel = new QLabel(QStringLiteral("已下载：0%"), TabSheet3);
    infoLabel->setTextFormat(Qt::PlainText); // it shows the server's reason phrase
    infoLabel->setGeometry(4, 86, 413, 20);
    TabSheet5 = new QWidget;
    RzPageControl1->addWidget(TabSheet2);
    RzPageControl1->addWidget(TabSheet3);
    RzPageControl1->addWidget(TabSheet5);
    RzPageControl1->setCurrentWidget(TabSheet2);
    connect(FinishBtn, &QPushButton::clicked, this, &TUpdatemsg::FinishBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(1); });
}

void TUpdatemsg::createButtons()
{
    Panel2 = new QWidget(this);
    Panel2->setGeometry(0, height() - 44, width(), 44);
    backupchk = new QCheckBox(QStringLiteral("备份系统"), Panel2);
    backupchk->setGeometry(12, 10, 100, 24);
    backupchk->setChecked(true);
    btnupdate = new QPushButton(QStringLiteral("稍后升级"), Panel2);
    btnupdate->setGeometry(239, 8, 86, 28);
    btnOK = new QPushButton(QStringLiteral("确定"), Panel2);
    btnOK->setGeometry(339, 8, 86, 28);
    btnquxiao = new QPushButton(QStringLiteral("取消"), Panel2);
    btnquxiao->setGeometry(339, 8, 86, 28);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::close);
    connect(btnquxiao, &QPushButton::clicked, this, &QDialog::close);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(btnupdate, &QPushButton::clicked, this, [this] {
        close();
        setResult(1);
    });
}

void TUpdatemsg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Every showing starts on the offer page with a fresh progress display, also
// after a failed attempt, so the learner can try again.
void TUpdatemsg::FormShow()
{
    RzPageControl1->setCurrentWidget(TabSheet2);
    RzProgressBar1->setValue(0);
    infoLabel->setText(QStringLiteral("已下载：0%"));
    FinishBtn->hide(); // until the check finds the update again
    Memo1->hide();
    TiInfoLabel->setText(QStringLiteral("正在检查可用的更新"));
    setFixedHeight(319 - memoHeight);
    Panel2->move(0, height() - Panel2->height());
    btnupdate->hide();
    btnOK->hide();
    backupchk->hide();
    btnquxiao->show();
    Timer1->start();
}

void TUpdatemsg::Timer1Timer()
{
    Timer1->stop();
    if (ctl && ctl->needUpdate()) {
        Memo1->clear();
        Memo1->show();
        TiInfoLabel->setText(QStringLiteral("检测到有可用的更新，请点击“立即升级”更新泰思沃"));
        setFixedHeight(319);
        Panel2->move(0, height() - Panel2->height());
        btnupdate->show();
        backupchk->show();
        backupchk->setChecked(false);
        FinishBtn->show();
        Memo1->setPlainText(QString(ctl->updateInfo.desc).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return;
    }
    FinishBtn->hide();
    TiInfoLabel->setText(QStringLiteral("已经是最新版本。"));
    btnquxiao->hide();
    btnOK->show();
}

void TUpdatemsg::FinishBtnClick()
{
    RzPageControl1->setCurrentWidget(TabSheet3);
    TiInfoLabel->setText(QStringLiteral("正在升级，请稍后.."));
    warnLabel->show();
    try {
        downloadAllFiles();
    } catch (const DownloadError &) {
        updateFailed();
        return;
    }
    if (!process::start(winpath::inProgramFolder(QStringLiteral("Morvane")), {QStringLiteral("infbymain")},
                        winpath::programFolder())) {
        dialogs::messageBox(this, QStringLiteral("打开应用程序失败"), QStringLiteral("提示"),
                            dialogs::MB_ICONQUESTION | dialogs::MB_DEFBUTTON2);
        close();
        return;
    }
    startReceviced = true;
    tmrMsg->start();
}

// Nothing of a failed attempt stays behind for the updater to pick up.
void TUpdatemsg::updateFailed()
{
    emptyUpdateFolder();
    dialogs::messageBox(this, failedText, failedCaption, dialogs::MB_ICONERROR | dialogs::MB_TOPMOST);
    warnLabel->hide();
    startReceviced = false;
}

QString TUpdatemsg::updateFolder()
{
    return winpath::inProgramFolder(QStringLiteral("update"));
}

void TUpdatemsg::emptyUpdateFolder()
{
    QDir(updateFolder()).removeRecursively();
}

void TUpdatemsg::downloadAllFiles()
{
    const TdownList &update = ctl->updateInfo;
    // Every attempt starts afresh: no file or count of an earlier one is kept.
    emptyUpdateFolder();
    QDir().mkpath(updateFolder());
    receivedcount = 0;
    finshreceivedcount = 0;
    QList<qint64> sizes;
    for (const QString &url : update.fileSrcList) {
        const qint64 size = getRemoteFileSize(url);
        if (size < 0)
            throw DownloadError();
        sizes.append(size);
        receivedcount += size;
    }
    for (qsizetype i = 0; i < update.fileList.size(); ++i)
        if (!downloadUpdateFile(update.fileSrcList.value(i), update.fileList.at(i), update.MD5List.value(i),
                                sizes.value(i, 0)))
            throw DownloadError();
}

qint64 TUpdatemsg::getRemoteFileSize(const QString &url)
{
    const httptransfer::Result reply = httptransfer::run(*HttpCli1, fileRequest(url, "HEAD"));
    return reply.ok() ? reply.contentLength : -1;
}

// The file is received into a temporary file beside its target and takes the
// target's place only when its digest matches, so no unchecked byte is ever
// left where the updater would take it.
bool TUpdatemsg::downloadUpdateFile(const QString &url, const QString &target, const QString &MD5Code,
                                    qint64 announcedSize)
{
    if (!updatefiles::isSafeTargetPath(target))
        return false;
    const QString targetFile = updateFolder() + QLatin1Char('/') + target;
    const QString folder = QFileInfo(targetFile).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    if (QFileInfo::exists(targetFile) && TKevro::IsFileInUse(targetFile))
        return false;
    QTemporaryFile received(folder + QStringLiteral("/.download-XXXXXX"));
    if (!received.open())
        return false;
    const httptransfer::Result reply = httptransfer::run(*HttpCli1, fileRequest(url, "GET", announcedSize), &received,
                                                         [this](qint64 bytes) { HttpCli1DocData(bytes); });
    if (!reply.ok()) {
        if (reply.status > 0)
            infoLabel->setText(QStringLiteral("Failed : %1 %2").arg(reply.status).arg(reply.reason));
        return false;
    }
    received.flush();
    finshreceivedcount += received.size();
    if (!updatefiles::digestMatches(MD5Code, updatefiles::GetFileMD5(received.fileName())))
        return false;
    if (chmod(QFile::encodeName(received.fileName()).constData(), modeFor(target)) != 0)
        return false;
    QFile::remove(targetFile);
    if (!received.rename(targetFile))
        return false;
    received.setAutoRemove(false);
    return true;
}

void TUpdatemsg::HttpCli1DocData(qint64 receivedOfDocument)
{
    const qint64 done = finshreceivedcount + receivedOfDocument;
    const int percent = receivedcount > 0 ? int(std::ceil(double(done) / double(receivedcount) * 100.0)) : 100;
    RzProgressBar1->setValue(qBound(0, percent, 100));
    infoLabel->setText(QStringLiteral("已下载:") + megabytes(done) + QStringLiteral("MB,  总共:") + megabytes(receivedcount)
                       + QStringLiteral("MB,  约") + QString::number(RzProgressBar1->value()) + QStringLiteral("%"));
}

void TUpdatemsg::WndProc(unsigned msg)
{
    if (msg != MsgMorvane || !startReceviced || !ctl)
        return;
    // One hand-over per start of the updater.
    startReceviced = false;
    if (ctl->SenderDataToMorvane()) {
        tmrMsg->stop();
        termination::request();
        return;
    }
    // The time-out reports the failed hand-over.
    startReceviced = true;
}

void TUpdatemsg::tmrMsgTimer()
{
    startReceviced = false;
    tmrMsg->stop();
    dialogs::messageBox(this, failedText, failedCaption, dialogs::MB_ICONERROR | dialogs::MB_TOPMOST);
    close();
}
