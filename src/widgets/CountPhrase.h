#pragma once

#include <QString>

namespace corvanta {

// The window words its counts three ways: none, one and many ("%1" is the count).
inline QString countPhrase(int count, const char *none, const char *one, const char *many)
{
    if (count == 0)
        return QString::fromUtf8(none);
    if (count == 1)
        return QString::fromUtf8(one);
    return QString::fromUtf8(many).arg(count);
}

} // namespace corvanta
