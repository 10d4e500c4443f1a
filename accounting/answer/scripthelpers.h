#pragma once
#include <QDateTime>
#include <QObject>
#include <QVariant>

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

    Q_INVOKABLE QString Trim(const QString &text) const;
    Q_INVOKABLE QString UpperCase(const QString &text) const;
    Q_INVOKABLE QString LowerCase(const QString &text) const;
    // index counts from 1; a start beyond the text gives "".
    Q_INVOKABLE QString Copy(const QString &text, int index, int count) const;
    // 1-based position of sub in text, 0 when absent.
    Q_INVOKABLE int Pos(const QString &sub, const QString &text) const;
    Q_INVOKABLE int Length(const QString &text) const;

    Q_INVOKABLE QString IntToStr(double value) const;
    Q_INVOKABLE int StrToInt(const QString &text) const;
    Q_INVOKABLE QString FloatToStr(double value) const;
    Q_INVOKABLE double StrToFloat(const QString &text) const;
    // Format such as "0.00", "#,##0.00" or "0".
    Q_INVOKABLE QString FormatFloat(const QString &format, double value) const;

    Q_INVOKABLE QString DateToStr(const QDateTime &date) const;
    Q_INVOKABLE QDateTime StrToDate(const QString &text) const;
    // Tokens yyyy yy mm m dd d hh h nn n ss s; other characters stand as they are.
    Q_INVOKABLE QString FormatDateTime(const QString &format, const QDateTime &date) const;
    Q_INVOKABLE int YearOf(const QDateTime &date) const;
    Q_INVOKABLE int MonthOf(const QDateTime &date) const;
    Q_INVOKABLE int DayOf(const QDateTime &date) const;

private:
    void fail(const QString &message) const;
};
