#include "amounttext.h"
#include "money.h"

#include <QRegularExpression>
#include <QValidator>
#include <cmath>
#include <cstdlib>

namespace amounttext {
namespace {

class AmountValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        bool ok = false;
        if (input.trimmed().isEmpty())
            return Acceptable;
        parse(input, &ok);
        if (ok)
            return Acceptable;
        bool converted = false;
        input.trimmed().toDouble(&converted);
        // A number out of range stays refused; only an unfinished number
        // ("-", "12.", "1e") may still become one.
        static const QRegularExpression unfinished(QStringLiteral("^\\s*[-+]?\\d*\\.?\\d*([eE][-+]?)?\\s*$"));
        return !converted && unfinished.match(input).hasMatch() ? Intermediate : Invalid;
    }
};

} // namespace

double parse(const QString &text, bool *ok)
{
    bool converted = false;
    const double value = text.trimmed().toDouble(&converted);
    *ok = converted && money::inRange(value);
    return *ok ? value : 0.0;
}

QString format(double amount)
{
    QString text = QString::number(amount, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString centDigits(double amount)
{
    const long long cents = std::llabs(money::toCents(amount));
    return cents == 0 ? QString() : QString::number(cents);
}

QValidator *validator(QObject *parent)
{
    return new AmountValidator(parent);
}

} // namespace amounttext
