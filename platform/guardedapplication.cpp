#include "guardedapplication.h"

#include "dialogs.h"
#include "termination.h"

#include <QRegularExpression>
#include <algorithm>
#include <new>

namespace {

// Paths named in a text: what of an English text helps the learner.
const QRegularExpression &pathPattern()
{
    static const QRegularExpression path(QStringLiteral("(?<![^\\s\"'“(])/[^\\s\"'“”]+"));
    return path;
}

QStringList pathsIn(const QString &text)
{
    QStringList paths;
    for (const QRegularExpressionMatch &match : pathPattern().globalMatch(text)) {
        QString found = match.captured();
        while (found.size() > 1 && QStringLiteral(".,;:)").contains(found.back()))
            found.chop(1);
        if (found.size() > 1)
            paths.append(found);
    }
    return paths;
}

// Whether the words of a text, apart from the paths it names, are Chinese.
bool isChinese(QString text)
{
    text.remove(pathPattern());
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// What the learner reads after the program's sentence. A text of ours in
// Chinese stands as it is. A text in English, of ours, of Qt or of the
// system, is no help to the learner: only the files it names are kept. The
// whole text still goes to the standard error for whoever looks into it.
QString detailOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("内存不足。");
    } catch (const std::exception &known) {
        const QString text = QString::fromUtf8(known.what());
        qWarning("Unexpected error: %s", known.what());
        if (isChinese(text))
            return text;
        const QStringList paths = pathsIn(text);
        return paths.isEmpty() ? QString() : QStringLiteral("相关文件：") + paths.join(QStringLiteral("、"));
    } catch (...) {
        return QString();
    }
}

} // namespace

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        escaped(std::current_exception());
        return false;
    }
}

void GuardedApplication::escaped(std::exception_ptr error)
{
    // The box runs a loop of its own, in which a second fault may arrive:
    // the program is ending already, one box is enough.
    static bool ending = false;
    if (!ending) {
        ending = true;
        const QString detail = detailOf(error);
        QString text = QStringLiteral("程序发生意外错误，即将退出。");
        if (!detail.isEmpty())
            text += QLatin1Char('\n') + detail;
        dialogs::messageBox(activeWindow(), text, applicationDisplayName(), dialogs::MB_OK | dialogs::MB_ICONERROR);
    }
    termination::request(errorStatus);
}
