// A window holding one web view and nothing else, shown as soon as it exists.
#include <QApplication>
#include <QWebEngineView>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.setWindowTitle(QStringLiteral("bare-webengine"));
    view.resize(1006, 656);
    view.setHtml(QStringLiteral("<html><body>bare</body></html>"));
    view.show();
    return app.exec();
}
