#include "startup.h"

#include "dbctrl.h"
#include "examalarm.h"
#include "flashform.h"
#include "instances.h"
#include "kcloginform.h"
#include "mainform.h"
#include "operationform.h"
#include "piyuemsgform.h"
#include "shareform.h"
#include "splash.h"
#include "startupvalues.h"
#include "termination.h"
#include "trainctfkform.h"
#include "trainksbjform.h"
#include "trainmainform.h"
#include "trainresultform.h"
#include "trainymszform.h"
#include "updatemsg.h"


#include "dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The forms live as long as the message loop and are freed in reverse order.
class Forms
{
public:
    template<typename Form>
    Form *create()
    {
        auto form = std::make_unique<Form>();
        Form *raw = form.get();
        forms_.push_back(std::move(form));
        return raw;
    }

    ~Forms()
    {
        while (!forms_.empty())
            forms_.pop_back();
    }

private:
    std::vector<std::unique_ptr<QObject>> forms_;
};

void showSplash(TSplashFrom &splash)
{
    splash.show();
    splash.repaint();
    QCoreApplication::processEvents();
}

// The windows the main window does not need for its first paint, in their
// order; the subject values are read after the web-service holder.
void createOtherWindows(Forms &forms)
{
    forms.create<TexamAlarmForm>();
    forms.create<TtrainMainForm>();
    forms.create<TtrainCtfkForm>();
    forms.create<TtrainKsbjForm>();
    forms.create<TtrainYmszForm>();
    forms.create<TtrainResultForm>();
    forms.create<TshareForm>();
    readStartupValues();
    forms.create<TpiyueMsgForm>();
    forms.create<TOperationForm>();
    forms.create<TUpdatemsg>();
    forms.create<TkcloginForm>();
    forms.create<TflashForm>();
}

// The learner's records go into the database file, and the engine needs its
// folder for the journal of every write. Either one read-only (a read-only
// medium, a folder of another user) and nothing of a practice can be stored.
bool recordsCanBeStored()
{
    const QString database = TDbCtrlForm::databaseFileName();
    const QString folder = QFileInfo(database).absolutePath();
    return ::access(QFile::encodeName(database).constData(), W_OK) == 0
           && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

void warnWhenRecordsCannotBeStored()
{
    if (recordsCanBeStored())
        return;
    dialogs::messageBox(nullptr,
                        QStringLiteral("程序文件夹不能写入，练习和考试的记录将无法保存。"
                                       "请把软件安装到可以写入的文件夹，或以有写入权限的用户运行。"),
                        QStringLiteral("提示"), dialogs::MB_OK | dialogs::MB_ICONWARNING);
}

// A second program on the same folder opens its main window below and to the
// right of where the first one opened, so the learner sees there are two.
void offsetFromFirst(QWidget &mainForm)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = mainForm.frameSize().expandedTo(mainForm.size());
    const QPoint centred(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    const int step = 48;
    QPoint offset = centred + QPoint(step, step);
    offset.setX(std::max(area.x(), std::min(offset.x(), area.right() - size.width())));
    offset.setY(std::max(area.y(), std::min(offset.y(), area.bottom() - size.height())));
    mainForm.move(offset);
}

} // namespace

int runTesvora()
{
    QApplication::setApplicationDisplayName(QStringLiteral("泰思沃"));
    // The database form, made after the main window, takes this connection over.
    TDbCtrlForm::openAhead();
    auto splash = std::make_unique<TSplashFrom>();
    showSplash(*splash);

    Forms forms;
    TMainForm *mainForm = forms.create<TMainForm>();
    forms.create<TDbCtrlForm>();
    splash->hide();
    splash.reset();

    // When the database could not be opened the program is already ending:
    // the other windows are still made, the main window is not shown.
    if (termination::requested()) {
        createOtherWindows(forms);
        return QApplication::exec();
    }
    // Told before any work is done, not when a whole practice is lost at grading.
    warnWhenRecordsCannotBeStored();
    // Nothing reaches the learner before the first paint, so the rest of the
    // start-up waits for it and the main window appears sooner.
    QObject::connect(mainForm, &TMainForm::firstPainted, mainForm, [&forms] { createOtherWindows(forms); });
    const bool second = instances::othersRunning();
    instances::markRunning();
    if (second)
        offsetFromFirst(*mainForm);
    mainForm->show();
    return QApplication::exec();
}
