/*
 * Accepts a text only while its GBK encoding fits the field width, with no Intermediate state.
 */
#include "gbkwidthvalidator.h"

#include "gbk.h"

QValidator::State GbkWidthValidator::validate(QString &input, int &) const
{
    return gbk::encode(input).size() <= width_ ? Acceptable : Invalid;
}
