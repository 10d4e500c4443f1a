#pragma once
#include <QValidator>

// Refuses text longer than a dataset field's width, counted in GBK bytes as
// the field counts it (a Chinese character takes two): what the learner sees
// in the box is what the field will hold, never a text cut short on posting.
class GbkWidthValidator : public QValidator
{
public:
    GbkWidthValidator(int width, QObject *parent) : QValidator(parent), width_(width) {}
    State validate(QString &input, int &pos) const override;

private:
    int width_;
};
