#pragma once
#include "bitmapbutton.h"
#include "view.h"
#include <QLabel>
#include <QTableView>
#include <QWidget>
#include <QPalette>

// Placeholder for the home page: an empty white page in the main window until
// its own code arrives. It counts the calls of its initialisation so that the
// main window's module switching can be checked.
class TindexFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TindexFrame(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
        DBGridEh1->hide();
        pnlNoData->hide();
        day1Img->setGeometry(850, 20, 40, 54);
        day2Img->setGeometry(894, 20, 40, 54);
        day3Img->setGeometry(938, 20, 40, 54);
        setBtn->setGeometry(878, 84, 100, 26);
        Tview::assignPicToBitmapBtn(setBtn, QStringLiteral("Image\\Index\\setBtn.bmp"));
    }

    void initInterFace() { ++initCalls; }
    int initCalls = 0;

    // The module grid and its no-data panel, hidden until the module lists rows.
    QTableView *DBGridEh1 = new QTableView(this);
    QWidget *pnlNoData = new QWidget(this);
    // The exam-day countdown, one picture per digit, and the exam-date button.
    QLabel *day1Img = new QLabel(this);
    QLabel *day2Img = new QLabel(this);
    QLabel *day3Img = new QLabel(this);
    TBitmapButton *setBtn = new TBitmapButton(this);
};
