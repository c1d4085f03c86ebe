#pragma once

#include <QCoreApplication>
#include <QString>

namespace corvanta {

// The window words its counts three ways: none, one and many ("%1" is the
// count), each a text of `context` marked with QT_TRANSLATE_NOOP, so that a
// language words them as it does.
inline QString countPhrase(int count, const char *context, const char *none, const char *one, const char *many)
{
    if (count == 0)
        return QCoreApplication::translate(context, none);
    if (count == 1)
        return QCoreApplication::translate(context, one);
    return QCoreApplication::translate(context, many).arg(count);
}

} // namespace corvanta
