#pragma once

#include "document/NodeTree.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace corvanta {

// One saved version of a notes file kept aside.
struct EarlierVersion {
    QString path;
    QDateTime saved; // UTC
    qint64 size = 0;
    int notebooks = 0;
    int notes = 0;
};

// How many versions are kept, and for how long.
struct VersionLimits {
    int count = 10;      // 0: none are kept
    int maxAgeDays = 90; // older ones go, the newest excepted
};

// The versions of each notes file as it was saved, besides its .bak: copies
// in the user's data folder (open to the user alone), one folder for each
// notes file named after a hash of its full path, each copy named after the
// moment it was saved and the counts of its notebooks and notes, so that a
// list of them reads no file. A copy is the saved file byte for byte, so a
// protected file's versions stay sealed with its password.
class EarlierVersions {
public:
    // `root` empty: the user's data folder + "/versions".
    explicit EarlierVersions(const QString &root = {});

    QString folderFor(const QString &notesFile) const;
    // Copies the notes file as it is now on disk into its folder, then
    // prunes. Safe to call from a worker thread. False, with the reason,
    // when no copy could be made.
    bool keep(const QString &notesFile, const NodeTree::Counts &counts, const VersionLimits &limits,
              QString *error) const;
    // The versions of `notesFile`, newest first.
    std::vector<EarlierVersion> list(const QString &notesFile) const;
    // Keeps the newest `limits.count`, and of those only the ones younger
    // than `limits.maxAgeDays` (the newest always stays while any does).
    void prune(const QString &notesFile, const VersionLimits &limits, const QDateTime &now) const;

private:
    QString m_root;
};

} // namespace corvanta
