/*
 * Reads the question pages' display settings from config.ini with fallbacks, and supplies the
 * font-size list and a combo-box selection helper.
 */
#include "displaysettings.h"

#include "kevro.h"
#include "settinginteger.h"

#include <QComboBox>

namespace displaysettings {

namespace {

// There are two fallbacks: `missing` goes to readINIValue for an absent key, and `empty` replaces
// a value that came back empty.
QString read(const char *section, const char *key, const QString &missing, const QString &empty)
{
    const QString value = TKevro::readINIValue(QStringLiteral("config.ini"), QLatin1String(section),
                                               QLatin1String(key), missing);
    return value.isEmpty() ? empty : value;
}

} // namespace

QString fontSize()
{
    const QString text = read("NorConfig", "fontSizeZF", QStringLiteral("14"), QStringLiteral("14"));
    // Whatever text is stored is passed through settinginteger::fromText with 14 and 1 and then
    // turned back into text.
    return QString::number(settinginteger::fromText(text, 14, 1));
}

QString font()
{
    return read("NorConfig", "fontZF", QStringLiteral("宋体"), QStringLiteral("宋体"));
}

QString colour()
{
    // Unlike the font settings, a missing colour and an empty colour give different defaults.
    return read("bjColorModel", "color", QStringLiteral("#F1FDF1"), QStringLiteral("#FDFDFD"));
}

QStringList fontSizes()
{
    return {QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
            QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
            QStringLiteral("28"), QStringLiteral("35"), QStringLiteral("48")};
}

void selectText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    // findText gives -1 when no item matches, and then the current index is left as it was.
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace displaysettings
