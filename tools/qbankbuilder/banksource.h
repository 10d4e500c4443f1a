#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <stdexcept>

// The readable source of a question bank (see data/questionbank/): bank.json
// and the question files under questions/, as parsed JSON.
struct BankSource
{
    struct QuestionFile
    {
        QString name;        // relative to the source folder, for messages
        QJsonArray questions; // top-level question objects
    };

    QJsonObject bank;
    QList<QuestionFile> questionFiles;

    // Reads a source folder; throws BankSourceError naming the file when one is
    // missing or is not the JSON its place expects.
    static BankSource readFolder(const QString &folder);
};

class BankSourceError : public std::runtime_error
{
public:
    explicit BankSourceError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};
