/*
 * Reads a key=value text file into lines and fills record fields from them by case-insensitive
 * key. SetRecordDeftValue loads the file once, then looks up each field with valueOf.
 */
#include "tpubfun.h"
#include "configerror.h"
#include "gbk.h"

#include <QFile>
#include <QRegularExpression>

bool TPubFun::SetRecordDeftValue(const RecordFields &fields, const QString &configFileName)
{
    const QStringList lines = loadLines(configFileName);
    for (const RecordField &field : fields)
        *field.value = valueOf(lines, field.name);
    // The result is true for any non-empty field list, whether or not any key was found.
    return !fields.isEmpty();
}

QStringList TPubFun::loadLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ConfigError(QStringLiteral("无法打开文件“%1”：%2").arg(fileName, file.errorString()));
    const QString text = gbk::decodeWithSignature(file.readAll());
    // The pattern is static so it is compiled once. CR LF comes first so a Windows line end splits
    // once and leaves no empty line between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // A final line break ends the last line rather than starting an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString TPubFun::valueOf(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}
