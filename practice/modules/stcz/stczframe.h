#pragma once
#include "gridheadings.h"

#include <QVector>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TBitmapButton;
class TModuleGrid;
class TNoDataPanel;
class TQueryTableModel;
class WebBrowser;

// The question search: a keyword, the subjects to search in, the matching
// top-level questions in pages of 50, the preview of the chosen hit with its
// sub-questions, its favourite mark and a practice run on it.
class TstczFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TstczFrame(QWidget *parent = nullptr);
    ~TstczFrame() override;

    // Called whenever the page is opened; the subject panel is built once.
    void initInterFace();

    QLineEdit *Edit1;
    QPushButton *ljczBtn;
    QLabel *lblTips;
    QPushButton *czfwBtn;
    QPushButton *sqbtn;
    QScrollArea *ScrollBox1;
    QPushButton *selChoBtn;
    QVector<QCheckBox *> subjectBoxes;
    QWidget *Panel4;
    QLabel *infoLabel;
    TModuleGrid *DBGridEh1;
    TQueryTableModel *dsDsrc;
    TNoDataPanel *pnlNoData;
    WebBrowser *WebBrowser1;
    QWidget *Panel6;
    QLabel *pageLabel;
    QComboBox *pageNumComboBox;
    QPushButton *syyBtn;
    QPushButton *xyyBtn;
    TBitmapButton *lxbyBtn;
    QPushButton *scbtBtn;
    QPushButton *qxscBtn;

    int initCount = 0;
    int pageSize = 50;
    int curPage = 1;
    int pageCount = 0;

    void czfwBtnClick();
    void sqbtnClick();
    void selChoBtnClick();
    void ljczBtnClick();
    void syyBtn1Click();
    void xyyBtn1Click();
    void pageNumComboBoxSelect();
    void DBGridEh1CellClick();
    void DBGridEh1RowChanged();
    void scbtBtnClick(bool on);
    void lxbyBtnClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createSubjectBoxes();
    QStringList checkedSubjectIds() const;
    void showTip(const QString &text);
    void showHitCount(const QString &keyword, int hits);
    void searchPage();
    void setPagingButtons();
    QString currentQCID() const;
    void previewQuestion(const QString &QCID);
    void showFavourite(bool marked);
    void placeSubjectPanel(bool shown);
    void layOut();

    QString json_;
    QString previewedQCID_; // the hit the preview and the favourite buttons show
    TGridHeadings headings_;
};
