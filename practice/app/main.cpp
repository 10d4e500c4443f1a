#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("泰思沃"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("泰思沃"));
    window.resize(1006, 656);
    window.show();
    return app.exec();
}
