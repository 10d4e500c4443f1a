#include "examdateedit.h"
#include "writtendate.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

ExamDateEdit::ExamDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // A date set by the calendar, the arrows or the dialog replaces the text.
    connect(this, &QDateEdit::dateChanged, this, [this] { typing_ = false; });
}

QDate ExamDateEdit::parse(const QString &text)
{
    return writtendate::parse(text);
}

QString ExamDateEdit::typedText() const
{
    return lineEdit()->text();
}

void ExamDateEdit::dropTyped()
{
    typing_ = false;
    replaceOnType_ = true;
    lineEdit()->setText(textFromDateTime(dateTime()));
}

void ExamDateEdit::selectTyped()
{
    lineEdit()->selectAll();
    replaceOnType_ = true;
}

// Any printable key types: a text that is no date is kept to be refused
// aloud, not swallowed key by key.
bool ExamDateEdit::typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void ExamDateEdit::type(QKeyEvent *event)
{
    const QSignalBlocker quiet(lineEdit());
    if (replaceOnType_)
        lineEdit()->clear();
    typing_ = true;
    replaceOnType_ = false;
    if (typesText(event))
        lineEdit()->insert(event->text());
    else
        QCoreApplication::sendEvent(lineEdit(), event);
}

void ExamDateEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (typesText(event)) {
        type(event);
        return;
    }
    if (typing_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit typedEntered();
        return;
    }
    const bool editsLine = key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left
                           || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
    if (typing_ && editsLine) {
        type(event);
        return;
    }
    QDateEdit::keyPressEvent(event);
}

// The calendar opens on the date typed so far, rather than putting the old
// date back over the learner's text; a text that is no date stays to be
// refused by the dialog.
void ExamDateEdit::mousePressEvent(QMouseEvent *event)
{
    const QDate typed = parse(typedText());
    if (typing_ && typed.isValid() && typed >= minimumDate() && typed <= maximumDate())
        setDate(typed);
    QDateEdit::mousePressEvent(event);
}

void ExamDateEdit::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    if (!typing_)
        replaceOnType_ = true;
}

// Leaving the box (for the OK button) keeps the typed text for the dialog,
// where the date box would put its last date back.
void ExamDateEdit::focusOutEvent(QFocusEvent *event)
{
    if (!typing_) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
}

QValidator::State ExamDateEdit::validate(QString &input, int &pos) const
{
    if (typing_)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void ExamDateEdit::fixup(QString &input) const
{
    if (!typing_)
        QDateEdit::fixup(input);
}
