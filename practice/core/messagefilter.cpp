/*
 * Hands each filtered event to the hook; with no hook set, nothing is filtered.
 */
#include "messagefilter.h"

MessageFilter::MessageFilter(QObject *parent)
    : QObject(parent)
{
}

bool MessageFilter::eventFilter(QObject *watched, QEvent *event)
{
    return hook && hook(watched, event);
}
