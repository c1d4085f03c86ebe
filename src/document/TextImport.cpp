/*
 * Turns a file into a note's name and unconverted bytes, with a failed read reported as a message
 * inside the result.
 */
#include "document/TextImport.h"

#include "document/NodeRec.h"
#include "document/UserFileRead.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

namespace corvanta {

QString noteNameForFile(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot counts too: ".bashrc" is cut to an empty name.
    if (dot >= 0)
        name.truncate(dot);
    return TNodeRec::cappedName(name);
}

TextFileNote readTextFileNote(const QString &path)
{
    TextFileNote note;
    note.name = noteNameForFile(path);
    UserFileRead read = readUserFile(path, wholeNoteLimit());
    // After a refusal the bytes stay empty, as for an empty file; only the error tells them apart.
    if (!read.ok())
        note.error = QCoreApplication::translate("TextImport", "The file %1 cannot be read: %2.")
                         .arg(QDir::toNativeSeparators(path), read.refusal);
    else
        note.bytes = std::move(read.bytes);
    return note;
}

} // namespace corvanta
