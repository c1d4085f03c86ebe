#include "editor/NoteLoader.h"

#include "editor/BodyLoader.h"
#include "editor/DisplayBlocks.h"
#include "editor/DocumentDisposer.h"
#include "editor/NoteObjects.h"
#include "editor/ReservedDocument.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QThreadPool>

#include <new>

namespace corvanta {
namespace {

constexpr int Margin = 5;
// Of a body decoded on another thread, the paragraphs stored in its first
// bytes are decoded here and shown meanwhile: a screenful and more.
constexpr qsizetype BeginningBytes = 64 * 1024;

} // namespace

NoteLoader::NoteLoader(QTextEdit &editor, TextStyleSheet &sheet, StyleFormats &formats)
    : QObject(&editor),
      m_editor(editor),
      m_sheet(sheet),
      m_formats(formats),
      m_pieces(new BodyLoader(editor.document(), this))
{
    connect(m_pieces, &BodyLoader::progressed, this, &NoteLoader::progressed);
    connect(m_pieces, &BodyLoader::finished, this, &NoteLoader::complete);
}

bool NoteLoader::goesInAtOnce(const NoteBody &body)
{
    const BodyExtent extent = bodyExtent(body);
    return extent.blocks <= LargeDocumentBlocks && extent.characters <= AtOnceCharacters;
}

void NoteLoader::adopt(QTextDocument *document)
{
    m_filling = true;
    document->setDocumentMargin(Margin);
    m_filling = false;
    installNoteObjects(document);
    m_pieces->setDocument(document);
    emit documentAdopted(document);
}

void NoteLoader::replaceLargeDocument()
{
    if (DocumentDisposer::isLarge(*m_editor.document()))
        switchDocument(new QTextDocument(&m_editor));
}

void NoteLoader::switchDocument(QTextDocument *fresh)
{
    // The new document takes the old one's settings. A large old one is
    // taken apart in steps, not freed here in one go; the text control frees
    // the one it made itself.
    QTextDocument *old = m_editor.document();
    fresh->setParent(&m_editor);
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDefaultTextOption(old->defaultTextOption());
    fresh->setUseDesignMetrics(old->useDesignMetrics());
    old->disconnect(&m_editor);
    const bool ours = old->parent() == &m_editor;
    if (DocumentDisposer::isLarge(*old))
        DocumentDisposer::dispose(old, this, [this] { return isLoading(); });
    m_editor.setDocument(fresh);
    adopt(fresh);
    if (ours && old->parent() == &m_editor)
        delete old;
}

DecodedBody NoteLoader::open(const QByteArray &content)
{
    if (content.size() <= DecodeHereBytes) {
        DecodedBody decoded = decodeBody(content);
        show(std::make_shared<const NoteBody>(std::move(decoded.body))); // a failure's body is the empty note
        decoded.body = NoteBody::empty();
        return decoded;
    }
    show(std::make_shared<const NoteBody>(NoteBody::empty()));
    decodeElsewhere(content);
    showBeginning(content);
    DecodedBody promised;
    promised.source = hasNativeSignature(content) ? DecodedBody::Native : DecodedBody::PlainText;
    promised.body = NoteBody::empty();
    return promised;
}

void NoteLoader::decodeElsewhere(const QByteArray &content)
{
    const quint64 load = ++m_load;
    m_decoding = content;
    m_editor.setReadOnly(true);
    // The job lives in this thread and hands the result over here; should the
    // loader be gone by then, the result is dropped.
    auto *job = new QObject;
    QPointer<NoteLoader> loader(this);
    QThread *owner = thread();
    QThreadPool::globalInstance()->start([job, loader, load, content, owner] {
        DecodedBody result;
        QTextDocument *room = nullptr;
        bool outOfMemory = false;
        // Memory running short here must not end the program: the note
        // is then shown as one that cannot be read, and kept as it is.
        try {
            result = decodeBody(content);
            room = result.ok() ? reservedDocument(result.body, owner) : nullptr;
        } catch (const std::bad_alloc &) {
            result = DecodedBody{DecodedBody::Failed, NoteBody::empty(), QString()};
            outOfMemory = true;
        }
        QMetaObject::invokeMethod(
            job,
            [job, loader, load, result = std::move(result), room, outOfMemory]() mutable {
                if (loader)
                    loader->decoded(load, std::move(result), room, outOfMemory);
                else
                    delete room;
                delete job;
            },
            Qt::QueuedConnection);
    });
}

void NoteLoader::showBeginning(QByteArrayView content)
{
    std::optional<NoteBody> beginning = decodeBodyBeginning(content, BeginningBytes);
    if (beginning)
        fill(std::make_shared<const NoteBody>(std::move(*beginning)), Fill::Beginning);
}

void NoteLoader::decoded(quint64 load, DecodedBody result, QTextDocument *room, bool outOfMemory)
{
    std::unique_ptr<QTextDocument> reserved(room); // freed unless it is used
    if (load != m_load)
        return;
    m_decoding.clear();
    if (!result.ok()) {
        // What was shown of its beginning goes.
        m_pieces->stop();
        clearDocument();
        // Never writable, so never stored: its bytes stay as they are.
        m_unreadable = true;
        m_editor.setReadOnly(true);
        if (outOfMemory)
            emit tooLargeForMemory();
        else
            emit unreadable(result.error);
        return;
    }
    auto body = std::make_shared<const NoteBody>(std::move(result.body));
    m_identity = body->identity; // the beginning shown may not have told it
    if (reserved) {
        // The beginning shown goes in again, at once, into the document
        // with room for the whole.
        m_pieces->stop();
        switchDocument(reserved.release());
        m_keepRoom = true;
        show(std::move(body));
    } else if (goesInAtOnce(*body) || !m_pieces->resume(body)) {
        // Put in again with the rest in one go, the beginning costs less
        // than laying the rest out piece by piece.
        show(std::move(body));
    }
}

void NoteLoader::show(std::shared_ptr<const NoteBody> body)
{
    ++m_load;
    m_decoding.clear();
    m_unreadable = false;
    m_pieces->stop();
    replaceLargeDocument();
    // Read-only until the whole body is in: the rest goes in at the end of
    // the document, and what the user did meanwhile could not be undone.
    m_editor.setReadOnly(true);
    // A room made for the body is kept, one clear() would give it back; it
    // was made for more blocks than go in at once.
    const bool room = std::exchange(m_keepRoom, false);
    const bool atOnce = !room && goesInAtOnce(*body);
    if (!room && !atOnce)
        clearDocument();
    fill(std::move(body), atOnce ? Fill::AtOnce : Fill::Pieces);
    m_editor.verticalScrollBar()->setValue(0);
    // Once the view is at the top: a search hit waiting for the note is
    // selected and brought into view on loaded().
    if (atOnce)
        complete();
}

void NoteLoader::fill(std::shared_ptr<const NoteBody> body, Fill how)
{
    m_filling = true;
    m_sheet = body->styles;
    m_formats.reset();
    m_identity = body->identity;
    // Switching undo off empties its history, and keeps the load itself from
    // being recorded; it comes back on once the whole body is in.
    m_editor.document()->setUndoRedoEnabled(false);
    switch (how) {
    case Fill::AtOnce:
        insertAtOnce(*body);
        break;
    case Fill::Pieces:
        m_pieces->start(std::move(body), m_formats);
        m_editor.setTextCursor(QTextCursor(m_editor.document()));
        break;
    case Fill::Beginning:
        m_pieces->startBeginning(std::move(body), m_formats);
        m_editor.setTextCursor(QTextCursor(m_editor.document()));
        break;
    }
    m_filling = false;
    emit filled();
}

void NoteLoader::insertAtOnce(const NoteBody &body)
{
    // Cleared inside the edit block, the body reaches the layout as one new
    // document, which it lays out lazily a piece at a time after a
    // screenful; appended piece by piece, every piece is laid out as it goes
    // in (1 MiB of formatted text took 0.2 s to show instead of 0.025 s).
    QTextDocument *document = m_editor.document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    document->clear();
    cursor.setPosition(0);
    insertBody(cursor, body.paragraphs, m_sheet, m_formats, true, body.lists, body.blocks);
    // The caret went along to the end of the new text. Put back to the start
    // after the edit block, the editor would lay out the whole note to find
    // where it stood; inside the block the layout has not seen the text yet.
    m_editor.setTextCursor(QTextCursor(document));
    cursor.endEditBlock();
}

void NoteLoader::complete()
{
    m_editor.document()->setUndoRedoEnabled(true);
    emit loaded();
}

void NoteLoader::clearDocument()
{
    m_filling = true;
    m_editor.document()->clear();
    m_filling = false;
}

void NoteLoader::finish()
{
    if (!m_decoding.isNull())
        decoded(m_load, decodeBody(m_decoding), nullptr, false);
    m_pieces->finish();
}

bool NoteLoader::isLoading() const
{
    return m_pieces->isLoading() || !m_decoding.isNull();
}

bool NoteLoader::isFilling() const
{
    return m_filling || m_pieces->isInserting();
}

size_t NoteLoader::loadedParagraphs() const
{
    return m_pieces->loadedParagraphs();
}

std::optional<NoteBody> NoteLoader::decodingBody() const
{
    if (m_decoding.isNull())
        return std::nullopt;
    DecodedBody decoded = decodeBody(m_decoding);
    return decoded.ok() ? std::move(decoded.body) : NoteBody::empty();
}

void NoteLoader::appendRest(std::vector<Paragraph> &paragraphs, std::vector<ListFormat> &lists,
                            std::vector<BlockFormat> &blocks) const
{
    m_pieces->appendRest(paragraphs, lists, blocks);
}

} // namespace corvanta
