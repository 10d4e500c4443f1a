#pragma once
#include "guardedapplication.h"

// Dobrelo's application object. A dataset error that a handler let through
// is shown like every other error and the event loop goes on, instead of the
// exception ending the learner's run; any other exception ends the program
// cleanly, as in every program of the suite.
class DobreloApplication : public GuardedApplication
{
    Q_OBJECT

public:
    using GuardedApplication::GuardedApplication;

    // The program's name (its settings and files) and its title, the caption
    // of its boxes and of a window without a caption of its own: the system
    // is titled after its main window.
    static void nameProgram();

protected:
    void escaped(std::exception_ptr error) override;
};
