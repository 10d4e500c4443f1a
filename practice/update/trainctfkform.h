#pragma once
#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class WebBrowser;

// The error feedback dialog: the reported question in the feedback page, ten
// reasons to tick and an explanation, sent to the service with the learner's
// and the product's data. The practice window sets feedbackQCID,
// feedbackDisplayID and feedbackShowsAnswer before it shows the dialog modally.
class TtrainCtfkForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtrainCtfkForm(QWidget *parent = nullptr);
    ~TtrainCtfkForm() override;

    QLabel *imgtop = nullptr;
    QLabel *lbl1 = nullptr;
    QPushButton *closeBtn = nullptr;
    WebBrowser *WebBrowser1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QTextEdit *RichEdit1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *qdBtn = nullptr;
    QPushButton *qxBtn = nullptr;
    // eCBox1 .. eCBox10 in number order.
    QList<QCheckBox *> reasonBoxes;

    // The question JSON built at the last show.
    QString feedbackJson;

    void FormShow();
    void makeCtfkHtmlPage();
    void qdBtnClick();
    void qxBtnClick();
    // Sends the report; throws ServiceError when the service cannot take it.
    void sendFeedback();

    // The question and its sub-questions (highest Priority first) as the page
    // takes them; without withAnswer their reference answers and analyses are empty.
    static QString questionJson(const QString &QCID, const QString &DisplayID, bool withAnswer = true);

protected:
    void showEvent(QShowEvent *event) override;

private:
    static QString questionRows(const QString &QCID, const QString &DisplayID, bool withAnswer);
    void sendFailed(const QString &reason);
    void createReasons();
    QString explanation() const;
};
