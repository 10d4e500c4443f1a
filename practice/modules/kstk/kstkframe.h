#pragma once
#include "gridheadings.h"
#include "modulegrid.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class TBitmapButton;
class TQueryTableModel;

// The question-bank page of the main window: the subject tree, the chapters
// of the selected subject with their counts, progress and accuracy, and the
// four chapter practices, which run in the practice window.
class TkstkFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TkstkFrame(QWidget *parent = nullptr);
    ~TkstkFrame() override;

    // Called by the main window each time it brings this page to the front.
    void initInterFace();
    // Loads the selected subject again (after a practice run).
    void ReInitInterFace();

    QTreeWidget *TreeView1;
    TModuleGrid *DBGridEh1;
    QLabel *subTitleLabel;
    QProgressBar *JinDugauge;
    QProgressBar *RightGauge;
    QLabel *lblChapterInfo;
    QLabel *chapNoLabel;
    QLabel *chapErrorLabel;
    QLabel *chapCollLabel;
    TBitmapButton *praBtn;
    // The grid's data source: the rows of kstkZQuery.
    TQueryTableModel *dsDsrc;

    bool isFillTree = false;

    // Handlers.
    void TreeView1Change(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void TreeView1Expanded(QTreeWidgetItem *node);
    void TreeView1Collapsed(QTreeWidgetItem *node);
    void kstkZQueryAfterScroll();
    void DBGridEh1DblClick();
    void praBtnClick();
    void chapNoLabelClick();
    void chapErrorLabelClick();
    void chapCollLabelClick();

    void fillSubjectTree();
    void loadChapterList(int QID);
    void showSubjectSummary(int QID);
    void showChapterInfo();
    // Runs the chapter practice of the current row; the practice window's result.
    int startChapterPractice(int kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createTree();
    void createSummary();
    void createGrid();
    void createChapterBar();
    void placeHeadings();
    void loadSubject(QTreeWidgetItem *node);
    void practiseKeepingRow(int kind);
    void setFolderImage(QTreeWidgetItem *node, bool open);
    void autoExpand(QTreeWidgetItem *current, QTreeWidgetItem *previous);

    TGridHeadings headings_;
};
