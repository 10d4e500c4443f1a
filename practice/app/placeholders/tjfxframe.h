#pragma once
#include "placeholderframe.h"

// Placeholder for the statistics page until its own code arrives.
class TtjfxFrame : public PlaceholderFrame
{
    Q_OBJECT
public:
    explicit TtjfxFrame(QWidget *parent = nullptr) : PlaceholderFrame(parent) {}

    void initInterFace() { ++initCalls; }
};
