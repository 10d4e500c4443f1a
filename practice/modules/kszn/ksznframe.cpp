/*
 * Builds the exam-guide page: a tree of Exam_ExamWay entries, a web page that shows the selected
 * entry's description, and boxes for the font and size of question pages. initInterFace builds the
 * font box and tree only once, then makes sure the page is loading and applies the stored display
 * settings. Selecting an entry renders its description through ctl->makeHTML once the page is
 * ready; WebBrowser1DocumentComplete retries the current entry when loading ends. Every script
 * goes through runScript, which drops it while the page is not ready. setHtmlFormat pushes the
 * stored settings into the boxes and the page; Preview does the reverse, applying the boxes'
 * choices to the page and writing them to the config.
 */
#include "ksznframe.h"

#include "ctl.h"
#include "dbctrl.h"
#include "configini.h"
#include "displaysettings.h"
#include "fontlist.h"
#include "guidenode.h"
#include "jsontext.h"
#include "kevro.h"
#include "webbrowser.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using kszn::TGuideNode;
using kszn::TLocalParam;

namespace {

// Images of the guide tree (il2): closed folder, open folder, leaf.
enum TreeImage { ClosedFolder = 0, OpenFolder = 1, Leaf = 2 };

const int margin = 10;
const int treeWidth = 220;
const int pageLeft = treeWidth + 2 * margin;
const int pageTop = 44;

// Empty or non-numeric text gives 0; blanks around a number are dropped.
int toIntDef(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

TLocalParam paramOf(const TUniQuery &query)
{
    TLocalParam param;
    param.FWID = toIntDef(query.fieldAsString(QStringLiteral("WID")));
    param.FWName = query.fieldAsString(QStringLiteral("WName"));
    param.FWDescription = query.fieldAsString(QStringLiteral("WDescription"));
    param.FWParentID = toIntDef(query.fieldAsString(QStringLiteral("WParentID")));
    param.FWPriority = toIntDef(query.fieldAsString(QStringLiteral("WPriority")));
    return param;
}

// The first node in the tree's flat order whose entry is WID.
QTreeWidgetItem *findTreeNode(QTreeWidget *tree, int WID)
{
    // The cast holds because fillGuideTree adds only TGuideNode items.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (static_cast<TGuideNode *>(*it)->data.FWID == WID)
            return *it;
    return nullptr;
}

// The 44-pixel caption width matches the offsets resizeEvent uses to place captions left of their
// boxes.
QLabel *boxCaption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->resize(44, 26);
    return label;
}

} // namespace

TksznFrame::TksznFrame(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    createTree();
    subTitleLabel = new QLabel(this);
    subTitleLabel->setTextFormat(Qt::PlainText); // entry names come from the bank
    subTitleLabel->setObjectName(QStringLiteral("subTitleLabel"));
    QFont title = subTitleLabel->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 2);
    subTitleLabel->setFont(title);
    createFontBoxes();
    WebBrowser1 = new WebBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    connect(WebBrowser1, &WebBrowser::documentComplete, this, &TksznFrame::WebBrowser1DocumentComplete);
    // A starting size only; resizeEvent lays every child out again from the actual size.
    resize(1002, 494);
}

void TksznFrame::createTree()
{
    treeview1 = new QTreeWidget(this);
    treeview1->setObjectName(QStringLiteral("treeview1"));
    treeview1->setHeaderHidden(true);
    treeview1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(treeview1, &QTreeWidget::currentItemChanged, this, &TksznFrame::treeview1Change);
    connect(treeview1, &QTreeWidget::itemExpanded, this, &TksznFrame::treeview1Expanded);
    connect(treeview1, &QTreeWidget::itemCollapsed, this, &TksznFrame::treeview1Collapsed);
}

void TksznFrame::createFontBoxes()
{
    boxCaption(this, QStringLiteral("字体："))->setObjectName(QStringLiteral("fontCaption"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->resize(160, 26);
    boxCaption(this, QStringLiteral("字号："))->setObjectName(QStringLiteral("sizeCaption"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->resize(70, 26);
    ComboBox2->addItems(displaysettings::fontSizes());
    // activated fires only on the user's choice, so the selectText calls in setHtmlFormat do not
    // trigger Preview.
    connect(ComboBox1, &QComboBox::activated, this, &TksznFrame::ComboBox1Select);
    connect(ComboBox2, &QComboBox::activated, this, &TksznFrame::ComboBox2Select);
}

void TksznFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    treeview1->setGeometry(margin, margin, treeWidth, height() - 2 * margin);
    // Laid out right to left: with width 1002, the size box sits at 922, its caption at 878, the
    // font box at 922 - 54 - 160 = 708, its caption at 664, and the title gets 708 - 54 - 240 =
    // 414.
    const int right = width() - margin;
    ComboBox2->move(right - ComboBox2->width(), margin);
    findChild<QLabel *>(QStringLiteral("sizeCaption"))->move(ComboBox2->x() - 44, margin);
    ComboBox1->move(ComboBox2->x() - 54 - ComboBox1->width(), margin);
    findChild<QLabel *>(QStringLiteral("fontCaption"))->move(ComboBox1->x() - 44, margin);
    // The max keeps the title width from going negative in a narrow window.
    subTitleLabel->setGeometry(pageLeft, margin, std::max(ComboBox1->x() - 54 - pageLeft, 0), 26);
    WebBrowser1->setGeometry(pageLeft, pageTop, right - pageLeft, height() - pageTop - margin);
}

void TksznFrame::initInterFace()
{
    ++initCalls;
    // The font box, tree and focus are set up on the first call only, so later calls keep the
    // selection.
    if (!built) {
        storedFont = displaysettings::font();
        fontlist::fillChineseFontBox(ComboBox1, storedFont);
        fillGuideTree();
        if (ctl)
            ctl->focusDepthFisrtChild(treeview1);
        built = true;
    }
    // The main window loads the page at its first show; a page shown before
    // that (or on its own) loads it here.
    if (WebBrowser1->url().isEmpty())
        WebBrowser1->navigate(QStringLiteral("css\\kszn.htm"));
    // Runs on every call so settings changed on other pages show here; if the page is still
    // loading, the script is dropped and WebBrowser1DocumentComplete applies the settings later.
    setHtmlFormat();
}

void TksznFrame::fillGuideTree()
{
    TUniQuery query(&DbCtrlForm->UniCtn);
    ctl->execSQL(query, QStringLiteral("SELECT * FROM Exam_ExamWay  order by WparentID,WPriority ;"));
    const QSignalBlocker blocker(treeview1);
    treeview1->setUpdatesEnabled(false);
    treeview1->clear();
    // A parent ID of 0 is a top-level entry; a child whose parent node is not in the tree yet is
    // skipped.
    for (query.first(); query.active() && !query.eof(); query.next()) {
        const TLocalParam param = paramOf(query);
        if (param.FWParentID == 0)
            treeview1->addTopLevelItem(new TGuideNode(param));
        else if (QTreeWidgetItem *parent = findTreeNode(treeview1, param.FWParentID))
            parent->addChild(new TGuideNode(param));
    }
    // Icons are set after every insert, because only then does childCount tell folders from
    // leaves.
    for (QTreeWidgetItemIterator it(treeview1); *it; ++it)
        setNodeImage(*it, (*it)->childCount() > 0 ? ClosedFolder : Leaf);
    treeview1->setUpdatesEnabled(true);
}

void TksznFrame::setNodeImage(QTreeWidgetItem *node, int image)
{
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon, QStyle::SP_FileIcon};
    // image indexes a three-entry array, so it must be a TreeImage value from 0 to 2.
    node->setIcon(0, style()->standardIcon(pixmaps[image]));
}

void TksznFrame::treeview1Expanded(QTreeWidgetItem *node)
{
    // Leaves keep their leaf icon.
    if (node->childCount() > 0)
        setNodeImage(node, OpenFolder);
}

void TksznFrame::treeview1Collapsed(QTreeWidgetItem *node)
{
    if (node->childCount() > 0)
        setNodeImage(node, ClosedFolder);
}

bool TksznFrame::pageReady() const
{
    return !WebBrowser1->url().isEmpty() && !WebBrowser1->isBusy();
}

// The page loads on its own time: what was selected before it was ready is
// shown as soon as it is. Before the learner first opens the guide there is
// nothing to show, and a page that has never been on screen may not answer a
// script, so it is left alone until initInterFace.
void TksznFrame::WebBrowser1DocumentComplete()
{
    if (!built)
        return;
    const auto *node = static_cast<TGuideNode *>(treeview1->currentItem());
    // With no describable entry selected, only the settings are reapplied to the fresh page.
    if (node && !node->data.FWDescription.isEmpty())
        treeview1Change();
    else
        setHtmlFormat();
}

void TksznFrame::treeview1Change()
{
    const auto *node = static_cast<TGuideNode *>(treeview1->currentItem());
    // An entry without a description leaves the page and title as they were; before the page is
    // ready, nothing happens until WebBrowser1DocumentComplete calls here again.
    if (!node || node->data.FWDescription.isEmpty() || !pageReady())
        return;
    if (ctl)
        ctl->makeHTML(node->data.FWDescription, WebBrowser1);
    subTitleLabel->setText(node->data.FWName);
    // makeHTML replaces the page content, so the font settings are applied again afterwards.
    setHtmlFormat();
}

bool TksznFrame::runScript(const QString &script)
{
    if (!pageReady())
        return false;
    // Returns false without running anything while the page is not ready.
    return ctl ? ctl->excuteJSFnc(script, WebBrowser1) : WebBrowser1->execScript(script);
}

void TksznFrame::setHtmlFormat()
{
    const QString size = displaysettings::fontSize();
    storedFont = displaysettings::font();
    displaysettings::selectText(ComboBox2, size);
    displaysettings::selectText(ComboBox1, storedFont);
    // The size goes into the call bare and the font and colour as quoted strings.
    runScript(QStringLiteral("setfont(%1,%2,%3)")
                  .arg(JsonText::bare(size), JsonText::quote(storedFont), JsonText::quote(displaysettings::colour())));
}

void TksznFrame::Preview()
{
    const QString size = ComboBox2->currentText().trimmed();
    // chosenFont falls back on storedFont when the font box gives no usable choice.
    const QString font = fontlist::chosenFont(ComboBox1, storedFont);
    // The empty colour leaves the page's background as it is.
    runScript(QStringLiteral("setfont(%1,%2,\"\")").arg(JsonText::bare(size), JsonText::quote(font)));
    // Both values are written on every change, whichever box was used.
    configini::write(this, {{QStringLiteral("NorConfig"), QStringLiteral("fontSizeZF"), size},
                            {QStringLiteral("NorConfig"), QStringLiteral("fontZF"), font}});
    storedFont = font;
}

void TksznFrame::ComboBox1Select()
{
    Preview();
}

void TksznFrame::ComboBox2Select()
{
    Preview();
}
