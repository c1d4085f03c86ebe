#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvanta {

// The text of a text file brought in as a note. Files carry no word of
// their encoding, so it is guessed the way editors on both systems do: a
// byte order mark names UTF-8 or UTF-16; bytes that are valid UTF-8 are
// UTF-8; anything else is Windows-1252, which every byte is.
QString textFileText(const QByteArray &bytes);

// The same for a file whose name says nothing of what it is (no
// extension): its text only when it is text in UTF-8 (or marked UTF-16)
// without control characters other than tabs, line and page breaks, so a
// program or a picture never becomes a note.
std::optional<QString> utf8TextFileText(const QByteArray &bytes);

} // namespace corvanta
