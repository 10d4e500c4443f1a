#include "settinginteger.h"


namespace settinginteger {

int fromText(const QString &text, int defaultValue, int minimum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok && value >= minimum ? value : defaultValue;
}

QList<int> listFromText(const QString &text, const QList<int> &defaultValues)
{
    QList<int> values;
    for (const QString &entry : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int value = entry.trimmed().toInt(&ok, 10);
        if (ok)
            values.append(value);
    }
    return values.isEmpty() ? defaultValues : values;
}

} // namespace settinginteger
