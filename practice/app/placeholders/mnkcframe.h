#pragma once
#include "placeholderframe.h"

// Placeholder for the mock exam room page until its own code arrives.
class TmnkcFrame : public PlaceholderGridFrame
{
    Q_OBJECT
public:
    explicit TmnkcFrame(QWidget *parent = nullptr) : PlaceholderGridFrame(parent) {}

    void initInterface() { ++initCalls; }
};
