#pragma once
#include <QString>
#include <stdexcept>

// A failed call of the web service: no connection, an HTTP error, a SOAP
// fault or a reply without the expected result.
class ServiceError : public std::runtime_error
{
public:
    explicit ServiceError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString &message() const { return message_; }

private:
    QString message_;
};
