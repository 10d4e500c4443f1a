/*
 * Each call reads the whole file into a list of lines. Bytes with a UTF-8 signature are UTF-8,
 * bytes that decode as UTF-8 without error are UTF-8, and anything else is decoded as GBK. Reads
 * find the first section whose bracketed name matches and scan its body for the first line whose
 * key matches. A write edits that same list of lines in memory and replaces the file as a whole,
 * as UTF-8 with no signature and with "\n" line ends.
 */
#include "inifile.h"
#include "gbk.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <optional>

namespace {

// Brackets are looked for after trimming, and the name inside is trimmed again, so "  [ Main ] "
// gives "Main".
std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return std::nullopt;
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<QString> keyName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return std::nullopt;
    // The first '=' ends the key, so "a=b=c" has key "a", and readString returns "b=c" as its
    // value.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return line.left(eq).trimmed();
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Quotes come off only when both ends hold the same mark, so 'x" stays as it is. The text inside
// is not trimmed again: " a " in double quotes gives " a ".
QString unquote(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// Index of the first line of the section's body and one past its end, or -1.
std::pair<qsizetype, qsizetype> findSection(const QStringList &lines, const QString &section)
{
    // Only the first section with a matching name is used; a later section with the same name is
    // never read or written.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name || !same(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !sectionName(lines[end]))
            ++end;
        return {i + 1, end};
    }
    // The pair {-1, -1} makes readString's loop run zero times, and makes writeString append a new
    // section.
    return {-1, -1};
}

} // namespace

IniFile::IniFile(QString fileName) : fileName_(std::move(fileName)) {}

QStringList IniFile::readLines() const
{
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    QString text;
    // The signature is dropped here and never written back, so after one write the file is UTF-8
    // with no signature.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        // A single invalid UTF-8 sequence anywhere sends the whole file to GBK. Plain ASCII is
        // valid UTF-8, so it reads the same either way.
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(bytes);
        if (utf8.hasError())
            text = gbk::decode(bytes);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end leaves an empty last element, and it is removed so that each write does not
    // add a blank line. An empty file gives "" and then an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QStringList lines = readLines();
    const auto [begin, end] = findSection(lines, section);
    for (qsizetype i = begin; i >= 0 && i < end; ++i) {
        const auto name = keyName(lines[i]);
        if (name && same(*name, key))
            return unquote(lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1));
    }
    return defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = readString(section, key, QString());
    bool ok = false;
    // "0x1F" gives 31 and "-5" gives -5. A missing key reads as an empty text, which fails to
    // parse and so returns defaultValue.
    const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                          ? text.mid(2).toInt(&ok, 16)
                          : text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // A missing or non-numeric value gives back the default through the 1 or 0 passed down. Any
    // nonzero number, such as "2", is true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = readLines();
    const QString entry = key + QLatin1Char('=') + value;
    auto [begin, end] = findSection(lines, section);
    // A new section goes at the end of the file, after one blank line unless the file is empty or
    // already ends in a blank line.
    if (begin < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
    } else {
        bool replaced = false;
        for (qsizetype i = begin; i < end; ++i) {
            const auto name = keyName(lines[i]);
            if (name && same(*name, key)) {
                // The whole line is replaced and only the first match changes; any later line with
                // the same key stays as it is.
                lines[i] = entry;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // After the section's last non-blank line.
            qsizetype at = end;
            while (at > begin && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    // QSaveFile writes a temporary file and puts it in place on commit, so a failed write leaves
    // the old file as it was.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.write("\n");
    return file.commit();
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}
