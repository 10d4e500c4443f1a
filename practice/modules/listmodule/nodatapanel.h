#pragma once
#include <QWidget>

class QLabel;

// The notice a module page shows over its grid when there is nothing to list:
// one centred text that links to where the learner can start (lbl1).
class TNoDataPanel : public QWidget
{
    Q_OBJECT
public:
    TNoDataPanel(const QString &text, QWidget *parent = nullptr);

    QLabel *lbl1;

signals:
    // The learner clicked the text.
    void linkClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
