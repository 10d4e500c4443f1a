/*
 * Builds the list for font boxes from the installed families that can show Simplified Chinese,
 * keeps the stored font in it, and reads the choice back.
 */
#include "fontlist.h"

#include <QComboBox>
#include <QFontDatabase>

namespace fontlist {

QStringList chineseFamilies(const QStringList &installed, const std::function<bool(const QString &)> &showsChinese,
                            const QString &stored)
{
    QStringList families;
    for (const QString &family : installed)
        if (!family.isEmpty() && !families.contains(family) && showsChinese(family))
            families.append(family);
    if (!stored.isEmpty() && !families.contains(stored))
        families.append(stored);
    return families;
}

void fillChineseFontBox(QComboBox *box, const QString &stored)
{
    const auto showsChinese = [](const QString &family) {
        return !QFontDatabase::isPrivateFamily(family)
               && QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese);
    };
    box->clear();
    box->addItems(chineseFamilies(QFontDatabase::families(), showsChinese, stored));
    // A non-empty stored font is always in the list, so it gets selected; an empty one gives -1,
    // which leaves nothing selected.
    box->setCurrentIndex(box->findText(stored, Qt::MatchExactly));
}

QString chosenFont(const QComboBox *box, const QString &stored)
{
    const QString selected = box->currentText().trimmed();
    // Text that is blank after trimming counts as no choice.
    return selected.isEmpty() ? stored : selected;
}

} // namespace fontlist
