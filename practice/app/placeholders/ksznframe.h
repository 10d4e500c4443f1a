#pragma once
#include "webbrowser.h"
#include <QWidget>
#include <QPalette>

// Placeholder for the exam guide page: an empty white page in the main window until
// its own code arrives. It counts the calls of its initialisation so that the
// main window's module switching can be checked.
class TksznFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TksznFrame(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
        WebBrowser1->setGeometry(0, 0, 1002, 494);
    }

    void initInterFace() { ++initCalls; }
    int initCalls = 0;

    // The exam-guide page, loaded in advance at the main window's first show.
    WebBrowser *WebBrowser1 = new WebBrowser(this);
};
