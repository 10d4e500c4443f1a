#pragma once
#include <QString>
#include <stdexcept>

// The error every dataset and data-packet operation raises: a bad row operation,
// a closed or empty dataset, an unreadable or mismatched packet. The message is
// meant to be shown to the learner as it stands.
class DataSetError : public std::runtime_error
{
public:
    explicit DataSetError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString &message() const { return message_; }

private:
    QString message_;
};
