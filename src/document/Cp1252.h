#pragma once

#include <QByteArray>
#include <QString>

namespace corvanta {

class ByteBuffer;

// Node names in a notes file are 8-bit text in the Windows-1252 code page.
// The five bytes that code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the control code points of the same value, so every byte
// survives a decode followed by an encode.
QString decodeCp1252(QByteArrayView bytes);

// Appends the UTF-8 form of `bytes` (what decodeCp1252() and toUtf8() give)
// to `out`, without a QString between: names are turned into UTF-8 by the
// hundred thousand when a whole document becomes text.
void appendCp1252AsUtf8(ByteBuffer &out, QByteArrayView bytes);

// Characters outside the code page become '?'. When `lossy` is given it is
// set to whether any character had to be replaced.
QByteArray encodeCp1252(const QString &text, bool *lossy = nullptr);

// The code page's byte of one UTF-16 unit, or -1 when it has none.
int cp1252Byte(char16_t unit);

// True when every character of `text` has a Windows-1252 byte.
bool fitsCp1252(const QString &text);

} // namespace corvanta
