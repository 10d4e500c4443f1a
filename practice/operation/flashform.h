#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QMovie;
class QPushButton;

// The demo window: plays a question's animated help picture (help.gif) above
// every other window until the learner closes it.
class TflashForm : public QDialog
{
    Q_OBJECT
public:
    explicit TflashForm(QWidget *parent = nullptr);
    ~TflashForm() override;

    // The picture to play, set before the window is shown.
    QString imagefile;

    QLabel *Image1 = nullptr;
    QPushButton *RzButton1 = nullptr;
    // The playing picture; owned by the form.
    QMovie *objGif = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormShow();
    void RzButton1Click();
};

// The one instance, set while it exists.
extern TflashForm *flashForm;
