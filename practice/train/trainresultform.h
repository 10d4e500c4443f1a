#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class WebBrowser;

// The statistics of the last grading in the results page css\testResult.html.
class TtrainResultForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtrainResultForm(QWidget *parent = nullptr);
    ~TtrainResultForm() override;

    QLabel *imgtop = nullptr;
    QLabel *lbl1 = nullptr;
    WebBrowser *WebBrowser1 = nullptr;
    QPushButton *qdBtn = nullptr;
    QPushButton *closeBtn = nullptr;

    void qdBtnClick();
    void closeBtnClick();
    void FormShow();
    void WebBrowser1DocumentComplete();
    // Hands the results, the display settings and the title word to the page.
    void loadResultPage(const QString &json);

protected:
    void showEvent(QShowEvent *event) override;
};

extern TtrainResultForm *trainResultForm;
