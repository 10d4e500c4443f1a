#include "delimitedtext.h"

namespace delimitedtext {
namespace {

bool needsQuotes(const QString &cell)
{
    for (const QChar c : cell)
        if (c.unicode() <= 0x20 || c == QLatin1Char(',') || c == QLatin1Char('"'))
            return true;
    return false;
}

QString quoted(const QString &cell)
{
    QString text = cell;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Reads one quoted cell starting at the opening quote; pos ends after the closing one.
QString readQuoted(const QString &line, qsizetype &pos)
{
    QString cell;
    ++pos;
    while (pos < line.size()) {
        const QChar c = line.at(pos++);
        if (c != QLatin1Char('"')) {
            cell += c;
        } else if (pos < line.size() && line.at(pos) == QLatin1Char('"')) {
            cell += c;
            ++pos;
        } else {
            break;
        }
    }
    return cell;
}

} // namespace

QString join(const QStringList &cells)
{
    QStringList parts;
    parts.reserve(cells.size());
    for (const QString &cell : cells)
        parts << (needsQuotes(cell) ? quoted(cell) : cell);
    return parts.join(QLatin1Char(','));
}

QStringList split(const QString &line)
{
    QStringList cells;
    qsizetype pos = 0;
    while (true) {
        QString cell;
        if (pos < line.size() && line.at(pos) == QLatin1Char('"'))
            cell = readQuoted(line, pos);
        // Text after a closing quote up to the next comma belongs to the same cell.
        while (pos < line.size() && line.at(pos) != QLatin1Char(','))
            cell += line.at(pos++);
        cells << cell;
        if (pos >= line.size())
            break;
        ++pos; // the comma
    }
    return cells;
}

} // namespace delimitedtext
