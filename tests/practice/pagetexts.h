#pragma once
// Stored texts that a page script must receive exactly as stored, and what the
// page then shows: blanks, quotes, backslashes, line breaks, escape-like
// sequences, text that would end a hand-written script string, and an image
// tag whose attributes hold blanks.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <string>

namespace pagetexts {

struct PageText
{
    const char *name;
    const char *stored; // the HTML text as the bank or the guide keeps it
    const char *shown;  // what the page shows of it (innerText)
    const char *image;  // the end of the shown image's address, or nullptr
    const char *alt;    // the shown image's alt text
};

inline const PageText texts[] = {
    {"Blanks", "借：1001 库存现金 5000.00 贷：1002 银行存款 5000.00",
     "借：1001 库存现金 5000.00 贷：1002 银行存款 5000.00", nullptr, nullptr},
    {"Backslashes", R"(c:\temp\new\x41)", R"(c:\temp\new\x41)", nullptr, nullptr},
    {"UnicodeEscape", R"(a\u0041b)", R"(a\u0041b)", nullptr, nullptr},
    {"TrailingBackslash", "尾\\", "尾\\", nullptr, nullptr},
    {"Quotes", R"(他说"借"，她说'贷')", R"(他说"借"，她说'贷')", nullptr, nullptr},
    {"ScriptEnd", R"(");document.title="x";(")", R"(");document.title="x";(")", nullptr, nullptr},
    {"LineBreaks", "第一行\n第二行\n第三行", "第一行\n第二行\n第三行", nullptr, nullptr},
    {"ImageTag", R"(见<img src="pic one.png" alt="图 一">图)", "见图", "/css/pic%20one.png", "图 一"},
};

inline std::string nameOf(const PageText &text)
{
    return text.name;
}

// A script that leaves in window.__probe what the element found by selector
// shows: its text, its image's address and alt text, separated by "\u0001".
inline QString probeScript(const QString &selector)
{
    return QStringLiteral("window.__probe = (function () {"
                          "  var e = document.querySelector(%1); if (!e) return null;"
                          "  var i = e.querySelector('img');"
                          "  return [e.innerText, i ? i.getAttribute('src') : '', i ? i.alt : ''].join('\\u0001');"
                          "})();")
        .arg(QLatin1Char('\'') + selector + QLatin1Char('\''));
}

// Whether what probeScript reported is the text shown whole.
inline ::testing::AssertionResult shownWhole(const QVariant &probe, const PageText &text)
{
    const QStringList parts = probe.toString().split(QChar(1));
    if (parts.size() != 3)
        return ::testing::AssertionFailure() << "nothing shown: " << probe.toString().toStdString();
    const QString image = QString::fromUtf8(text.image ? text.image : "");
    const bool imageRight = image.isEmpty() ? parts.at(1).isEmpty() : parts.at(1).endsWith(image);
    if (parts.at(0) != QString::fromUtf8(text.shown) || !imageRight
        || parts.at(2) != QString::fromUtf8(text.alt ? text.alt : ""))
        return ::testing::AssertionFailure() << "shown [" << parts.join(QStringLiteral("] [")).toStdString()
                                             << "], stored " << text.stored;
    return ::testing::AssertionSuccess();
}

} // namespace pagetexts
