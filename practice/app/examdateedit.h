#pragma once
#include <QDateEdit>

// The exam-date box. The date is picked in the calendar, stepped with the
// arrow keys, or typed as a date is written: "2026-12-23", "2026/12/23",
// "2026.12.23" or "20261223". The first key typed after the box gets the
// focus starts a new text, which stays as typed (the date box's own editing
// would make year, month and day of it as it likes) until the dialog takes
// it or refuses it; Enter asks the dialog to do so.
class ExamDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit ExamDateEdit(QWidget *parent = nullptr);

    // The date a written text stands for; invalid when it stands for none.
    static QDate parse(const QString &text);

    // The learner has typed a text that is not taken yet.
    bool typing() const { return typing_; }
    QString typedText() const;
    // Shows the box's date again in place of the typed text.
    void dropTyped();
    // Marks the typed text, so that the next key replaces it.
    void selectTyped();

signals:
    void typedEntered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    static bool typesText(const QKeyEvent *event);
    void type(QKeyEvent *event);

    bool typing_ = false;
    bool replaceOnType_ = true;
};
