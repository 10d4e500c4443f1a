#pragma once
#include "placeholderframe.h"

// Placeholder for the settings page until its own code arrives.
class TrjszFrame : public PlaceholderFrame
{
    Q_OBJECT
public:
    explicit TrjszFrame(QWidget *parent = nullptr) : PlaceholderFrame(parent) {}

    void initInterFace() { ++initCalls; }
};
