/*
 * Reads settings numbers through NFKC normalization and base-10 toInt. Single values below a
 * minimum, and lists with no valid entry, fall back to the caller's defaults.
 */
#include "settinginteger.h"


namespace settinginteger {

std::optional<int> read(const QString &text)
{
    bool ok = false;
    // NFKC turns full-width digits and spaces into plain ones, so "１２" reads as 12. Fractions,
    // blanks and out-of-range numbers fail toInt.
    const int value = text.normalized(QString::NormalizationForm_KC).trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

int fromText(const QString &text, int defaultValue, int minimum)
{
    const std::optional<int> value = read(text);
    return value && *value >= minimum ? *value : defaultValue;
}

QList<int> listFromText(const QString &text, const QList<int> &defaultValues)
{
    QList<int> values;
    for (const QString &entry : text.split(QLatin1Char(','))) {
        if (const std::optional<int> value = read(entry))
            values.append(*value);
    }
    // "5, x,10" gives [5, 10]. An empty text splits into one empty entry, which fails, so the
    // defaults stand.
    return values.isEmpty() ? defaultValues : values;
}

} // namespace settinginteger
