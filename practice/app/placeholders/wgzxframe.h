#pragma once
#include "placeholderframe.h"

// Placeholder for the exam history page until its own code arrives.
class TwgzxFrame : public PlaceholderGridFrame
{
    Q_OBJECT
public:
    explicit TwgzxFrame(QWidget *parent = nullptr) : PlaceholderGridFrame(parent) {}

    void initInterFace() { ++initCalls; }
};
