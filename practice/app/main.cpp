#include "startup.h"
#include "webbrowser.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Chromium reads its flags when the first page process starts, which is
    // only after the application object exists; they must be set before it.
    WebBrowser::prepareProcess();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return runTesvora();
}
