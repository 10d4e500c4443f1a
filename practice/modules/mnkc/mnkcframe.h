#pragma once
#include "gridheadings.h"

#include <QString>
#include <QTreeWidgetItem>
#include <QWidget>

class QLabel;
class QTreeWidget;
class TBitmapButton;
class TModuleGrid;
class TQueryTableModel;

// The data of one subject node of the exam room's tree.
struct TRandomNotRec
{
    QString QID;
    QString QName;
};

// A subject node; its record goes with it.
class TRandomNotNode : public QTreeWidgetItem
{
public:
    explicit TRandomNotNode(const TRandomNotRec &record)
        : data(record)
    {
        setText(0, record.QName);
    }

    TRandomNotRec data;
};

// The mock exam room: the top-level subjects that have fixed papers, the
// papers of the selected subject, and a timed exam on the chosen paper. The
// same unit draws the random papers of the full exam (CreateRandomArray).
class TmnkcFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TmnkcFrame(QWidget *parent = nullptr);
    ~TmnkcFrame() override;

    // Called each time the page is brought to the front; only the first call
    // fills the page, later ones leave it as the learner left it.
    void initInterface();
    // Draws one random paper per top-level subject into randomPaperList.
    void CreateRandomArray();

    QTreeWidget *TreeView1;
    TModuleGrid *DBGridEh1;
    QLabel *subTitleLabel;
    TBitmapButton *praBtn;
    // The grid's data source: the rows of mnkcZQuery.
    TQueryTableModel *dsDsrc;
    // Calls of initInterface so far.
    int initCalls = 0;

    void TreeView1Change();
    void TreeView1Expanded(QTreeWidgetItem *node);
    void TreeView1Collapsed(QTreeWidgetItem *node);
    void praBtnClick();

    void fillSubjectTree();
    void listPapers(const QString &QID);
    void startFixedPaper(const QString &FID);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createGrid();
    void placeHeadings();
    void setFolderImage(QTreeWidgetItem *node, bool open);

    TGridHeadings headings_;
};
