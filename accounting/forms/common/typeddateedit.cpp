#include "typeddateedit.h"

#include "editorcommit.h"
#include "writtendate.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

TypedDateEdit::TypedDateEdit(const QDate &date, QWidget *parent) : QDateEdit(date, parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    // A date set by the calendar, the arrows or a form replaces the typed text.
    connect(this, &QDateEdit::dateChanged, this, [this] { typing_ = false; });
}

// A Chinese input method gives full-width digits and separators; they are
// read as the digits and separators they stand for.
QDate TypedDateEdit::parseTyped(const QString &text)
{
    QString plain = text.trimmed();
    for (QChar &c : plain) {
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        else if (c == QChar(0xFF0D))
            c = u'-';
        else if (c == QChar(0xFF0F))
            c = u'/';
        else if (c == QChar(0xFF0E))
            c = u'.';
    }
    return writtendate::parse(plain);
}

QString TypedDateEdit::refusal() const
{
    if (!typing_ || takesTyped())
        return {};
    const QString typed = lineEdit()->text().trimmed();
    if (typed.isEmpty())
        return QStringLiteral("请输入日期，格式如“2014-10-31”或“20141031”。");
    return QStringLiteral("“%1”不是有效的日期，请按“2014-10-31”或“20141031”的格式输入日期。").arg(typed);
}

bool TypedDateEdit::takesTyped() const
{
    const QDate typed = parseTyped(lineEdit()->text());
    return typed.isValid() && typed >= minimumDate() && typed <= maximumDate();
}

// Any printable key types, so that a text that is no date is kept to be
// refused aloud rather than swallowed key by key.
bool TypedDateEdit::typesText(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool TypedDateEdit::editsLine(int key)
{
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Home || key == Qt::Key_End;
}

// Typed text and the keys that edit it go to the line itself, past the date
// box's own handling, which jumps between year, month and day as it likes;
// the box hears of the text only when it is taken.
void TypedDateEdit::type(QKeyEvent *event)
{
    const QSignalBlocker quiet(lineEdit());
    typing_ = true;
    if (typesText(event) || event->matches(QKeySequence::Paste)) {
        if (replaceOnType_)
            lineEdit()->clear();
        lineEdit()->insert(typesText(event) ? event->text() : QGuiApplication::clipboard()->text().trimmed());
    } else {
        QCoreApplication::sendEvent(lineEdit(), event);
    }
    replaceOnType_ = false;
    event->accept();
}

void TypedDateEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (typesText(event) || event->matches(QKeySequence::Paste) || (typing_ && editsLine(key))) {
        type(event);
        return;
    }
    if (typing_ && key == Qt::Key_Escape) {
        dropTyped();
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (!commitTyped()) {
        refuseTyped();
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

// The calendar opens on the date typed so far.
void TypedDateEdit::mousePressEvent(QMouseEvent *event)
{
    if (typing_ && takesTyped())
        commitTyped();
    QDateEdit::mousePressEvent(event);
    if (!typing_)
        replaceOnType_ = true;
}

// Coming back to a refused text, the box shows it marked, so that the next
// key replaces it; the date box's own focus handling would show its date.
void TypedDateEdit::focusInEvent(QFocusEvent *event)
{
    if (!typing_) {
        QDateEdit::focusInEvent(event);
        replaceOnType_ = true;
        return;
    }
    const QString typed = lineEdit()->text();
    QDateEdit::focusInEvent(event);
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(typed);
    lineEdit()->selectAll();
    replaceOnType_ = true;
}

// Leaving the box takes the typed date. A text that is no date stays as
// typed: the focus comes back with the reason, unless it went to another
// window or a drop-down, which may well be the reason's own box.
void TypedDateEdit::focusOutEvent(QFocusEvent *event)
{
    if (commitTyped()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        refuseTyped();
}

bool TypedDateEdit::commitTyped()
{
    if (!typing_)
        return true;
    if (!takesTyped())
        return false;
    const QDate typed = parseTyped(lineEdit()->text());
    typing_ = false;
    replaceOnType_ = true;
    setDate(typed);
    // Shown again in the display format, also when the date did not change.
    lineEdit()->setText(textFromDateTime(dateTime()));
    return true;
}

// The refused text is shown marked, so that the next key replaces it, and
// the reason is shown.
void TypedDateEdit::refuseTyped()
{
    lineEdit()->selectAll();
    replaceOnType_ = true;
    editorcommit::refuseAloud(this);
}

void TypedDateEdit::dropTyped()
{
    typing_ = false;
    replaceOnType_ = true;
    lineEdit()->setText(textFromDateTime(dateTime()));
}

QValidator::State TypedDateEdit::validate(QString &input, int &pos) const
{
    if (!typing_)
        return QDateEdit::validate(input, pos);
    return parseTyped(input).isValid() ? QValidator::Acceptable : QValidator::Intermediate;
}

// The typed text is never replaced behind the learner's back.
void TypedDateEdit::fixup(QString &input) const
{
    if (!typing_)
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
    if (!commitTyped()) {
        refuseTyped();
        return true;
    }
    return QAbstractSpinBox::focusNextPrevChild(next);
}
