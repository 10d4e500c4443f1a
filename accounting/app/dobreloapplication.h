#pragma once
#include <QApplication>

// Dobrelo's application object. The last guard against a dataset error that
// a handler let through: it is shown like every other error, and the event
// loop goes on, instead of the exception ending the learner's run.
class DobreloApplication : public QApplication
{
    Q_OBJECT

public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};
