/*
 * Filters the view's navigations. An address holding '*' becomes a commandAddress signal and is
 * cancelled, and subframe loads pass. Main-frame navigations go ahead only when they are typed,
 * redirected or otherwise program-started, and each accepted one is announced through
 * documentReplaced.
 */
#include "commandpage.h"

CommandPage::CommandPage(QObject *parent)
    : QWebEnginePage(parent)
{
}

bool CommandPage::isCommandAddress(const QUrl &url)
{
    return url.toString().contains(QLatin1Char('*'));
}

QString CommandPage::addressText(const QUrl &url)
{
    return url.toString(QUrl::EncodeSpaces);
}

bool CommandPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isCommandAddress(url)) {
        emit commandAddress(addressText(url));
        return false;
    }
    if (!isMainFrame)
        return true;
    // Only the program moves the page to another document.
    const bool accepted =
        type == NavigationTypeTyped || type == NavigationTypeRedirect || type == NavigationTypeOther;
    if (accepted)
        emit documentReplaced();
    return accepted;
}
