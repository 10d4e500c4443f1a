#pragma once
#include <QPlainTextEdit>

// The bar's read-only question text. Cut, copy and paste do nothing, whether
// from the keyboard or the context menu, and a selection dragged out carries
// no text: the question cannot be taken out of the memo, nor anything put in.
class QuestionMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit QuestionMemo(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
