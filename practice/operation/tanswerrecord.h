#pragma once
#include <QString>

// One stored answer comparison: the question and its comparison grid as text
// (one line per grid row, the cells of a row joined as delimited text).
struct TanswerRecord
{
    QString QID;
    QString answerGridStr;
};
