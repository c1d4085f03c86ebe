#pragma once

#include "editor/BodyBridge.h"
#include "notebody/BodyCodec.h"
#include "notebody/NoteBody.h"

#include <QByteArray>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class QTextDocument;
class QTextEdit;

namespace corvanta {

class BodyLoader;

// Puts note bodies into an editor's document. An ordinary note goes in at
// once, in one edit block with the clear: Qt then takes it as a new document
// and lays it out lazily, a screenful first. A huge one (more blocks than
// LargeDocumentBlocks, or more than AtOnceCharacters) goes in a piece at a
// time between the window's events (BodyLoader), each piece laid out as it
// goes in, into a document made with room for it (reservedDocument). A large
// stored body decodes on another thread while its beginning shows; a large
// document left behind is taken apart in steps (DocumentDisposer).
//
// The loader writes the editor's read-only state (read-only while a body is
// on its way) and the note's style sheet and formats; the editor decides
// what the note is once loaded().
class NoteLoader : public QObject {
    Q_OBJECT
public:
    // Up to this many characters (and LargeDocumentBlocks blocks) a body goes
    // in at once.
    static constexpr qsizetype AtOnceCharacters = 4 * 1024 * 1024;
    // Stored bodies up to this size decode in a few milliseconds on the
    // window's thread; larger ones decode on another.
    static constexpr qsizetype DecodeHereBytes = 256 * 1024;

    NoteLoader(QTextEdit &editor, TextStyleSheet &sheet, StyleFormats &formats);

    // Sets a document up as the note's (margin, objects) and tells
    // documentAdopted().
    void adopt(QTextDocument *document);

    // Shows a stored body; a large one decodes on another thread, the empty
    // note and then its beginning shown meanwhile. The answer for a large
    // body is the source its signature promises.
    DecodedBody open(const QByteArray &content);
    // Shows a decoded body.
    void show(std::shared_ptr<const NoteBody> body);
    // Puts the rest of the body in at once.
    void finish();

    bool isLoading() const;
    // The body that decoded on another thread did not decode.
    bool isUnreadable() const { return m_unreadable; }
    // Whether the document is changing for the load, not for the user.
    bool isFilling() const;
    // The paragraphs wholly in the document so far.
    size_t loadedParagraphs() const;
    // The whole body while it is still decoding (empty if it does not
    // decode); nothing once it is in the document.
    std::optional<NoteBody> decodingBody() const;
    // Completes the paragraphs read from the document with those still to
    // come (see BodyLoader::appendRest).
    void appendRest(std::vector<Paragraph> &paragraphs, std::vector<ListFormat> &lists,
                    std::vector<BlockFormat> &blocks) const;
    // The identity of the note shown (null when no note links to it); it
    // goes back into the body the document stores.
    const QUuid &identity() const { return m_identity; }
    void setIdentity(const QUuid &identity) { m_identity = identity; }

    // Whether a body goes in at once rather than a piece at a time.
    static bool goesInAtOnce(const NoteBody &body);

signals:
    void documentAdopted(QTextDocument *document);
    // A body, or the beginning of one, went into the empty document; the
    // caret is at its start.
    void filled();
    // More paragraphs are in.
    void progressed();
    // The whole body is in, undo on again.
    void loaded();
    void unreadable(const QString &error);
    // There was not enough memory to decode it; the editor stays empty and
    // read-only as for a body that does not decode.
    void tooLargeForMemory();

private:
    enum class Fill { AtOnce, Pieces, Beginning };
    void fill(std::shared_ptr<const NoteBody> body, Fill how);
    void insertAtOnce(const NoteBody &body);
    void showBeginning(QByteArrayView content);
    void decodeElsewhere(const QByteArray &content);
    // `room`: a document made for the body on the decoding thread, or null.
    void decoded(quint64 load, DecodedBody result, QTextDocument *room, bool outOfMemory);
    void complete();
    void clearDocument();
    // Swaps a large document for a new one, to be taken apart in steps.
    void replaceLargeDocument();
    void switchDocument(QTextDocument *fresh);

    QTextEdit &m_editor;
    TextStyleSheet &m_sheet;
    QUuid m_identity;
    StyleFormats &m_formats;
    BodyLoader *m_pieces;
    bool m_filling = false;
    bool m_unreadable = false;
    // Counts the loads, so a decode that finishes after another load began
    // is dropped; the bytes being decoded, while they are.
    quint64 m_load = 0;
    QByteArray m_decoding;
    // The next load goes into a document made with room (see reservedDocument).
    bool m_keepRoom = false;
};

} // namespace corvanta
