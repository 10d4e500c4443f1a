#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The note editor of a question. Its callers fill and read Memo1 themselves.
// Returns 1 for save and 2 for cancel.
class TtrainKsbjForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtrainKsbjForm(QWidget *parent = nullptr);
    ~TtrainKsbjForm() override;

    QLabel *imgtop = nullptr;
    QLabel *lbl1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *bcBtn = nullptr;
    QPushButton *qxBtn = nullptr;
    QPushButton *closeBtn = nullptr;

    void bcBtnClick();
    void qxBtnClick();
    void closeBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// The one instance, set while it exists.
extern TtrainKsbjForm *trainKsbjForm;
