#pragma once
#include "placeholderframe.h"

// Placeholder for the notes page until its own code arrives.
class TyhbjFrame : public PlaceholderGridFrame
{
    Q_OBJECT
public:
    explicit TyhbjFrame(QWidget *parent = nullptr) : PlaceholderGridFrame(parent) {}

    void initInterFace() { ++initCalls; }
};
