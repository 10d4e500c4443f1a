#pragma once
#include "placeholderframe.h"
#include "webbrowser.h"

// Placeholder for the exam guide page until its own code arrives.
class TksznFrame : public PlaceholderFrame
{
    Q_OBJECT
public:
    explicit TksznFrame(QWidget *parent = nullptr)
        : PlaceholderFrame(parent)
    {
        WebBrowser1->setGeometry(0, 0, 1002, 494);
    }

    void initInterFace() { ++initCalls; }

    // The exam-guide page, loaded in advance at the main window's first show.
    WebBrowser *WebBrowser1 = new WebBrowser(this);
};
