#pragma once
#include "placeholderframe.h"

// Placeholder for the question search page until its own code arrives.
class TstczFrame : public PlaceholderFrame
{
    Q_OBJECT
public:
    explicit TstczFrame(QWidget *parent = nullptr) : PlaceholderFrame(parent) {}

    void initInterFace() { ++initCalls; }
};
