#pragma once
#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QNetworkAccessManager;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTimer;
class QWidget;
namespace winmsg {
class Window;
}

// The update dialog "在线升级": it checks the version once more, shows what
// the update brings, downloads its files into update/ of the program folder
// with their digests checked, starts the outside updater, hands it the update
// over its channel when the updater announces itself, and ends the program.
class TUpdatemsg : public QDialog
{
    Q_OBJECT
public:
    explicit TUpdatemsg(QWidget *parent = nullptr);
    ~TUpdatemsg() override;

    QLabel *imgtop = nullptr;
    QLabel *lbl1 = nullptr;
    QPushButton *closeBtn = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *TiInfoLabel = nullptr;
    QStackedWidget *RzPageControl1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *FinishBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QWidget *TabSheet3 = nullptr;
    QLabel *warnLabel = nullptr;
    QProgressBar *RzProgressBar1 = nullptr;
    QLabel *infoLabel = nullptr;
    QWidget *TabSheet5 = nullptr;
    QWidget *Panel2 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnquxiao = nullptr;
    QPushButton *btnupdate = nullptr;
    QCheckBox *backupchk = nullptr;
    QTimer *Timer1 = nullptr;
    // The wait for the updater's message.
    QTimer *tmrMsg = nullptr;

    void FormShow();
    void Timer1Timer();
    void FinishBtnClick();
    void tmrMsgTimer();
    // The window procedure's part: the updater's message starts the hand-over.
    void WndProc(unsigned msg);

    // The size the server reports, or -1.
    qint64 getRemoteFileSize(const QString &url);
    // Downloads one file to update/<target>; false when it may not be kept,
    // also when the body is longer than the announced size.
    bool downloadUpdateFile(const QString &url, const QString &target, const QString &MD5Code, qint64 announcedSize);
    // Every file of the update; throws on the first failure.
    void downloadAllFiles();
    void HttpCli1DocData(qint64 receivedOfDocument);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createPages();
    void createButtons();
    static QString updateFolder();
    static void emptyUpdateFolder();
    void updateFailed();

    unsigned MsgMorvane = 0;
    bool startReceviced = false;
    qint64 receivedcount = 0;
    qint64 finshreceivedcount = 0;
    std::unique_ptr<QNetworkAccessManager> HttpCli1;
    std::unique_ptr<winmsg::Window> window;
};
