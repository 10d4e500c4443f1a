#include "banksource.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

QJsonDocument readJson(const QString &path, const QString &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BankSourceError(QStringLiteral("%1: cannot be read").arg(name));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw BankSourceError(QStringLiteral("%1: not valid JSON at byte %2: %3")
                                  .arg(name).arg(error.offset).arg(error.errorString()));
    return document;
}

} // namespace

BankSource BankSource::readFolder(const QString &folder)
{
    BankSource source;
    const QJsonDocument bank = readJson(folder + QStringLiteral("/bank.json"), QStringLiteral("bank.json"));
    if (!bank.isObject())
        throw BankSourceError(QStringLiteral("bank.json: the file must hold one JSON object"));
    source.bank = bank.object();

    const QDir questions(folder + QStringLiteral("/questions"));
    // Sorting by name fixes the order of questionFiles, and so the order of the validator's
    // messages. Only regular files ending in .json are taken, and a missing questions folder gives
    // an empty list.
    const QStringList files = questions.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString name = QStringLiteral("questions/") + file;
        const QJsonDocument document = readJson(questions.filePath(file), name);
        if (!document.isArray())
            throw BankSourceError(QStringLiteral("%1: the file must hold one JSON array of questions").arg(name));
        source.questionFiles.append(QuestionFile{name, document.array()});
    }
    return source;
}
