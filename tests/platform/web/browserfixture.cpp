/*
 * Gives each test one shown WebBrowser, sized 1006 by 656, that records every command address it
 * delivers and counts document-complete signals. load, evaluate and commandTails all work on that
 * browser, so they are usable only between SetUp and TearDown.
 */
#include "browserfixture.h"

#include <QSignalSpy>

void BrowserFixture::SetUp()
{
    browser = std::make_unique<WebBrowser>();
    browser->resize(1006, 656);
    browser->show();
    QObject::connect(browser.get(), &WebBrowser::commandNavigation,
                     [this](const QString &address) { commands << address; });
    QObject::connect(browser.get(), &WebBrowser::documentComplete, [this] { ++documentCompletes; });
}

void BrowserFixture::TearDown()
{
    browser.reset();
}

// The spy is made before navigate, so a document-complete that fires quickly is still caught.
// False means none arrived within 20 seconds.
bool BrowserFixture::load(const QString &path)
{
    QSignalSpy complete(browser.get(), &WebBrowser::documentComplete);
    browser->navigate(path);
    return complete.wait(20000);
}

QVariant BrowserFixture::evaluate(const QString &expression)
{
    if (!browser->execScript(QStringLiteral("window.__probe = (") + expression + QStringLiteral(");")))
        return QStringLiteral("script error: ") + browser->lastScriptError();
    return browser->pageVariable(QStringLiteral("__probe"));
}

QStringList BrowserFixture::commandTails() const
{
    QStringList tails;
    for (const QString &address : commands)
        tails << address.mid(address.indexOf(QLatin1Char('*')));
    return tails;
}
