#pragma once
#include <QDialog>

class ExamDateEdit;
class QLabel;
class TBitmapButton;

// The exam-date dialog: the learner sets the date of the exam that the home
// page counts down to. Returns 1 when the date was stored, 2 when cancelled.
class TexamAlarmForm : public QDialog
{
    Q_OBJECT
public:
    explicit TexamAlarmForm(QWidget *parent = nullptr);
    ~TexamAlarmForm() override;

    QLabel *imgtop;
    QLabel *lbl1;
    TBitmapButton *closeBtn;
    QLabel *Label1;
    ExamDateEdit *DateTimePicker1;
    TBitmapButton *qdBtn;
    TBitmapButton *qxBtn;
    QWidget *imgbottom;
    QWidget *imgleft;
    QWidget *imgright;

    void FormShow();
    void DateTimePicker1CloseUp();
    void qdBtnClick();
    void qxBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrame();
    bool takeTypedDate();
    void refusePastDate();
    void imgtopMouseDown();
};

extern TexamAlarmForm *examAlarmForm;
