#include "editor/ReservedDocument.h"

#include "editor/DisplayBlocks.h"
#include "editor/DocumentDisposer.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

namespace corvanta {

QTextDocument *reservedDocument(const NoteBody &body, QThread *owner)
{
    const qsizetype blocks = bodyExtent(body).blocks;
    if (blocks <= LargeDocumentBlocks)
        return nullptr;
    auto *document = new QTextDocument;
    document->setUndoRedoEnabled(false);
    // A character and a break a block: two fragments each, as a line of text
    // takes. Removed again, they leave their room behind.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    const QString line(QStringLiteral("x\u2029"));
    QString piece;
    for (int i = 0; i < 1024; ++i)
        piece += line;
    for (qsizetype done = 0; done < blocks; done += 1024)
        cursor.insertText(piece);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    document->moveToThread(owner);
    return document;
}

} // namespace corvanta
