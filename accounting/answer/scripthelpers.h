#pragma once
#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <functional>

class QJSEngine;

// The string, conversion and date routines that answer scripts call as
// global functions, with the names and results of the routines the question
// authors know (FloatToStr gives 15 significant digits, dates are "yyyy-MM-dd").
// Dates cross into scripts as script dates at local midnight.
class ScriptHelpers : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Makes every routine below a global function of the engine.
    void install(QJSEngine &engine);
    // How DataSet(name) finds a dataset; it returns null without one.
    void setDataSetLookup(std::function<QObject *(const QString &name)> lookup) { lookup_ = std::move(lookup); }

    // Another dataset of the data module, read only; null when there is none.
    Q_INVOKABLE QObject *DataSet(const QString &name) const;

    Q_INVOKABLE QString Trim(const QString &text) const;
    Q_INVOKABLE QString UpperCase(const QString &text) const;
    Q_INVOKABLE QString LowerCase(const QString &text) const;
    // index counts from 1; a start beyond the text gives "".
    Q_INVOKABLE QString Copy(const QString &text, int index, int count) const;
    // 1-based position of sub in text, 0 when absent.
    Q_INVOKABLE int Pos(const QString &sub, const QString &text) const;
    Q_INVOKABLE int Length(const QString &text) const;
    // The number of bytes the text takes in the system code page (GBK): a
    // Chinese character counts 2, as field widths count.
    Q_INVOKABLE int AnsiLength(const QString &text) const;
    // flags: an array of "rfReplaceAll" and "rfIgnoreCase"; without
    // rfReplaceAll only the first occurrence is replaced.
    Q_INVOKABLE QString StringReplace(const QString &text, const QString &from, const QString &to,
                                      const QJSValue &flags = QJSValue()) const;

    Q_INVOKABLE QString IntToStr(double value) const;
    Q_INVOKABLE int StrToInt(const QString &text) const;
    Q_INVOKABLE QString FloatToStr(double value) const;
    Q_INVOKABLE double StrToFloat(const QString &text) const;
    // Format such as "0.00", "#,##0.00" or "0".
    Q_INVOKABLE QString FormatFloat(const QString &format, double value) const;
    // Rounds to the power of ten given by digit: -2 to cents, 0 to a whole
    // number, 2 to hundreds; halves go away from zero, by the value as written
    // (RoundTo(2.675, -2) is 2.68).
    Q_INVOKABLE double RoundTo(double value, int digit) const;

    Q_INVOKABLE QString DateToStr(const QDateTime &date) const;
    Q_INVOKABLE QDateTime StrToDate(const QString &text) const;
    // Tokens yyyy yy mm m dd d hh h nn n ss s; other characters stand as they are.
    Q_INVOKABLE QString FormatDateTime(const QString &format, const QDateTime &date) const;
    Q_INVOKABLE int YearOf(const QDateTime &date) const;
    Q_INVOKABLE int MonthOf(const QDateTime &date) const;
    Q_INVOKABLE int DayOf(const QDateTime &date) const;
    // The current local date and time.
    Q_INVOKABLE QDateTime Now() const;
    // The date months later (earlier when negative); a day past the end of
    // the new month becomes its last day (2014-01-31 plus one month is 2014-02-28).
    Q_INVOKABLE QDateTime IncMonth(const QDateTime &date, int months = 1) const;

private:
    void fail(const QString &message) const;

    std::function<QObject *(const QString &name)> lookup_;
};
