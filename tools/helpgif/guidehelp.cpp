/*
 * Builds the frames of a guide animation from a live main window: an opening caption, one frame
 * per action the question's config text switches on, and two closing frames. For each such action
 * it looks up the matching tool button. If the button sits on a module page, that page is made
 * current and the button is boxed. Otherwise the caption points to the menu.
 */
#include "guidehelp.h"

#include "helpframe.h"

#include "taccoutmainform.h"

#include <QAction>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// key=value lines; the first line of a key wins, keys without regard to case.
QString configValue(const QString &configText, const QString &key)
{
    for (QString line : configText.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without = or with nothing before it are skipped; the value is everything after the
        // first =, so a=b=c gives b=c.
        if (equals > 0 && line.left(equals).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

bool switchedOn(const QString &actionName, const QString &value)
{
    // This action is on for 1, 2 or 3; every other action only for 1.
    if (actionName == QLatin1String("actWageTableInput"))
        return value == QLatin1String("1") || value == QLatin1String("2") || value == QLatin1String("3");
    return value == QLatin1String("1");
}

// The module page that holds the button; -1 when it is on none.
int pageOf(TaccoutmainForm &window, QWidget *button)
{
    // Climbs from the button to the widget directly under the page control; that widget's index is
    // the page.
    for (QWidget *widget = button; widget; widget = widget->parentWidget())
        if (widget->parentWidget() == window.RzPageControl1)
            return window.RzPageControl1->indexOf(widget);
    return -1;
}

} // namespace

QList<gifencoder::Frame> guideFrames(const QString &configText)
{
    TaccoutmainForm window({});
    // A fixed size, so every frame has the dimensions the encoder requires of all frames.
    window.resize(1008, 640);
    window.show();
    QList<gifencoder::Frame> frames;
    frames.append({helpFrame(window, QStringLiteral("操作指引：按题目要求在会计信息系统中完成操作")), 2500});
    int step = 1;
    for (QAction *action : window.menuActionList) {
        if (!switchedOn(action->objectName(), configValue(configText, action->objectName())))
            continue;
        auto *button = window.findChild<QToolButton *>(action->objectName() + QStringLiteral("Button"));
        const int page = button ? pageOf(window, button) : -1;
        if (page >= 0) {
            window.RzPageControl1->setCurrentIndex(page);
            frames.append({helpFrame(window,
                                 QStringLiteral("第%1步：在“%2”页点击“%3”")
                                     .arg(step)
                                     .arg(window.switchActions[page]->text(), button->text()),
                                 button),
                           3000});
        } else {
            frames.append({helpFrame(window, QStringLiteral("第%1步：从菜单打开“%2”").arg(step).arg(action->text())), 3000});
        }
        // Only actions that got a frame advance the count, so the closing frame continues the
        // numbering.
        ++step;
    }
    frames.append({helpFrame(window, QStringLiteral("第%1步：在打开的窗口中按题目要求录入，点击“确定”或“完成”保存").arg(step)),
                   3000});
    frames.append({helpFrame(window, QStringLiteral("最后：点击操作栏上的“完成”按钮提交答案")), 3500});
    return frames;
}
