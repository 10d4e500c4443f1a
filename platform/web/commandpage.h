#pragma once
#include <QWebEnginePage>

// The page behind WebBrowser. The question pages report what the learner does by
// navigating to a command address (an address holding "*"); such a navigation is
// cancelled here, so the page stays, and handed on through commandAddress().
// Navigations the page starts on its own (links, form posts, history steps) are
// cancelled too: a question page must never be left behind in the middle of a run.
class CommandPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit CommandPage(QObject *parent = nullptr);

    static bool isCommandAddress(const QUrl &url);

    // The address as the program reads it. Blanks are kept encoded: the program
    // splits an address at blanks, and a program folder may contain one.
    static QString addressText(const QUrl &url);

signals:
    void commandAddress(const QString &address);
    // The main frame goes on to another document (cancelled navigations report
    // a started load as well, so that signal cannot tell).
    void documentReplaced();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
