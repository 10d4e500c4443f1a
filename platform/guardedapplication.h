#pragma once
#include <QApplication>
#include <exception>

// The application object of both programs. Qt's event loop cannot carry an
// exception: one that a handler lets through would end the program by abort,
// with nothing said and nothing cleaned up. Here it stops at the event that
// raised it, the learner is told in a message box, and the program ends as
// when it is asked to terminate: every event loop returns and main() ends
// normally, with errorStatus.
class GuardedApplication : public QApplication
{
    Q_OBJECT

public:
    using QApplication::QApplication;

    static constexpr int errorStatus = 1;

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    // Called with the exception that a handler let through. A program may
    // handle some kinds itself and pass the rest on to this one.
    virtual void escaped(std::exception_ptr error);
};
