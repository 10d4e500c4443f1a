#pragma once
#include "downlist.h"
#include "sqlstatement.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

class NamedMutex;
class QDialog;
class QThread;
class THTTPRIO;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class TUniQuery;
class WebBrowser;

// The practice program's one controller: SQL on the shared connection, script
// calls into the question pages, the main window's version, subject and
// question count, and a few shared user-interface routines. It also keeps the
// state of the online update.
class Tctl : public QObject
{
    Q_OBJECT
public:
    explicit Tctl(QObject *parent = nullptr);
    ~Tctl() override;

    // Outside values travel in `values`, bound to the statement's "?" parameters.
    void execSQL(TUniQuery &tempZQuery, const QString &sqlStr, const QVariantList &values = {});
    void execSQL2(TUniQuery &tempZQuery, const QString &sqlStr, const QVariantList &values = {});
    void execSQLList(const SqlStatementList &ListSTR);
    QString getQueryValue(const QString &sqlStr, const QString &field, const QVariantList &values = {});

    QString getSoftVersion();
    QString getSoftSubName();
    QString getTotalQues();

    // Runs a script in the page; false when there is no page or the script failed.
    bool excuteJSFnc(const QString &JSf, WebBrowser *Webbrowser1);
    // Hands question HTML, exactly as stored, to the single-question page's setBodyHtml.
    void makeHTML(const QString &bdText, WebBrowser *Webbrowser1);

    // True when fewer than 200 ms passed since the previous call (of any caller).
    bool isDoubleClick();
    bool isDoubleClickAt(quint32 tickCount);

    void autoFillComboBox(QComboBox *cBox, int maxNum);
    void focusDepthFisrtChild(QTreeWidget *TreeView1);
    void chageFaceOfDiffWinstate(int place);

    // The online update. The automatic check runs once, after the main window
    // is first shown; updateNow is the home page's update button.
    void autoCheckUpdate();
    void updateNow();
    // True when the service has a newer version than the local one; asks the
    // service on the calling thread.
    bool needUpdate();
    // As needUpdate, but nullopt when the service could not be asked.
    std::optional<bool> remoteIsNewer();
    // The update description, or "104" when the call failed; verified tells
    // whether it came over checked https from the configured host.
    static QString getUpdatainfostr(const THTTPRIO &wHTTPRIO1, const QString &km, const QString &ver,
                                    bool *verified = nullptr);
    // Fetches and reads the update description on the calling thread.
    void handleUpdataXML();
    // Applies a pending silent update; runs queued on the user-interface thread.
    void SilentUpdata();
    // Queues SilentUpdata when one is pending: at most one job at a time, and
    // after a failure only again at the main window's next show.
    void postSilentUpdate(bool onShow);
    // Hands the new version, the error address, the description and the
    // statements to the outside updater over its channel; true when every
    // request was answered.
    bool SenderDataToMorvane();

    // What the subject is called towards the service: the subject code, with
    // "&" and the group when there is one.
    static QString subjectKey();
    // The local version of the question bank, decoded; read on the calling thread.
    QString localVersion();
    // True when both texts are decimal numbers and local is smaller.
    static bool isNewer(const QString &local, const QString &remote);

    bool NotInupdatestate = false;
    bool SilentUpataed = false;

    // The last update description and what was read from it.
    bool autoCheckDone = false;
    QString updateReply;
    bool updateValid = false;
    TdownList updateInfo;

private:
    struct UpdateCheckResult;
    void handleUpdataXMLTerminate();
    void stopUpdateThread();
    void acceptUpdateReply(const QString &reply, bool verified);
    void showUpdateDialog();
    void focusFirstLeaf(QTreeWidgetItem *node, QTreeWidget *tree);

    std::unique_ptr<NamedMutex> updateMutex;
    std::unique_ptr<QThread> updateThread;
    std::shared_ptr<UpdateCheckResult> updateCheck;
    bool silentQueued = false;
    bool silentWaitsForShow = false;
};

// The one instance, created by the main window; null outside its life.
extern Tctl *ctl;

// The comma list of composite question types that counts leave out.
extern QString parentTypeNoStr;
