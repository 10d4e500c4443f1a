#include "flashform.h"

#include "desktop.h"
#include "dialogs.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QShowEvent>
#include <memory>

TflashForm *flashForm = nullptr;

namespace {

// The window's designed size; the close button keeps its designed place when
// a smaller picture shrinks the window.
const QSize designedSize(1024, 638);
const QRect closeButtonPlace(828, 524, 100, 35);

} // namespace

TflashForm::TflashForm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
{
    flashForm = this;
    setObjectName(QStringLiteral("flashForm"));
    resize(designedSize);
    Image1 = new QLabel(this);
    Image1->setGeometry(rect());
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RzButton1 = new QPushButton(QStringLiteral("关闭演示"), this);
    RzButton1->setGeometry(closeButtonPlace);
    RzButton1->setDefault(true);
    connect(RzButton1, &QPushButton::clicked, this, &TflashForm::RzButton1Click);
}

TflashForm::~TflashForm()
{
    if (flashForm == this)
        flashForm = nullptr;
}

void TflashForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        // Centred with the size the picture gave it, or the one it kept.
        desktop::centreOnScreen(this);
    }
}

void TflashForm::hideEvent(QHideEvent *event)
{
    if (objGif)
        objGif->stop();
    QDialog::hideEvent(event);
}

void TflashForm::FormShow()
{
    auto movie = std::make_unique<QMovie>(imagefile);
    if (!movie->isValid()) {
        // The window keeps the picture and size it had before.
        dialogs::messageBox(this, QStringLiteral("无法打开演示文件：") + imagefile, QStringLiteral("提示"),
                            dialogs::MB_OK | dialogs::MB_ICONERROR);
        return;
    }
    delete objGif;
    objGif = movie.release();
    objGif->setParent(this);
    objGif->jumpToFrame(0);
    const QSize size = objGif->currentImage().size();
    resize(size);
    Image1->setGeometry(rect());
    Image1->setMovie(objGif);
    objGif->start();
}

void TflashForm::RzButton1Click()
{
    close();
}
