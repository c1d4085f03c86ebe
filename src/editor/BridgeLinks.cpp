/*
 * Carries the links and shown picture sizes of a note body into Qt text formats and reads them
 * back. Going in, linkedFormat() picks the note or the web form, and both start from the same link
 * drawing. Coming back, linkOf() gives the target and appendLinkedRun() joins pieces that lead to
 * the same place. The two directions meet in the linkprops properties and the anchor's href, so
 * what one side sets must stay what the other looks for. Addresses pass isStorableAddress() both
 * when typed and when read from a document.
 */
#include "editor/BridgeLinks.h"

#include "notebody/BodyTextScan.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>
#include <vector>

namespace corvanta {
namespace {

// Compared with case, here and in linkOf(), which refuses an href under this scheme as a web
// address.
const QString NoteScheme = QStringLiteral("corvanta-note:");

QTextCharFormat drawnAsLink(QTextCharFormat format)
{
    format.setAnchor(true);
    format.setFontUnderline(true);
    format.setForeground(pageLinkColour());
    return format;
}

} // namespace

QColor pageLinkColour()
{
    return QColor(0x00, 0x00, 0xC0);
}

QString noteLinkHref(const QUuid &identity)
{
    return NoteScheme + identity.toString(QUuid::WithoutBraces);
}

// Null also when what follows the scheme is empty or malformed, as QUuid::fromString() then gives
// a null identity.
QUuid noteLinkTarget(const QString &href)
{
    if (!href.startsWith(NoteScheme))
        return {};
    return QUuid::fromString(QStringView(href).sliced(NoteScheme.size()));
}

bool isStorableAddress(const QString &address)
{
    return bodytext::isValidLinkAddress(address.toUtf8());
}

bool isOpenableAddress(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"file";
}

QString normalisedAddress(const QString &typed)
{
    QString address = typed.trimmed();
    if (address.startsWith(u"www.", Qt::CaseInsensitive))
        address.prepend(u"https://");
    return isStorableAddress(address) ? address : QString();
}

QTextCharFormat webLinkFormat(const QTextCharFormat &format, const QString &address)
{
    QTextCharFormat linked = drawnAsLink(format);
    linked.setAnchorHref(address);
    // A format that was a note link before still carries the identity, and linkOf() looks at that
    // first, so the new address would be passed over.
    linked.clearProperty(linkprops::NoteLink);
    return linked;
}

QTextCharFormat noteLinkFormat(const QTextCharFormat &format, const QUuid &identity)
{
    QTextCharFormat linked = drawnAsLink(format);
    linked.setAnchorHref(noteLinkHref(identity));
    linked.setProperty(linkprops::NoteLink, identity.toString(QUuid::WithoutBraces));
    return linked;
}

QTextCharFormat linkedFormat(const QTextCharFormat &format, const TextRun &run)
{
    // An identity wins over an address, the same order in which linkOf() reads them.
    if (!run.noteLink.isNull())
        return noteLinkFormat(format, run.noteLink);
    if (!run.webLink.isEmpty())
        return webLinkFormat(format, run.webLink);
    return format;
}

LinkTarget linkOf(const QTextCharFormat &format, bool foreign)
{
    if (!format.isAnchor())
        return {};
    const QString href = format.anchorHref();
    // The property of foreign text is not consulted, so pasted text never becomes a note link. An
    // identity that does not parse falls through to the href, which the scheme test below then
    // turns away.
    if (!foreign && format.hasProperty(linkprops::NoteLink)) {
        const QUuid identity = QUuid::fromString(format.stringProperty(linkprops::NoteLink));
        if (!identity.isNull())
            return {{}, identity};
    }
    if (href.isEmpty() || !isStorableAddress(href) || href.startsWith(NoteScheme))
        return {};
    if (foreign && !isOpenableAddress(QUrl(href)))
        return {};
    return {href, {}};
}

void appendLinkedRun(Paragraph &paragraph, int style, QStringView text, const LinkTarget &link)
{
    if (text.isEmpty())
        return;
    if (!paragraph.items.empty()) {
        // Null when the last item is something other than text; the new text then starts a run
        // after it. Calls must come in text order, since only the last item is looked at.
        auto *run = std::get_if<TextRun>(&paragraph.items.back());
        if (run && run->style == style && run->webLink == link.webLink && run->noteLink == link.noteLink) {
            run->text.append(text);
            return;
        }
    }
    paragraph.items.push_back(TextRun{style, text.toString(), link.webLink, link.noteLink});
}

void dropNoteLinkTargets(QTextDocument &document)
{
    struct Piece {
        int start;
        int end;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces; // first: a new format merges and splits fragments
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextCharFormat format = it.fragment().charFormat();
            if (!format.hasProperty(linkprops::NoteLink))
                continue;
            // The identity property stays in the format, but linkOf() asks for an anchor first and
            // so reads no link from it.
            format.clearProperty(QTextFormat::AnchorHref);
            format.setAnchor(false);
            pieces.push_back({it.fragment().position(), it.fragment().position() + it.fragment().length(), format});
        }
    }
    QTextCursor cursor(&document);
    for (const Piece &piece : pieces) {
        cursor.setPosition(piece.start);
        cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
        // Replaces the whole format, because merging could not take the href away. Only formats
        // change, so the positions gathered above still hold for later pieces.
        cursor.setCharFormat(piece.format);
    }
}

void setShownSize(QTextImageFormat &format, const Picture &picture)
{
    if (!picture.isSized())
        return;
    const QSize shown(std::clamp(picture.shownWidth, 1, MaxPictureSide),
                      std::clamp(picture.shownHeight, 1, MaxPictureSide));
    format.setProperty(linkprops::PictureShown, shown);
}

QSize shownSizeOf(const QTextFormat &format)
{
    const QSize size = format.property(linkprops::PictureShown).toSize();
    // A format without the property gives an invalid size, and a stored 0 by 40 is valid but
    // empty; both come back as invalid.
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

} // namespace corvanta
