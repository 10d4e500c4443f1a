/*
 * Builds a frameless splash window centred on the primary screen. When the picture file exists and
 * its first frame has a size, the window takes that size and plays the animation; otherwise the
 * welcome text fills a 505 by 280 window.
 */
#include "splash.h"

#include "kevro.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QScreen>

TSplashFrom::TSplashFrom(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::SplashScreen)
    , Image1(new QLabel(this))
    , Label1(new QLabel(this))
{
    resize(505, 280);
    Image1->setGeometry(rect());
    Label1->setGeometry(rect());
    Label1->setAlignment(Qt::AlignCenter);
    FormCreate();
    // Centring comes after FormCreate, so it uses the size the picture may have set. With no
    // primary screen the window stays where it is placed.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TSplashFrom::FormCreate()
{
    // The folder is "Image" like every other picture folder: the original
    // file system did not tell "image" from "Image".
    const QString file = TKevro::getFileSource(QStringLiteral("Image\\login.gif"));
    if (QFileInfo::exists(file)) {
        picture = new QMovie(file, QByteArray(), this);
        // Loading the first frame makes its size known before playback. A file that gives no frame
        // has an empty size and falls back to the text.
        picture->jumpToFrame(0);
        const QSize size = picture->currentPixmap().size();
        if (!size.isEmpty()) {
            Image1->setMovie(picture);
            picture->start();
            resize(size);
            Image1->setGeometry(rect());
            Label1->hide();
            return;
        }
    }
    Image1->hide();
    Label1->setText(QStringLiteral("欢迎使用泰思沃产品！"));
}
