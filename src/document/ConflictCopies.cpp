/*
 * Finds the copies that sync services leave beside a notes file, going by file names alone.
 * conflictCopiesOf() lists the folder's files with the same suffix and keeps those whose name
 * isConflictCopyName() accepts.
 */
#include "document/ConflictCopies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvanta {

bool isConflictCopyName(const QString &candidate, const QString &notesFileName)
{
    const QFileInfo notes(notesFileName);
    // Only the last suffix is cut off, so "a.b.qvn" gives "a.b"; escaping makes its dot match just
    // a dot.
    const QString stem = QRegularExpression::escape(notes.completeBaseName());
    const QString suffix = QRegularExpression::escape(notes.suffix());
    const QRegularExpression pattern(
        QStringLiteral(
            "^%1(\\.sync-conflict-\\d{8}-\\d{6}-[A-Za-z0-9]+|\\s*\\([^)]*conflicted copy[^)]*\\)|_conflict-.+)"
            "\\.%2$")
            .arg(stem, suffix),
        QRegularExpression::CaseInsensitiveOption);
    return candidate != notesFileName && pattern.match(candidate).hasMatch();
}

QStringList conflictCopiesOf(const QString &notesFilePath)
{
    const QFileInfo notes(notesFilePath);
    QStringList copies;
    const QDir folder = notes.absoluteDir();
    const QStringList names = folder.entryList({QStringLiteral("*.") + notes.suffix()}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (isConflictCopyName(name, notes.fileName()))
            copies.append(folder.absoluteFilePath(name));
    }
    return copies;
}

} // namespace corvanta
