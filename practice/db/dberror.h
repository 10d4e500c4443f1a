#pragma once
#include <QString>
#include <stdexcept>

// A failure of the database engine or of the layer above it (no connection,
// a statement the engine rejects, a field that the result does not have).
class DbError : public std::runtime_error
{
public:
    // code: the engine's (extended) result code, 0 for a failure of the layer.
    explicit DbError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString())
        , message_(message)
        , code_(code)
    {
    }

    const QString &message() const { return message_; }
    int code() const { return code_; }

    // The disk (or the user's quota) had no room for what was written.
    bool diskFull() const { return (code_ & 0xff) == 13; }
    // The file is no database of this key, or its pages do not read back whole.
    bool damaged() const { return (code_ & 0xff) == 11 || (code_ & 0xff) == 26; }

private:
    QString message_;
    int code_ = 0;
};
