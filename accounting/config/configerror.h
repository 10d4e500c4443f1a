#pragma once
#include <QString>
#include <stdexcept>

// A question configuration that cannot be read: a file that cannot be opened,
// or a value that is not what the program needs. The message is shown as it
// stands.
class ConfigError : public std::runtime_error
{
public:
    explicit ConfigError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString &message() const { return message_; }

private:
    QString message_;
};
