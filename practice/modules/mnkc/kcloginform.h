#pragma once
#include <QDialog>
#include <QMap>

class QFrame;
class QLabel;
class QStackedWidget;
class TBitmapButton;

// The exam-room notice of the full exam: one page per subject with the rules
// of its exam, a start and a stop button. Shown modally before each subject's
// exam; its result is 1 for start and 2 for stop.
class TkcloginForm : public QDialog
{
    Q_OBJECT
public:
    explicit TkcloginForm(QWidget *parent = nullptr);
    ~TkcloginForm() override;

    // Shows the notice page of the subject; false when no page belongs to
    // that name (the current page then stays).
    bool ActivePageByQname(const QString &Qname);

    QFrame *Panel1;
    QStackedWidget *RzPageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QWidget *TabSheet3;
    QLabel *Image1;
    QLabel *Image2;
    QLabel *Image3;
    TBitmapButton *BitmapButton1;
    TBitmapButton *BitmapButton2;
    TBitmapButton *BitmapButton3;
    TBitmapButton *BitmapButton4;
    TBitmapButton *BitmapButton5;
    TBitmapButton *BitmapButton6;

    void FormShow();
    void BitmapButton1Click();
    void BitmapButton2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    QWidget *createPage(const QString &picture, QLabel **image, TBitmapButton **start, TBitmapButton **stop);

    // Subject name -> page index.
    QMap<QString, int> activeStrList;
};

// The one instance, set while it exists.
extern TkcloginForm *kcloginForm;
