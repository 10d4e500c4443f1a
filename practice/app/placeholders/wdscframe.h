#pragma once
#include "placeholderframe.h"

// Placeholder for the favourites page until its own code arrives.
class TwdscFrame : public PlaceholderGridFrame
{
    Q_OBJECT
public:
    explicit TwdscFrame(QWidget *parent = nullptr)
        : PlaceholderGridFrame(parent)
    {
        scBtn->hide();
    }

    void initInterFace() { ++initCalls; }
    QWidget *scBtn = new QWidget(this);
};
