#pragma once

#include <QString>
#include <QStringList>

namespace corvanta {

// Whether `candidate` (a file name, no folder) is a copy a sync service left
// beside the notes file `notesFileName` (also a name alone) when two
// machines changed it at once: Syncthing's "NAME.sync-conflict-YYYYMMDD-
// HHMMSS-DEVICE.qvn", Nextcloud's and ownCloud's "NAME (conflicted copy
// ...).qvn" and "NAME_conflict-....qvn", Dropbox's "NAME (... conflicted
// copy ...).qvn".
bool isConflictCopyName(const QString &candidate, const QString &notesFileName);

// The full paths of the conflict copies of `notesFilePath` in its folder,
// sorted by name.
QStringList conflictCopiesOf(const QString &notesFilePath);

} // namespace corvanta
