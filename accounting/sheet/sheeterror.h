#pragma once
#include <QString>
#include <stdexcept>

// Raised when a statement file or the workbook inside it cannot be read. The
// message says why, in words the learner can act on.
class SheetError : public std::runtime_error
{
public:
    explicit SheetError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};
