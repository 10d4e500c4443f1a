#include "guardedapplication.h"

#include "dialogs.h"
#include "termination.h"

namespace {

QString detailOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &known) {
        return QString::fromUtf8(known.what());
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
