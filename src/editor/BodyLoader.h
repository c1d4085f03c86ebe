#pragma once

#include "editor/BodyBridge.h"
#include "notebody/NoteBody.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <span>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace corvanta {

// Builds a note body into a document a piece at a time, so a note of any
// size leaves the window's event loop a turn every few milliseconds. Each
// piece is a whole number of paragraphs appended in an edit block of its own:
// the layout then lays out just that piece, where a document built in one go
// is laid out by Qt in steps that grow to 200,000 characters each (seconds
// for a note of short lines), and once it is some 8 million pixels high a
// single step can take minutes. The first piece goes in at once, so the beginning of
// the note shows straight away; a small note is all first piece.
class BodyLoader : public QObject {
    Q_OBJECT
public:
    explicit BodyLoader(QTextDocument *document, QObject *parent = nullptr);
    // The document to build into from the next start().
    void setDocument(QTextDocument *document) { m_document = document; }

    // Starts building `body` into the document, which must be empty; the
    // first piece is in when this returns. The body's style sheet must stay
    // as it is while loading (the formats refer to it).
    void start(std::shared_ptr<const NoteBody> body, StyleFormats &formats);
    // Starts with the beginning of a body whose rest is still being decoded:
    // it goes in as start() puts a body in, and the loader then waits for
    // resume() with the whole body.
    void startBeginning(std::shared_ptr<const NoteBody> beginning, StyleFormats &formats);
    // Goes on with the whole body after its beginning. False, and nothing
    // done, when the body does not begin with what was shown.
    bool resume(std::shared_ptr<const NoteBody> body);
    // Puts the rest in at once (for whoever needs the whole document now);
    // nothing while waiting for the whole body.
    void finish();
    // Forgets the body; the document keeps what is in it.
    void stop();

    bool isLoading() const { return m_body != nullptr; }
    // Whether a piece is being inserted (the document changes for the load,
    // not for the user).
    bool isInserting() const { return m_inserting; }
    // The paragraphs wholly in the document so far.
    size_t loadedParagraphs() const { return m_next; }
    // Completes paragraphs read from the document so far with what is still
    // to come: the rest of a long paragraph part of which is in, then the
    // paragraphs not begun.
    // The lists become the body's list table.
    void appendRest(std::vector<Paragraph> &paragraphs, std::vector<ListFormat> &lists,
                    std::vector<BlockFormat> &blocks) const;

signals:
    // Paragraphs were added; the last one after the whole body is in.
    void progressed();
    void finished();

private:
    void begin(std::shared_ptr<const NoteBody> body, StyleFormats &formats, bool awaitingRest);
    void step();
    void finishLoad();
    // Inserts the next piece: up to PieceParagraphs paragraphs or about
    // PieceCharacters characters, whichever comes first, or one display part
    // of a long paragraph.
    void insertPiece();
    void insertPart(QTextCursor &cursor);

    QTextDocument *m_document;
    std::shared_ptr<const NoteBody> m_body;
    std::shared_ptr<const NoteBody> m_beginning; // kept for the appender once resumed
    std::unique_ptr<BodyAppender> m_appender;
    size_t m_next = 0;
    // The display parts of paragraph m_next while it goes in part by part.
    std::vector<Paragraph> m_parts;
    size_t m_nextPart = 0;
    // The body is a beginning; the whole is to come through resume().
    bool m_awaitingRest = false;
    bool m_inserting = false;
    QTimer m_timer;
};

} // namespace corvanta
