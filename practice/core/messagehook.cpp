/*
 * Installs one MessageFilter as a direct child of the application and reuses it when it is already
 * there, so a new hook replaces the old one instead of adding a second filter.
 */
#include "messagehook.h"

#include "messagefilter.h"

#include <QCoreApplication>

namespace messagehook {

void setApplicationHook(Hook hook)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Before the application exists, the hook is dropped.
    if (!app)
        return;
    auto *filter = app->findChild<MessageFilter *>(QString(), Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new MessageFilter(app);
        app->installEventFilter(filter);
    }
    filter->hook = std::move(hook);
}

} // namespace messagehook
