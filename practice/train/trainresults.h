#pragma once
#include "trainrecords.h"

#include <QHash>
#include <QString>
#include <vector>

// The statistics of a run: one row per section and the total row "合计".
class TrainResults
{
public:
    std::vector<TTestData> rows; // sections, then the total
    TTestData total;
    QString resultJson;
    QString sRate;

    // scoreBySID: the Score of the first Exam_ScoreOfQues row (Type2=1) of each SID.
    static TrainResults count(const TPracticeInfo &info, const QHash<int, double> &scoreBySID, int groupMode);

    // right / (num - notDone) * 100 to two decimals, a half going to the even neighbour; 0 when nothing was done.
    static double rate(int right, int num, int notDone);
    // Shortest decimal text of at most 15 significant digits ("100", "66.67").
    static QString decimal(double value);

private:
    static TTestData sectionRow(const TDescInfo &section, const QHash<int, double> &scoreBySID, int groupMode);
    static QString rowJson(const TTestData &row);
};
