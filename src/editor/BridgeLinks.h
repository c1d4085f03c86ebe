#pragma once

#include "notebody/NoteBody.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QTextFormat>
#include <QUrl>
#include <QUuid>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QTextImageFormat;

namespace corvanta {

// Links and sized pictures inside a QTextDocument. A link is Qt's anchor:
// a web link's href is its address, a note link's href names the target's
// identity under the scheme below and carries the identity as a property
// too, so reading the document back never has to parse what the user sees.
namespace linkprops {
inline constexpr int NoteLink = QTextFormat::UserProperty + 40;     // QString: the target's identity
inline constexpr int PictureShown = QTextFormat::UserProperty + 41; // QSize, image formats: the shown size
} // namespace linkprops

// The href of a link to a note, "corvanta-note:" and the identity.
QString noteLinkHref(const QUuid &identity);
// The identity a note link's href names, or null for any other href.
QUuid noteLinkTarget(const QString &href);

// Whether an address may be stored as a web link (the body's rule: a scheme,
// a colon, no spaces or control characters).
bool isStorableAddress(const QString &address);
// Whether the program opens an address when its link is followed: only web,
// mail and file addresses. Anything else (javascript:, data:, a program's own
// scheme) is never handed to the desktop.
bool isOpenableAddress(const QUrl &url);
// An address the user typed, as a link stores it: "www." gains "https://";
// empty when it is no address that could be stored.
QString normalisedAddress(const QString &typed);

// The colour links are drawn in on the note's page, which is paper in every
// theme: dark blue, never the window's link colour (light on a dark window).
QColor pageLinkColour();

// `format` leading where `run` leads, drawn as a link (underlined, in the
// link colour); `format` itself when the run is no link.
QTextCharFormat linkedFormat(const QTextCharFormat &format, const TextRun &run);
// The same for a web address or a note's identity.
QTextCharFormat webLinkFormat(const QTextCharFormat &format, const QString &address);
QTextCharFormat noteLinkFormat(const QTextCharFormat &format, const QUuid &identity);
// Where a char format leads: the web address (only storable ones) and the
// note's identity, either empty/null. `foreign` text (pasted HTML) keeps only
// the addresses the program would open; anything else stays plain text.
struct LinkTarget {
    QString webLink;
    QUuid noteLink;
    bool operator==(const LinkTarget &) const = default;
    bool isLink() const { return !webLink.isEmpty() || !noteLink.isNull(); }
};
LinkTarget linkOf(const QTextCharFormat &format, bool foreign);

// Adds text to a paragraph: to the last run when it has the same style and
// leads to the same place, else as a run of its own.
void appendLinkedRun(Paragraph &paragraph, int style, QStringView text, const LinkTarget &link);

// Links to other notes lead nowhere outside the program (a printed page, a
// PDF): in `document` they keep their look and lose their href.
void dropNoteLinkTargets(QTextDocument &document);

// The format a picture is drawn from, shown at its stored size when it has one.
void setShownSize(QTextImageFormat &format, const Picture &picture);
// The shown size a picture's format carries; invalid when it is shown at its own size.
QSize shownSizeOf(const QTextFormat &format);

} // namespace corvanta
