#include "examlength.h"

#include "kevro.h"
#include "settinginteger.h"

#include <climits>

namespace examlength {

namespace {

QString withoutUnit(const QString &text)
{
    QString number = text.normalized(QString::NormalizationForm_KC).trimmed();
    for (const QString &unit : {QStringLiteral("分钟"), QStringLiteral("分")}) {
        if (number.endsWith(unit)) {
            number.chop(unit.size());
            break;
        }
    }
    return number;
}

} // namespace

Reading fromText(const QString &text)
{
    Reading reading;
    reading.text = text;
    if (text.trimmed().isEmpty())
        return reading; // a key left empty stands for the default, as a missing one does
    // 0 keeps its meaning of an exam without a countdown; the upper bound keeps
    // the length in seconds within the counter.
    const std::optional<int> minutes = settinginteger::read(withoutUnit(text));
    if (minutes && *minutes >= 0 && *minutes <= INT_MAX / 60)
        reading.seconds = *minutes * 60;
    else
        reading.readable = false;
    return reading;
}

Reading read()
{
    return fromText(TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("NorConfig"),
                                         QStringLiteral("ExamTestTime"), QString::number(defaultMinutes)));
}

QString unreadableMessage(const Reading &reading)
{
    return QStringLiteral("考试时长设置（config.ini 中 [NorConfig] 节的 ExamTestTime 项）“") + reading.text
           + QStringLiteral("”不是分钟数，本次考试按") + QString::number(defaultMinutes)
           + QStringLiteral("分钟计时。");
}

} // namespace examlength
