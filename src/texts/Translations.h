#pragma once

class QCoreApplication;

namespace corvanta {

// Loads the program's texts and Qt's own (the standard buttons, the file
// dialogs) in the system's language. Where no translation exists for it the
// texts stay English, without a word to the user.
void installTranslations(QCoreApplication &app);

} // namespace corvanta
