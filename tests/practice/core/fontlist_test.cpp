// The shared font list: which installed families are offered, and that the
// learner's stored font is never lost.
#include "fontlist.h"

#include <QComboBox>
#include <QFontDatabase>
#include <gtest/gtest.h>

namespace {

// A family counts as Chinese if any character lies in 0x4E00 to 0x9FA5, or if its name starts with
// "Noto Sans CJK", which covers Latin-named families such as "Noto Sans CJK SC".
bool hasHan(const QString &family)
{
    for (const QChar c : family)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5)
            return true;
    return family.startsWith(QLatin1String("Noto Sans CJK"));
}

struct FamilyCase
{
    const char *name;
    QStringList installed;
    QString stored;
    QStringList expected;
};

TEST(FontListTest, ChineseFamiliesTable)
{
    const QStringList mixed{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("宋体"),
                            QStringLiteral("Liberation Serif"), QStringLiteral("黑体")};
    // The rows expect installed Chinese families in their installed order. The stored font is
    // added last only when it is not already offered, even if it is Latin-only. Empty names and
    // repeats are dropped, and nothing installed with nothing stored gives an empty list.
    const FamilyCase cases[] = {
        {"only the Chinese families, in order", mixed, QStringLiteral("黑体"),
         {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("宋体"), QStringLiteral("黑体")}},
        {"a stored font that is not installed is kept", mixed, QStringLiteral("楷体"),
         {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("楷体")}},
        {"a stored Latin-only font is offered all the same", mixed, QStringLiteral("DejaVu Sans"),
         {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("DejaVu Sans")}},
        {"no Chinese family installed", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Mono")},
         QStringLiteral("宋体"), {QStringLiteral("宋体")}},
        {"nothing installed", {}, QStringLiteral("宋体"), {QStringLiteral("宋体")}},
        {"nothing installed, nothing stored", {}, QString(), {}},
        {"duplicates and empty names", {QStringLiteral("宋体"), QString(), QStringLiteral("宋体")}, QString(),
         {QStringLiteral("宋体")}},
    };
    for (const FamilyCase &c : cases)
        EXPECT_EQ(fontlist::chineseFamilies(c.installed, hasHan, c.stored), c.expected) << c.name;
}

TEST(FontListTest, BoxOffersInstalledChineseFontsAndKeepsTheStoredOne)
{
    QComboBox box;
    const QString missing = QStringLiteral("不存在的字体");
    // A stored name that is not installed becomes the last item and the current one; every earlier
    // item must support Simplified Chinese.
    fontlist::fillChineseFontBox(&box, missing);
    ASSERT_GE(box.count(), 1);
    EXPECT_EQ(box.currentText(), missing);
    EXPECT_EQ(box.itemText(box.count() - 1), missing);
    for (int i = 0; i < box.count() - 1; ++i)
        EXPECT_TRUE(QFontDatabase::writingSystems(box.itemText(i)).contains(QFontDatabase::SimplifiedChinese))
            << box.itemText(i).toStdString();
    // The suite's setup installs a Chinese font, so the learner has a real choice.
    EXPECT_GE(box.count(), 2);

    // chosenFont returns the current text, or the given fallback when nothing is selected or the
    // box is empty.
    EXPECT_EQ(fontlist::chosenFont(&box, QStringLiteral("黑体")), missing);
    box.setCurrentIndex(-1);
    EXPECT_EQ(fontlist::chosenFont(&box, QStringLiteral("黑体")), QStringLiteral("黑体"));
    box.clear();
    EXPECT_EQ(fontlist::chosenFont(&box, QStringLiteral("宋体")), QStringLiteral("宋体"));
}

} // namespace
