#pragma once
#include <QWidget>
#include <QPalette>

// Placeholder for the question search page: an empty white page in the main window until
// its own code arrives. It counts the calls of its initialisation so that the
// main window's module switching can be checked.
class TstczFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TstczFrame(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
    }

    void initInterFace() { ++initCalls; }
    int initCalls = 0;
};
