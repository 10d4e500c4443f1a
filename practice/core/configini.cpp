/*
 * Saves each entry to config.ini in turn, tells the learner about the first write that fails, and
 * stops there.
 */
#include "configini.h"

#include "dialogs.h"
#include "kevro.h"

namespace configini {

bool write(QWidget *parent, const QList<Entry> &entries)
{
    for (const Entry &entry : entries)
        if (!TKevro::wirteINIValue(QStringLiteral("config.ini"), entry.section, entry.key, entry.value)) {
            dialogs::messageBox(parent, QStringLiteral("设置未能保存：无法写入配置文件 config.ini，请检查该文件是否只读。"),
                                QStringLiteral("提示"), dialogs::MB_OK | dialogs::MB_ICONERROR);
            // Entries after the failed one are never attempted, and the entries written before it
            // stay written.
            return false;
        }
    return true;
}

} // namespace configini
