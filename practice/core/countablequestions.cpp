/*
 * Builds the clause that leaves composite types out, and its bound values, from the
 * parentTypeNoStr setting, and turns counts into rounded percentages.
 */
#include "countablequestions.h"

#include "ctl.h"
#include "settinginteger.h"

#include <QStringList>
#include <cmath>

namespace countable {

namespace {

QList<int> compositeTypes()
{
    return settinginteger::listFromText(parentTypeNoStr, {9, 11});
}

} // namespace

QString condition()
{
    // There is one placeholder per type, so condition() and values() must agree; both re-read the
    // setting through compositeTypes().
    const QStringList marks(compositeTypes().size(), QStringLiteral("?"));
    return QStringLiteral(" [TypeNo] not in (") + marks.join(QLatin1Char(',')) + QStringLiteral(") ");
}

QVariantList values(int times)
{
    const QList<int> types = compositeTypes();
    QVariantList result;
    // The types repeat in order once per use of the clause: types {9, 11} with times 2 give 9, 11,
    // 9, 11.
    for (int i = 0; i < times; ++i)
        for (int type : types)
            result.append(type);
    return result;
}

int gaugePercent(qint64 part, qint64 whole)
{
    if (whole == 0)
        return 0;
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return int(std::nearbyint(double(part) / double(whole) * 100.0));
}

} // namespace countable
