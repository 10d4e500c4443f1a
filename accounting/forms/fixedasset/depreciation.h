#pragma once
#include <QString>
#include <optional>

// The depreciation preview of an asset card. Only the straight-line method
// ("平均年限") is previewed; the other methods leave the preview as it was.
namespace depreciation {

struct Figures
{
    QString yearAmount;  // two decimals
    QString monthAmount; // two decimals
    QString yearRate;    // "10.00%"
    QString monthRate;   // "0.83%"
};

// The figures for an original value over a life in whole years, or nothing
// when the method is not straight line, the value is not above 0 or the life
// is not above 0.
std::optional<Figures> compute(double originalValue, int years, const QString &method);

} // namespace depreciation
