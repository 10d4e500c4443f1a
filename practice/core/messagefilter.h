#pragma once
#include "messagehook.h"

#include <QObject>

// Installed once on the application; hands every event to the current hook.
class MessageFilter : public QObject
{
    Q_OBJECT
public:
    explicit MessageFilter(QObject *parent);

    messagehook::Hook hook;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
