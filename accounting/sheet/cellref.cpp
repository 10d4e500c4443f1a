/*
 * Converts between zero-based cell addresses and A1 text: columnName and columnIndex map column
 * numbers to letters and back, toA1 joins the letters, the "$" marks and the row, and parseCellRef
 * reads such text, writing *ref only on success.
 */
#include "cellref.h"

QString CellRef::toA1() const
{
    QString text;
    if (absCol)
        text += QLatin1Char('$');
    text += columnName(col);
    if (absRow)
        text += QLatin1Char('$');
    text += QString::number(row + 1);
    return text;
}

QString columnName(int col)
{
    QString name;
    // The letters have no zero digit, so n counts from 1: col 27 gives n = 28 and the letter B,
    // then n = 1 and the letter A, so "AB".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

int columnIndex(const QString &letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int index = 0;
    for (const QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return -1;
        index = index * 26 + (u - u'A' + 1);
    }
    index -= 1;
    // "IV" gives 9*26+22-1 = 255, the last column; "IW" gives 256 and so -1.
    return index < sheetColumnCount ? index : -1;
}

bool parseCellRef(const QString &text, CellRef *ref)
{
    qsizetype i = 0;
    CellRef parsed;
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        parsed.absCol = true;
        ++i;
    }
    const qsizetype lettersStart = i;
    while (i < text.size() && text[i].isLetter() && text[i].unicode() < 128)
        ++i;
    parsed.col = columnIndex(text.mid(lettersStart, i - lettersStart));
    if (parsed.col < 0)
        return false;
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        parsed.absRow = true;
        ++i;
    }
    const QString digits = text.mid(i);
    // A leading zero or more than five digits is refused, and isValid then rejects row 65537.
    if (digits.isEmpty() || digits.size() > 5 || digits[0] == QLatin1Char('0'))
        return false;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    parsed.row = digits.toInt() - 1;
    if (!parsed.isValid())
        return false;
    *ref = parsed;
    return true;
}
