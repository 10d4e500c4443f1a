/*
 * Returns the first top-level widget whose class name matches exactly. It is cast to QDialog, so a
 * widget of that name that is not a dialog gives null.
 */
#include "formlookup.h"

#include <QApplication>
#include <QDialog>

QDialog *FormLookup::find(const char *className)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qstrcmp(widget->metaObject()->className(), className) == 0)
            return qobject_cast<QDialog *>(widget);
    return nullptr;
}
