#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// Asks whether to leave an answered practice run that is not graded.
// Returns 1 (leave: grade, store and close) or 2 (stay).
class TpiyueMsgForm : public QDialog
{
    Q_OBJECT
public:
    explicit TpiyueMsgForm(QWidget *parent = nullptr);
    ~TpiyueMsgForm() override;

    QLabel *imgtop = nullptr;
    QLabel *lbl1 = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *bcBtn = nullptr;
    QPushButton *qxBtn = nullptr;
    QPushButton *closeBtn = nullptr;

    void bcBtnClick();
    void qxBtnClick();
    void closeBtnClick();
};

extern TpiyueMsgForm *piyueMsgForm;
