#pragma once
#include <QObject>

class QAbstractButton;
class QButtonGroup;
class QPushButton;
class QWidget;

// The view switches of a module page: buttons of which exactly one is held
// down, the one of the view shown. A click on a button emits its view.
class TViewButtons : public QObject
{
    Q_OBJECT
public:
    explicit TViewButtons(QWidget *page);

    // A new button for `view`, placed by the page.
    QPushButton *add(const char *objectName, const QString &caption, int view);
    // Holds the button of `view` down and lets the others up.
    void setDown(int view);
    // The view whose button is down; -1 before any.
    int down() const;

signals:
    void clicked(int view);

private:
    QWidget *page_;
    QButtonGroup *group_;
};
