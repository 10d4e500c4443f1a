#pragma once
#include "placeholderframe.h"
#include "bitmapbutton.h"
#include "view.h"
#include <QLabel>

// Placeholder for the home page until its own code arrives.
class TindexFrame : public PlaceholderGridFrame
{
    Q_OBJECT
public:
    explicit TindexFrame(QWidget *parent = nullptr)
        : PlaceholderGridFrame(parent)
    {
        day1Img->setGeometry(850, 20, 40, 54);
        day2Img->setGeometry(894, 20, 40, 54);
        day3Img->setGeometry(938, 20, 40, 54);
        setBtn->setGeometry(878, 84, 100, 26);
        Tview::assignPicToBitmapBtn(setBtn, QStringLiteral("Image\\Index\\setBtn.bmp"));
    }

    void initInterFace() { ++initCalls; }

    // The exam-day countdown, one picture per digit, and the exam-date button.
    QLabel *day1Img = new QLabel(this);
    QLabel *day2Img = new QLabel(this);
    QLabel *day3Img = new QLabel(this);
    TBitmapButton *setBtn = new TBitmapButton(this);
};
