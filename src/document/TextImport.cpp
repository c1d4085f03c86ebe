#include "document/TextImport.h"

#include "document/NodeRec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace corvanta {

QString noteNameForFile(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name.left(TNodeRec::MaxNameLength);
}

TextFileNote readTextFileNote(const QString &path)
{
    TextFileNote note;
    note.name = noteNameForFile(path);
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        note.error = QStringLiteral("%1 is a folder, not a text file.").arg(shown);
        return note;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        note.error = QStringLiteral("The file %1 cannot be read: %2").arg(shown, file.errorString());
        return note;
    }
    if (file.size() > std::numeric_limits<qint32>::max()) {
        note.error = QStringLiteral("The file %1 is too large to be a note (%2 bytes).").arg(shown).arg(file.size());
        return note;
    }
    note.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        note.error = QStringLiteral("The file %1 cannot be read: %2").arg(shown, file.errorString());
        note.bytes.clear();
    }
    return note;
}

} // namespace corvanta
