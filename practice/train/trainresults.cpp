/*
 * Turns the answer-card entries of a practice run into one statistics row per section plus a total
 * row, and renders them as the JSON array the results page reads. count walks the sections in
 * order. For each one it builds a row with sectionRow, adds the row into the total and collects
 * the row's JSON from rowJson. rate gives the right-answer percentage and decimal its text.
 */
#include "trainresults.h"

#include "jsontext.h"

#include <QStringList>
#include <cfenv>
#include <cmath>

double TrainResults::rate(int right, int num, int notDone)
{
    const int done = num - notDone;
    // A run with no answered entries gives 0 instead of dividing by zero.
    if (done == 0)
        return 0;
    // Scaled to hundredths first so that exact halves stay exact; nearbyint
    // rounds them to the even neighbour in the default rounding mode.
    std::fesetround(FE_TONEAREST);
    // Example: right 2, done 3 gives 20000/3 = 6666.67, which rounds to 6667; divided by 100 that
    // is 66.67.
    return std::nearbyint(double(right) * 10000.0 / double(done)) / 100.0;
}

QString TrainResults::decimal(double value)
{
    return QString::number(value, 'g', 15);
}

TTestData TrainResults::sectionRow(const TDescInfo &section, const QHash<int, double> &scoreBySID, int groupMode)
{
    TTestData row;
    row.TypeName = section.BigName;
    const int entries = int(section.QuesList.size());
    // The suffix appears only when sub-questions make the entry count differ. Example: Count 2
    // with 5 entries gives "(共2大题,5小题)".
    if (section.Count != entries)
        row.TypeName += QStringLiteral("(共%1大题,%2小题)").arg(section.Count).arg(entries);
    row.QuesNum = entries;
    for (const TActionQuestion &entry : section.QuesList) {
        // In groupMode 2 each entry's own QuesScore counts. Otherwise the score of its SID counts,
        // and 0 when the SID is missing from scoreBySID.
        const double score = groupMode == 2 ? entry.QuesScore : scoreBySID.value(entry.SID, 0);
        row.SunScore += score;
        // An unanswered entry counts only as not done. An answered entry whose IsOK is anything
        // but "1", such as an operation result "2", is neither right nor scored.
        if (entry.IsDo == QLatin1String("0")) {
            ++row.IsNoDo;
        } else if (entry.IsOK == QLatin1String("1")) {
            ++row.IsRight;
            row.MyScore += score;
        }
    }
    // Wrong is what remains, so the three counts always add up to QuesNum.
    row.IsError = row.QuesNum - row.IsNoDo - row.IsRight;
    row.Rate = rate(row.IsRight, row.QuesNum, row.IsNoDo);
    return row;
}

QString TrainResults::rowJson(const TTestData &row)
{
    // The counts and scores are written as JSON strings; only the type name goes through
    // JsonText::quote.
    return QStringLiteral("{\"type\":") + JsonText::quote(row.TypeName) + QStringLiteral(",\"sumNum\":\"")
           + QString::number(row.QuesNum) + QStringLiteral("\",\"RNum\":\"") + QString::number(row.IsRight)
           + QStringLiteral("\",\"WNum\":\"") + QString::number(row.IsError) + QStringLiteral("\",\"NNum\":\"")
           + QString::number(row.IsNoDo) + QStringLiteral("\",\"sumScore\":\"") + decimal(row.SunScore)
           + QStringLiteral("\",\"score\":\"") + decimal(row.MyScore) + QStringLiteral("\",\"rate\":\"")
           + decimal(row.Rate) + QStringLiteral("\"}");
}

TrainResults TrainResults::count(const TPracticeInfo &info, const QHash<int, double> &scoreBySID, int groupMode)
{
    TrainResults results;
    results.total.TypeName = QStringLiteral("合计");
    QStringList texts;
    for (const TDescInfo &section : info.sections) {
        const TTestData row = sectionRow(section, scoreBySID, groupMode);
        results.total.QuesNum += row.QuesNum;
        results.total.IsRight += row.IsRight;
        results.total.IsError += row.IsError;
        results.total.IsNoDo += row.IsNoDo;
        results.total.SunScore += row.SunScore;
        results.total.MyScore += row.MyScore;
        results.rows.push_back(row);
        texts.append(rowJson(row));
    }
    // The total rate comes from the summed counts, not from the section rates. Example: sections
    // at 1/1 and 0/3 give 25, not 50.
    results.total.Rate = rate(results.total.IsRight, results.total.QuesNum, results.total.IsNoDo);
    // The total goes last, both in rows and in the JSON array.
    results.rows.push_back(results.total);
    texts.append(rowJson(results.total));
    results.sRate = decimal(results.total.Rate);
    results.resultJson = QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
    return results;
}
