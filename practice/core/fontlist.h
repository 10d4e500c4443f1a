#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;

// Every font box of the program lists the same fonts: the installed families
// that can show Simplified Chinese, since the question pages are Chinese text.
// The learner's stored font is always offered, even when this machine lacks it,
// so opening and closing a settings window never loses the choice.
namespace fontlist {

// The families of `installed` for which `showsChinese` holds, in their order,
// followed by `stored` when it is not among them and not empty.
QStringList chineseFamilies(const QStringList &installed, const std::function<bool(const QString &)> &showsChinese,
                            const QString &stored);

// Fills `box` with the installed Chinese families and `stored`, and selects `stored`.
void fillChineseFontBox(QComboBox *box, const QString &stored);

// The font to save from `box`: its selection, or `stored` when nothing is selected.
QString chosenFont(const QComboBox *box, const QString &stored);

} // namespace fontlist
