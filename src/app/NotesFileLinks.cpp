// Links in the open notes file: making links to web addresses and to other
// notes, following them, Back, and the notes that link to the one shown.
#include "app/NotesFileController.h"

#include "dialogs/ExternalAddress.h"
#include "editor/BridgeLinks.h"
#include "editor/NoteEditor.h"
#include "editor/NotePane.h"
#include "passes/NoteLinks.h"

#include <QApplication>
#include <QClipboard>
#include <QUrl>

namespace corvanta {
namespace {

// A note's name with the notebooks above it, as the note link dialog lists it.
QString pathOf(const Node *node)
{
    QStringList names;
    // The walk goes upwards, so each name is put in front: a note "Tasks" in "Home" under "Work"
    // reads "Work / Home / Tasks". The root is left out, and a null node gives an empty string.
    for (const Node *at = node; at && !at->isRoot(); at = at->parent())
        names.prepend(at->rec.name());
    return names.join(QStringLiteral(" / "));
}

} // namespace

void NotesFileController::linkToWebAddress()
{
    if (!m_noteEditing || m_rve->isReadOnly())
        return;
    // The dialog starts from the address at the caret, so the same path makes a new link and
    // changes an existing one.
    const std::optional<QString> typed = m_prompts->askLinkAddress(m_rve->caretLink().webLink);
    if (!typed)
        return;
    const QString address = normalisedAddress(*typed);
    // An empty result means the text typed was not accepted as an address; the message quotes it
    // as typed, and the note stays unchanged.
    if (address.isEmpty()) {
        m_prompts->inform(tr("Link to a web address"),
                          tr("\"%1\" is not a web address. An address starts with its kind, such as "
                             "https://, http://, mailto: or file://, or with www.")
                              .arg(*typed));
        return;
    }
    m_rve->setWebLink(address, address);
    m_rve->setFocus(Qt::OtherFocusReason);
}

void NotesFileController::linkToNote()
{
    if (!m_noteEditing || m_rve->isReadOnly())
        return;
    storeCurrentNote();
    std::vector<Node *> notes;
    QStringList names;
    // Both lists grow together, so the index the dialog returns for a name is also the index of
    // its node. Notebooks are passed over in both.
    m_doc.tree().forEach([&](Node *node) {
        if (node->rec.isNote()) {
            notes.push_back(node);
            names << pathOf(node);
        }
    });
    const std::optional<int> chosen = m_prompts->chooseNote(names);
    if (!chosen || *chosen < 0 || size_t(*chosen) >= notes.size())
        return;
    Node *target = notes[size_t(*chosen)];
    // This can change the target note, which is given an identity if it has none, so it is asked
    // for only once a note has been chosen.
    const QUuid identity = identityForLinkTo(target);
    if (identity.isNull()) {
        m_prompts->inform(
            tr("Link to a note"),
            tr("The note \"%1\" cannot be linked to: its content cannot be read.").arg(target->rec.name()));
        return;
    }
    m_rve->setNoteLink(identity, target->rec.name());
    m_rve->setFocus(Qt::OtherFocusReason);
}

// Returns the identity a link to the target must carry, making one where there is none. The note
// shown is handled through the editor, any other through its stored content; a null result means
// that content could not be given an identity.
QUuid NotesFileController::identityForLinkTo(Node *target)
{
    if (target == focusedNode()) {
        // The note shown links to itself: its identity goes in with the
        // editor's next store.
        if (m_rve->noteIdentity().isNull())
            m_rve->setNoteIdentity(QUuid::createUuid());
        return m_rve->noteIdentity();
    }
    const QUuid known = noteIdentityOf(target->Content);
    if (!known.isNull())
        return known;
    std::optional<IdentifiedBody> identified = withNoteIdentity(target->Content);
    if (!identified)
        return {};
    // The identity must be saved with the target, or the new link would lead nowhere after the
    // file is opened again. The target is not the note in the editor, so the document is marked
    // modified here.
    target->Content = std::move(identified->content);
    m_doc.markModified();
    return identified->identity;
}

void NotesFileController::editLink()
{
    // With no link at the caret this is also the web address case, so the command then makes a new
    // link.
    if (m_rve->caretLink().noteLink.isNull())
        linkToWebAddress();
    else
        linkToNote();
}

void NotesFileController::removeLink()
{
    if (m_noteEditing)
        m_rve->removeLink();
}

void NotesFileController::copyLinkAddress()
{
    const LinkTarget link = m_rve->caretLink();
    // On a note link, or on no link, the clipboard keeps what it had.
    if (!link.webLink.isEmpty())
        QApplication::clipboard()->setText(link.webLink);
}

void NotesFileController::followLink(const QString &href)
{
    // An address that is not a note link gives a null identity and goes on to the checks for
    // outside addresses.
    const QUuid note = noteLinkTarget(href);
    if (!note.isNull()) {
        followNoteLink(note);
        return;
    }
    const QUrl url(href);
    // The kind of address is checked before the question about files, so a refused address is
    // never offered for opening.
    if (!isOpenableAddress(url)) {
        m_prompts->inform(tr("Open a link"),
                          tr("Corvanta opens only web, mail and file addresses, not \"%1\".").arg(href));
        return;
    }
    // Opening a file may run it, so the user sees which file first.
    if (url.isLocalFile() &&
        m_prompts->askYesNo(
            mkWarning,
            tr("Open the file \"%1\"?\n\nOpening a file can run it: open only files you trust.").arg(url.toLocalFile()),
            QString()) != mrYes)
        return;
    openAddress(url, m_window);
}

QString NotesFileController::linkHint(const QString &href) const
{
    const QUuid note = noteLinkTarget(href);
    if (note.isNull())
        return href;
    // The note is looked up each time the hint is asked for, so the path shown follows renames and
    // moves, and a deleted note is told as such before the link is followed.
    const Node *target = findNoteByIdentity(m_doc.tree(), note);
    return target ? tr("Link to the note %1 (Ctrl+click to go there)").arg(pathOf(target))
                  : tr("Link to a note that no longer exists");
}

void NotesFileController::followNoteLink(const QUuid &identity)
{
    // An identity just given to the note shown is only in the editor until it is stored; without
    // this a new link from the note to itself would not be found in the tree.
    storeCurrentNote();
    Node *target = findNoteByIdentity(m_doc.tree(), identity);
    if (!target) {
        if (m_prompts->askYesNo(mkWarning,
                                tr("The note this link leads to no longer exists: it was deleted.\n\n"
                                   "Remove the link?"),
                                QString()) == mrYes)
            m_rve->removeLink();
        return;
    }
    Node *from = focusedNode();
    // A link to the note already shown adds no step to Back, which would otherwise appear to do
    // nothing.
    if (target == from)
        return;
    if (from)
        m_back.push_back(from);
    m_vst->revealNode(target);
    focusShownNode();
}

// Compares addresses only and never reads through the pointer given, as the node may have been
// deleted since it was remembered. Each call walks the whole tree.
bool NotesFileController::isInTree(const Node *node) const
{
    bool found = false;
    m_doc.tree().forEach([&](Node *at) { found = found || at == node; });
    return found;
}

void NotesFileController::goBack()
{
    // A note deleted since it was left is skipped.
    while (!m_back.empty()) {
        // The entry is taken off before it is tested, so a missing note is dropped for good. With
        // A, B and C remembered and C deleted, C is dropped, B is shown and A is left for the next
        // call. Going back adds no entry itself.
        Node *node = m_back.back();
        m_back.pop_back();
        if (isInTree(node)) {
            m_vst->revealNode(node);
            focusShownNode();
            return;
        }
    }
}

void NotesFileController::sizePicture()
{
    if (!m_noteEditing || m_rve->isReadOnly())
        return;
    const int picture = m_rve->pictureAtCaret();
    // A negative index means there is no picture at the caret.
    if (picture < 0)
        return;
    const std::optional<QSize> size =
        m_prompts->askPictureSize(m_rve->pictureShownSize(picture), m_rve->pictureNaturalSize(picture));
    if (size)
        m_rve->setPictureShownSize(picture, *size);
}

void NotesFileController::showBacklinks()
{
    // The editor's identity is preferred, as it may be newer than the stored content. A note
    // without an identity cannot be the target of a note link, so its list stays empty.
    const Node *shown = focusedNode();
    // A large note may still be decoding: its stored bytes tell the identity.
    const QUuid identity = !m_rve->noteIdentity().isNull() ? m_rve->noteIdentity()
        : shown                                            ? noteIdentityOf(shown->Content)
                                                           : QUuid();
    QStringList names;
    if (!identity.isNull()) {
        for (const Node *node : notesLinkingTo(m_doc.tree(), identity)) {
            // A note's links to itself are not listed.
            if (node != shown)
                names << pathOf(node);
        }
    }
    // Called with an empty list too, so that the names found for the note shown before do not
    // stay.
    m_notePane->showBacklinks(names);
}

} // namespace corvanta
