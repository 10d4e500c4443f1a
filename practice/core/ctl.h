#pragma once
#include "sqlstatement.h"

#include <QObject>
#include <QString>
#include <QVariantList>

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
    // Hands question HTML to the single-question page's setBodyHtml.
    void makeHTML(const QString &bdText, WebBrowser *Webbrowser1);
    // The text as makeHTML hands it over: line breaks and blanks removed,
    // double quotes turned into apostrophes.
    static QString cleanBodyText(const QString &bdText);

    // True when fewer than 200 ms passed since the previous call (of any caller).
    bool isDoubleClick();
    bool isDoubleClickAt(quint32 tickCount);

    void autoFillComboBox(QComboBox *cBox, int maxNum);
    void focusDepthFisrtChild(QTreeWidget *TreeView1);
    void chageFaceOfDiffWinstate(int place);

    bool NotInupdatestate = false;
    bool SilentUpataed = false;

private:
    void focusFirstLeaf(QTreeWidgetItem *node, QTreeWidget *tree);
};

// The one instance, created by the main window; null outside its life.
extern Tctl *ctl;

// The comma list of composite question types that counts leave out.
extern QString parentTypeNoStr;
