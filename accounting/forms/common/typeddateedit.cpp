#include "typeddateedit.h"
#include "writtendate.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// Digits and the separators a date is written with, never more than a date.
const QRegularExpression &partialDate()
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{0,8}([-/.][0-9]{0,2}){0,2}$"));
    return pattern;
}

} // namespace

TypedDateEdit::TypedDateEdit(const QDate &date, QWidget *parent) : QDateEdit(date, parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
}

QDate TypedDateEdit::parseTyped(const QString &text)
{
    return writtendate::parse(text);
}

bool TypedDateEdit::typesText(const QKeyEvent *event) const
{
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return false;
    return text.at(0).isDigit() || text == QLatin1String("-") || text == QLatin1String("/") ||
           text == QLatin1String(".");
}

// Typed text and the keys that edit it go to the line itself, past the date
// box's own handling, which jumps between year, month and day as it likes;
// the box hears of the text only when it is taken.
void TypedDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (typesText(event)) {
        const QSignalBlocker quiet(lineEdit());
        typing_ = true;
        if (replaceOnType_)
            lineEdit()->clear();
        replaceOnType_ = false;
        lineEdit()->insert(event->text());
        event->accept();
        return;
    }
    if (typing_ && editsLine(event->key())) {
        const QSignalBlocker quiet(lineEdit());
        QCoreApplication::sendEvent(lineEdit(), event);
        return;
    }
    commitTyped();
    QDateEdit::keyPressEvent(event);
}

bool TypedDateEdit::editsLine(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Home || key == Qt::Key_End;
}

void TypedDateEdit::mousePressEvent(QMouseEvent *event)
{
    QDateEdit::mousePressEvent(event);
    if (!typing_)
        replaceOnType_ = true;
}

void TypedDateEdit::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    replaceOnType_ = true;
}

void TypedDateEdit::focusOutEvent(QFocusEvent *event)
{
    commitTyped();
    QDateEdit::focusOutEvent(event);
}

// The learner's text becomes the date, or the date shown before comes back.
void TypedDateEdit::commitTyped()
{
    if (!typing_)
        return;
    typing_ = false;
    replaceOnType_ = true;
    const QDate typed = parseTyped(lineEdit()->text());
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate())
        setDate(typed);
    // Shown again in the display format, also when the date did not change.
    lineEdit()->setText(textFromDateTime(dateTime()));
}

QValidator::State TypedDateEdit::validate(QString &input, int &pos) const
{
    if (!typing_)
        return QDateEdit::validate(input, pos);
    if (parseTyped(input).isValid())
        return QValidator::Acceptable;
    return partialDate().match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void TypedDateEdit::fixup(QString &input) const
{
    if (typing_ && !parseTyped(input).isValid())
        input = textFromDateTime(QDateTime(date(), QTime()));
    else if (!typing_)
        QDateEdit::fixup(input);
}

QDateTime TypedDateEdit::dateTimeFromText(const QString &text) const
{
    const QDate typed = parseTyped(text);
    if (typed.isValid())
        return QDateTime(typed, QTime());
    return QDateEdit::dateTimeFromText(text);
}

bool TypedDateEdit::focusNextPrevChild(bool next)
{
    commitTyped();
    return QAbstractSpinBox::focusNextPrevChild(next);
}
