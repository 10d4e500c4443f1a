#pragma once
#include "placeholderframe.h"

// Placeholder for the wrong-question redo page until its own code arrives.
class TctczFrame : public PlaceholderGridFrame
{
    Q_OBJECT
public:
    explicit TctczFrame(QWidget *parent = nullptr) : PlaceholderGridFrame(parent) {}

    void initInterFace() { ++initCalls; }
};
