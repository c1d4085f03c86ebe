#pragma once

#include <QString>

#include <chrono>

namespace corvanta {

// The temporary files a save writes beside its notes file. Their names are
// short whatever the notes file's name (a name near the system's limit
// leaves no room for a suffix) and tell which notes file they belong to, so
// the debris of a save that was killed can be found and removed later.

// The file a save of the name the user chose, `path`, replaces: through
// symbolic links, the file they lead to. Only for such names: SafeFileWriter
// follows a link only when told the user chose it, and then only to the
// user's own file; at any other name a link is replaced.
QString saveTargetOf(const QString &path);

// ".cvsave-<16 hex digits from the target's name>-"; the temporary file is
// this plus a random part, in the target's folder.
QString temporaryPrefixFor(const QString &target);

// Removes the temporary files left for `target` by saves that ended without
// finishing: only files with this program's name pattern for that target,
// owned by the user running it, not changed for `minimumAge`, and (where the
// system has file locks) not locked by a save still running. Returns how
// many were removed.
int removeStaleTemporaries(const QString &target, std::chrono::seconds minimumAge = std::chrono::minutes(2));

} // namespace corvanta
