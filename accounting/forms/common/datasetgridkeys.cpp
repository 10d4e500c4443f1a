/*
 * Catches Ctrl+V and plain Delete on an item view's current cell when the cell is editable, uses a
 * DataSetGridDelegate and has no editor open. It opens the cell's editor, puts the clipboard text
 * (or nothing, for Delete) into it, and commits every editor of the window. The delegate's
 * validator and setModelData then treat the text as if it had been typed.
 */
#include "datasetgridkeys.h"

#include "datasetgriddelegate.h"
#include "editorcommit.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// A cell copied from a spreadsheet comes with a line break after it.
QString pastedText()
{
    QString text = QGuiApplication::clipboard()->text();
    // Trailing breaks are removed before the block check, so a single cell copied as "12\r\n" is
    // not taken for several.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

bool isBlock(const QString &text)
{
    return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

bool DataSetGridKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *view = qobject_cast<QAbstractItemView *>(watched);
    // Views that cannot be edited get the key untouched.
    if (!view || view->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool paste = key->matches(QKeySequence::Paste);
    const bool clear = key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier;
    const QModelIndex index = view->currentIndex();
    // An editor already open on the cell handles its own paste and Delete, so the key passes on to
    // it.
    if ((!paste && !clear) || !index.isValid() || view->indexWidget(index) || !(index.flags() & Qt::ItemIsEditable) ||
        !qobject_cast<DataSetGridDelegate *>(view->itemDelegateForIndex(index)))
        return false;
    const QString text = paste ? pastedText() : QString();
    // A blank clipboard is swallowed and leaves the cell as it was.
    if (paste && text.trimmed().isEmpty())
        return true;
    if (isBlock(text)) {
        editorcommit::showRefusal(view, tr("剪贴板中是多个单元格或多行的内容，一次只能粘贴一个单元格。"));
        return true;
    }
    putIntoCurrentCell(view, text);
    return true;
}

void DataSetGridKeys::putIntoCurrentCell(QAbstractItemView *view, const QString &text)
{
    const QModelIndex index = view->currentIndex();
    view->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(index));
    // When editing does not open a line edit, nothing is put in the cell.
    if (!editor)
        return;
    editor->setText(text);
    // A refused text keeps the editor open; commitOpenEditors shows the reason.
    editorcommit::commitOpenEditors(view->window());
}
