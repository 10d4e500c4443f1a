#pragma once
#include <QString>
#include <stdexcept>

// A failure of the answer computation or of writing the answer files: a script
// that throws or cannot run, or a file that cannot be written. The message is
// shown to the learner as it stands.
class AnswerError : public std::runtime_error
{
public:
    explicit AnswerError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString &message() const { return message_; }

private:
    QString message_;
};
