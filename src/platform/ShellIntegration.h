#pragma once

#include <QString>

#include <memory>

namespace corvanta {

// Ties the program into the desktop: notes files (*.qvn) open in it, and it
// can start with the user's session. Only what this program registered for
// the current user is ever written or removed.
class ShellIntegration {
public:
    virtual ~ShellIntegration() = default;
    // Brings the registrations in line with the two options, writing only
    // what differs. Empty when all went through, else what failed.
    virtual QString apply(bool associateNotesFiles, bool runAtStartup) = 0;
};

// The desktop's own mechanism for the program at `programPath`: the
// freedesktop.org files on Linux and other Unix desktops, the current
// user's registry keys on Windows.
std::unique_ptr<ShellIntegration> makeShellIntegration(const QString &programPath);

} // namespace corvanta
