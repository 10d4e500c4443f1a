#pragma once
#include <QString>

// JSON text written by hand where the order of keys is part of the format, and
// the one way a text travels into a page script: as a JSON string literal,
// which is also a script string.
class JsonText
{
public:
    JsonText() = delete;

    // A JSON string literal. Quotes, backslashes and control characters are
    // escaped, so a stored text can never end the literal early: the pages get
    // it back exactly and no script text can be smuggled in through it.
    static QString quote(const QString &value);

    // A number written without quotes, so the text stays valid JSON: a value
    // that is no number becomes 0, "nan" and "inf" become null, and a number
    // that JSON spells otherwise ("+1", ".5") is written in JSON's spelling.
    static QString bare(const QString &value);
};
