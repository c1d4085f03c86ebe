#pragma once

#include <QStringList>

// The names of the help topics the program opens. Commands and dialogs pass
// these names to the help (the question boxes after the help file's path);
// the help window knows a page for each of them.
namespace corvanta::helptopic {

inline constexpr char Welcome[] = "Welcome.htm";
inline constexpr char GettingStarted[] = "Using Corvanta\\Getting Started.htm";
inline constexpr char Settings[] = "Using Corvanta\\Settings.htm";
inline constexpr char Searching[] = "Using Corvanta\\Searching your notes.htm";
inline constexpr char DeletingNotebook[] = "::/Application Dialog Messages/Deleting notebook.htm";
inline constexpr char DeletingNote[] = "::/Application Dialog Messages/Deleting note.htm";
inline constexpr char CloseWithoutSaving[] = "::/Application Dialog Messages/Close without saving.htm";
inline constexpr char RecoveryCopy[] = "::/Application Dialog Messages/Recovery copy.htm";
inline constexpr char DamagedFile[] = "::/Application Dialog Messages/Damaged file.htm";
inline constexpr char Password[] = "::/Application Dialog Messages/Password.htm";

// Every topic above, for the checks that each one has its page.
inline QStringList inUse()
{
    QStringList topics;
    for (const char *topic : {Welcome, GettingStarted, Settings, Searching, DeletingNotebook, DeletingNote,
                              CloseWithoutSaving, RecoveryCopy, DamagedFile, Password})
        topics << QString::fromLatin1(topic);
    return topics;
}

} // namespace corvanta::helptopic
