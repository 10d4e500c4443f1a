#pragma once
#include "webbrowser.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// The page of the tests that probe the browser itself.
inline const QString probePage = QStringLiteral(WEB_FIXTURES "/probe.htm");

// A shown WebBrowser that records the command addresses it delivers.
class BrowserFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a page and waits for its document-complete signal.
    bool load(const QString &path);
    // Evaluates an expression in the page and returns its value.
    QVariant evaluate(const QString &expression);
    // The part of each delivered address from the "*" on, in delivery order.
    QStringList commandTails() const;

    std::unique_ptr<WebBrowser> browser;
    QStringList commands;
    int documentCompletes = 0;
};
