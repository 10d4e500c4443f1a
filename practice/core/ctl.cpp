/*
 * Implements the controller's database shortcuts, script calls into the page, the main window's
 * version, subject and question count, and small widget helpers. Database calls go straight to
 * TdbCtl on a query over DbCtrlForm's connection when that form exists. Page calls run only once
 * the browser has a URL.
 */
#include "ctl.h"

#include "countablequestions.h"
#include "dbctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "namedmutex.h"
#include "gbk.h"
#include "jsontext.h"
#include "view.h"
#include "webbrowser.h"

#include <QComboBox>
#include <QThread>
#include <QTreeWidget>
#include <chrono>

Tctl *ctl = nullptr;
QString parentTypeNoStr;

namespace {

// The system's millisecond tick count, wrapping at 32 bits like the original counter.
quint32 tickCount()
{
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return quint32(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

// Tick of the last isDoubleClickAt call, shared by every caller; it starts at 0.
quint32 previousClick = 0;

// Exam_User keeps its texts as Base64 of the system ANSI code page.
QString fromStoredText(const QString &base64)
{
    // The Base64 text is taken as Latin-1 bytes, decoded to raw bytes, and then read through
    // gbk::decode.
    return gbk::decode(QByteArray::fromBase64(base64.toLatin1()));
}

QString firstValue(const QString &sqlStr, const QString &field, const QVariantList &values = {})
{
    TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    return TdbCtl::getFieldValue(query, sqlStr, field, values);
}

} // namespace

Tctl::Tctl(QObject *parent)
    : QObject(parent)
{
    ctl = this;
}

Tctl::~Tctl()
{
    // The update thread's lambda captures this, so the thread is interrupted and joined before the
    // instance goes away.
    stopUpdateThread();
    if (ctl == this)
        ctl = nullptr;
}

void Tctl::execSQL(TUniQuery &tempZQuery, const QString &sqlStr, const QVariantList &values)
{
    TdbCtl::exeSQL(tempZQuery, sqlStr, values);
}

void Tctl::execSQL2(TUniQuery &tempZQuery, const QString &sqlStr, const QVariantList &values)
{
    TdbCtl::exeSQL2(tempZQuery, sqlStr, values);
}

void Tctl::execSQLList(const SqlStatementList &ListSTR)
{
    TdbCtl::exeSQLList(ListSTR);
}

QString Tctl::getQueryValue(const QString &sqlStr, const QString &field, const QVariantList &values)
{
    TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    return TdbCtl::getValue(query, sqlStr, field, values);
}

QString Tctl::getSoftVersion()
{
    return fromStoredText(firstValue(QStringLiteral("select version from Exam_User"), QStringLiteral("version")));
}

QString Tctl::getSoftSubName()
{
    return fromStoredText(firstValue(QStringLiteral("select subName from  Exam_User"), QStringLiteral("subName")));
}

QString Tctl::getTotalQues()
{
    // The count leaves composite types out; countable::values() supplies one bound value for each
    // placeholder that condition() adds.
    return firstValue(QStringLiteral("select count([QCID]) as queTotal from Exam_QuesContent where")
                          + countable::condition(),
                      QStringLiteral("queTotal"), countable::values());
}

bool Tctl::excuteJSFnc(const QString &JSf, WebBrowser *Webbrowser1)
{
    if (!Webbrowser1 || Webbrowser1->url().isEmpty())
        return false;
    return Webbrowser1->execScript(JSf);
}

void Tctl::makeHTML(const QString &bdText, WebBrowser *Webbrowser1)
{
    if (!Webbrowser1 || Webbrowser1->url().isEmpty())
        return;
    // The text travels whole, as one script string: blanks, quotes, backslashes
    // and line breaks reach the page as they are stored.
    const QString script = QStringLiteral("setBodyHtml(") + JsonText::quote(bdText) + QLatin1Char(')');
    // A failed call is only reported in a message box; the caller gets no result.
    if (!Webbrowser1->execScript(script))
        dialogs::showMessage(QStringLiteral("Call JavaScript failed!"));
}

bool Tctl::isDoubleClick()
{
    return isDoubleClickAt(tickCount());
}

bool Tctl::isDoubleClickAt(quint32 now)
{
    // Unsigned subtraction keeps the difference right across the 32-bit wrap: previous 0xFFFFFF9C
    // and now 0x64 give 200, which is not a double click, while 199 would be.
    const bool result = quint32(now - previousClick) < 200;
    previousClick = now;
    return result;
}

void Tctl::autoFillComboBox(QComboBox *cBox, int maxNum)
{
    // A count of zero or less leaves the box untouched, old items included.
    if (maxNum <= 0)
        return;
    cBox->clear();
    for (int i = 1; i <= maxNum; ++i)
        cBox->addItem(QString::number(i));
    // For maxNum 3 the box holds 1, 2 and 3, with 1 selected.
    cBox->setCurrentIndex(0);
}

void Tctl::focusDepthFisrtChild(QTreeWidget *TreeView1)
{
    if (!TreeView1)
        return;
    TreeView1->setFocus();
    // With no current item the first top-level item is used; an empty tree reaches focusFirstLeaf
    // with null and stops there.
    if (!TreeView1->currentItem() && TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    focusFirstLeaf(TreeView1->currentItem(), TreeView1);
}

void Tctl::focusFirstLeaf(QTreeWidgetItem *node, QTreeWidget *tree)
{
    if (!node)
        return;
    // Follows first children downwards, expanding each branch on the way so that the chosen leaf
    // is visible.
    while (node->childCount() > 0) {
        node->setExpanded(true);
        node = node->child(0);
    }
    tree->setCurrentItem(node);
}

void Tctl::chageFaceOfDiffWinstate(int place)
{
    Tview::chageMainFaceOfDiffWinstate(place);
}
