#pragma once

#include "contracts/MessageKind.h"
#include "contracts/SettingsChoices.h"
#include "document/EarlierVersions.h"
#include "notebody/StyleConversion.h"
#include "passes/NoteImport.h"

#include <QColor>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSize>
#include <QStringList>
#include <QString>

#include <optional>
#include <vector>
class QPrinter;

namespace corvanta {

// What an open or save dialog is asked for.
struct FileDialogRequest {
    QString folder;        // where it starts; empty leaves the dialog's own default
    QString filter;        // e.g. "Corvanta (*.qvn)"
    QString defaultSuffix; // added when the user types a name without one
    QString title;
    QString fileName = {}; // a save dialog's suggested name, in `folder`
};

// Where a dialog for a note's files starts: the folder of the last file
// chosen in it, else the notes file's folder (`notesFileName` empty or not a
// full path: never saved), else the Documents folder.
inline QString startFolder(const QString &lastFolder, const QString &notesFileName)
{
    if (!lastFolder.isEmpty())
        return lastFolder;
    if (!notesFileName.isEmpty() && QFileInfo(notesFileName).isAbsolute())
        return QFileInfo(notesFileName).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// What the search dialog shows, and what the user left in it.
struct SearchChoices {
    QString text;
    bool matchCase = false;   // "Case sensitive"
    bool wholeWord = false;   // "Whole word only"
    bool fromCurrent = false; // "Start from the current note"
};

// A save dialog's answer: the file, and the type the user picked.
struct FileChoice {
    QString fileName; // empty when the dialog is cancelled
    QString filter;   // the chosen entry of the request's filter
};

// What the user asked for in the password dialog.
struct PasswordChange {
    QString current;     // the password the file has now; empty when it has none
    QString fresh;       // the new password, typed twice alike
    bool remove = false; // take the password off instead
};

// What the import dialog shows, and what the user left in it: the kind of
// source and the file or folder.
struct ImportChoice {
    ImportFormat format = ImportFormat::CherryTree;
    QString source;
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
    // The same box with a fourth answer, a button named `otherAnswer` (what
    // it does, such as "Delete the recovery copy"); answers mrYes, mrNo,
    // mrCancel or mrOther. Closing the box answers mrCancel.
    virtual int askYesNoCancelOr(TMessKind kind, const QString &text, const QString &helpTopic,
                                 const QString &otherAnswer) = 0;
    // The chosen file, or an empty string when the dialog is cancelled.
    virtual QString openFileName(const FileDialogRequest &request) = 0;
    virtual QString saveFileName(const FileDialogRequest &request) = 0;
    // The font dialog, opened on `initial`; nothing when it is cancelled.
    virtual std::optional<FontValues> chooseFont(const FontValues &initial) = 0;
    // The colour dialog, opened on `initial`; an invalid colour when cancelled.
    virtual QColor chooseColour(const QColor &initial) = 0;
    // The search dialog, filled from `choices`, which get what the user left
    // in it however it was closed. Answers mrYes (Search), mrNo (Close) or
    // mrCancel (the close box).
    virtual int askSearch(SearchChoices &choices, const QString &helpTopic) = 0;
    // A save dialog whose list of types matters, showing `selectedFilter`
    // (one entry of the request's filter; empty: the first) at first. A name
    // typed without an extension gets that of the chosen type.
    virtual FileChoice saveFileAndType(const FileDialogRequest &request, const QString &selectedFilter) = 0;
    // The system's page setup and print dialogs, working on `printer`; false
    // when cancelled.
    virtual bool setUpPage(QPrinter &printer) = 0;
    virtual bool choosePrinter(QPrinter &printer) = 0;
    // The settings dialog, filled from `choices`; true when the user applied
    // it, and then `choices` holds the new values.
    virtual bool editSettings(SettingsChoices &choices) = 0;
    // The link dialog: the web address a selection leads to, opened on
    // `initial`; nothing when it is cancelled.
    virtual std::optional<QString> askLinkAddress(const QString &initial) = 0;
    // The note link dialog: the user finds a note among `notes` (each named
    // with the notebooks above it) by typing part of its name; the index of
    // the chosen one, nothing when it is cancelled.
    virtual std::optional<int> chooseNote(const QStringList &notes) = 0;
    // The picture size dialog: a picture's shown size, opened on `shown`,
    // keeping `natural`'s proportions when the user wants; nothing when it is
    // cancelled.
    virtual std::optional<QSize> askPictureSize(const QSize &shown, const QSize &natural) = 0;
    // The password of a protected file, in the question box's look: `text`
    // says which file (and, after a wrong one, that it was wrong). Nothing
    // when cancelled. The characters are never shown.
    virtual std::optional<QString> askPassword(const QString &text, const QString &helpTopic) = 0;
    // Setting, changing or removing the password: `protectedNow` asks for the
    // current one first and offers removing it. Nothing when cancelled.
    virtual std::optional<PasswordChange> askPasswordChange(bool protectedNow, const QString &helpTopic) = 0;
    // A new name for an attached file, opened on `initial`; nothing when it
    // is cancelled.
    virtual std::optional<QString> askAttachmentName(const QString &initial) = 0;
    // The table dialogs: a new table's columns (width) and rows (height);
    // a table's column widths, opened on `widths` (0 automatic, else
    // pixels). Nothing when cancelled.
    virtual std::optional<QSize> askTableSize() = 0;
    virtual std::optional<std::vector<int>> askColumnWidths(const std::vector<int> &widths) = 0;

    // File > Import...: the kind of source and where it is, or nothing
    // when the user cancels.
    virtual std::optional<ImportChoice> askImport(const ImportChoice &initial) = 0;
    // File > Restore an earlier version...: the index of the version the
    // user picks from `versions` (newest first), or nothing when cancelled.
    virtual std::optional<int> chooseEarlierVersion(const std::vector<EarlierVersion> &versions) = 0;
};

} // namespace corvanta
