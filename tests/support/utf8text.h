#pragma once
#include <QString>

// A text written in a test's source, which is UTF-8.
inline QString s(const char *text)
{
    return QString::fromUtf8(text);
}
