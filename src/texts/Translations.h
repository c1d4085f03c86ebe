#pragma once

#include <QString>

class QCoreApplication;

namespace corvanta {

// The languages the program's texts come in, by the code a setting keeps:
// an empty code follows the system's language.
inline constexpr const char *TextLanguages[] = {"", "en", "de", "fr"};

// The place of `code` in TextLanguages; 0 (the system's) for an unknown one.
int languageIndex(const QString &code);

// Loads the program's texts and Qt's own (the standard buttons, the file
// dialogs) in `language` (a code of TextLanguages; empty or unknown: the
// system's language), and makes numbers, dates and times follow it. Where no
// translation exists for it the texts stay English, without a word to the
// user.
void installTranslations(QCoreApplication &app, const QString &language = QString());

} // namespace corvanta
