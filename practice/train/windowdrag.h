#pragma once
#include <QObject>

class QWidget;

// Pressing the mouse on a title picture or label moves its borderless window,
// as long as the window is in its normal state.
class WindowDrag : public QObject
{
    Q_OBJECT
public:
    // Watches the handle; the filter is owned by it.
    static void attach(QWidget *handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
