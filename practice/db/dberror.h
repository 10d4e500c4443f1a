#pragma once
#include <QString>
#include <stdexcept>

// A failure of the database engine or of the layer above it (no connection,
// a statement the engine rejects, a field that the result does not have).
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }

    const QString &message() const { return message_; }

private:
    QString message_;
};
