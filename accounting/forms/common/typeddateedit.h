#pragma once
#include <QDateEdit>

// A date box the learner types into as the date is written: "2025-01-05",
// "2025/1/5", "2025.1.5" or "20250105". The first key typed after the box gets
// the focus or is clicked replaces the whole date, so a click anywhere in the
// box followed by typing gives the typed date. The typed text is taken when
// Enter is pressed, the box is left, or a button or menu entry of its window
// acts. Text that is no date is never dropped: it stays in the box, the
// reason is shown, the box keeps the focus and the button or entry does not
// act. Escape gives back the date shown before. The arrow keys and the
// calendar work as in any date box.
class TypedDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit TypedDateEdit(const QDate &date, QWidget *parent = nullptr);

    // The date the text stands for; invalid when it is none.
    static QDate parseTyped(const QString &text);
    // Takes the text being typed as the date now, as Enter does; false, with
    // the text left as typed, when it is no date the box takes.
    bool commitTyped();
    // Why the text being typed is no date; empty when it is one, or when
    // nothing is being typed.
    QString refusal() const;
    // Shows why the text typed is refused, once the event being handled is
    // done, and marks the text so that the next key replaces it.
    void refuseTyped();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    QDateTime dateTimeFromText(const QString &text) const override;
    // Tab goes on to the next control, as from any box, not to the month.
    bool focusNextPrevChild(bool next) override;

private:
    static bool typesText(const QKeyEvent *event);
    static bool editsLine(int key);
    void type(QKeyEvent *event);
    void dropTyped();
    bool takesTyped() const;

    // The next typed key starts a new date.
    bool replaceOnType_ = true;
    // The text is the learner's own, not yet taken as the date.
    bool typing_ = false;
};
