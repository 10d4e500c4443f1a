#pragma once
#include <QString>

class QDialog;

// The feedback dialog is built above the practice
// window and created once at start-up; the window finds their one instance by
// class name among the application's top-level widgets.
class FormLookup
{
public:
    FormLookup() = delete;

    // The instance of that class, or null while none exists.
    static QDialog *find(const char *className);
};
