#pragma once

#include "widgets/MessageKind.h"
#include "widgets/SettingsChoices.h"

#include <QString>

namespace corvanta {

// What an open or save dialog is asked for.
struct FileDialogRequest {
    QString folder;         // where it starts; empty leaves the dialog's own default
    QString filter;         // e.g. "Corvanta (*.qvn)"
    QString defaultSuffix;  // added when the user types a name without one
    QString title;
};

// Every message, question and file dialog of the main window goes through
// this interface, so tests can answer from a script instead of a dialog.
class Prompts {
public:
    virtual ~Prompts() = default;
    // A message that needs no answer: an error the user should know about.
    virtual void inform(const QString &title, const QString &text) = 0;
    // The program's question box; answers mrYes, mrNo or mrCancel.
    virtual int askYesNo(TMessKind kind, const QString &text, const QString &helpTopic) = 0;
    virtual int askYesNoCancel(TMessKind kind, const QString &text, const QString &helpTopic) = 0;
    // The chosen file, or an empty string when the dialog is cancelled.
    virtual QString openFileName(const FileDialogRequest &request) = 0;
    virtual QString saveFileName(const FileDialogRequest &request) = 0;
    // The settings dialog, filled from `choices`; true when the user applied
    // it, and then `choices` holds the new values.
    virtual bool editSettings(SettingsChoices &choices) = 0;
};

} // namespace corvanta
