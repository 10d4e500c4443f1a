/*
 * Keeps the bar's question text read-only and sealed at every exit. Clipboard key sequences are
 * swallowed before the editor sees them. The clipboard entries of the standard context menu are
 * disabled. Drags out carry an empty payload, and drops or pastes in are refused.
 */
#include "questionmemo.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <memory>

namespace {

// Matching the standard key sequences covers every platform binding of each action, such as
// Shift+Insert as well as Ctrl+V, not just one key.
bool isClipboardKey(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Copy)
           || event->matches(QKeySequence::Paste);
}

// Qt's standard context menu names its clipboard actions edit-cut, edit-copy and edit-paste, so
// they are recognised by object name.
bool isClipboardAction(const QAction *action)
{
    const QString name = action->objectName();
    return name == QLatin1String("edit-cut") || name == QLatin1String("edit-copy")
           || name == QLatin1String("edit-paste");
}

} // namespace

QuestionMemo::QuestionMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void QuestionMemo::keyPressEvent(QKeyEvent *event)
{
    // The event is accepted so that it stops here rather than travelling on to the parent.
    if (isClipboardKey(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void QuestionMemo::contextMenuEvent(QContextMenuEvent *event)
{
    // The unique_ptr deletes the menu once exec returns, whichever entry was chosen.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    for (QAction *action : menu->actions())
        if (isClipboardAction(action))
            action->setEnabled(false);
    menu->exec(event->globalPos());
}

QMimeData *QuestionMemo::createMimeDataFromSelection() const
{
    // A dragged selection carries nothing.
    return new QMimeData;
}

// Refusing every payload turns away drops and pastes. insertFromMimeData is left empty for
// anything that still gets through.
bool QuestionMemo::canInsertFromMimeData(const QMimeData *) const
{
    return false;
}

void QuestionMemo::insertFromMimeData(const QMimeData *) {}
