#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class WebBrowser;

// The exam-guide page of the main window: the guide entries of Exam_ExamWay
// in a tree, the selected entry's text in the single-question page, and the
// page's font and size, which are the display settings of every question page.
class TksznFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TksznFrame(QWidget *parent = nullptr);

    // Called by the main window each time it brings this page to the front.
    void initInterFace();
    // Applies the stored font, size and colour to the boxes and the page.
    void setHtmlFormat();
    // Shows the boxes' font and size in the page and stores them.
    void Preview();

    QTreeWidget *treeview1;
    WebBrowser *WebBrowser1;
    QLabel *subTitleLabel;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    // Calls of initInterFace so far.
    int initCalls = 0;

    // Handlers.
    void treeview1Change();
    void treeview1Expanded(QTreeWidgetItem *node);
    void treeview1Collapsed(QTreeWidgetItem *node);
    void ComboBox1Select();
    void ComboBox2Select();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createTree();
    void createFontBoxes();
    void fillGuideTree();
    void setNodeImage(QTreeWidgetItem *node, int image);
    // True when the page has loaded and can take scripts.
    bool pageReady() const;
    void WebBrowser1DocumentComplete();
    bool runScript(const QString &script);

    bool built = false;
    // The font read last, kept when the font box has no selection.
    QString storedFont;
};
