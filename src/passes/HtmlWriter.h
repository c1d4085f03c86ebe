#pragma once

#include "notebody/NoteBody.h"
#include "notebody/PicturePng.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace corvanta {

struct HtmlOptions {
    // The text styles as classes of a style sheet in the page's head, instead
    // of a style attribute on every run.
    bool styleSheet = false;
    QString title = QStringLiteral("Corvanta"); // not a text: the program's name in the page's head
    // The pictures' file names are this prefix, `pictureStem`, a number and ".png".
    QString picturePrefix = QStringLiteral("img");
    QString pictureStem;
    PngEffort pictureEffort = PngEffort::Small; // for pictures not stored as PNG
    // Attached files are written beside the page under their names made
    // safe, after this prefix, each name once.
    QString attachmentPrefix;
    // Put before each attached file's name in its link ("../media/"), as
    // pictureHrefPrefix is before a picture's.
    QString attachmentHrefPrefix;
    // Put before each picture's file name in its address ("../media/"):
    // already a valid address, kept as it is.
    QString pictureHrefPrefix;
    // For a page among many (the export of a whole document): the address of
    // a note link's target page (empty: it has none, the link stays text), a
    // style sheet the head links to, and HTML put first in the body.
    std::function<QString(const QUuid &)> noteHref;
    QString styleSheetHref;
    QString bodyStart;
};

// A picture file the page refers to, to be written in the page's folder.
struct HtmlPicture {
    QString fileName;
    QByteArray png;
};

// An attached file the page links to, to be written in the page's folder.
struct HtmlFile {
    QString fileName;
    QByteArray bytes;
};

struct HtmlPage {
    QByteArray html; // UTF-8
    std::vector<HtmlPicture> pictures;
    std::vector<HtmlFile> files;
};

// The note as an HTML5 page in UTF-8: paragraphs with their alignment, runs
// in their text style, separator lines as rules of their width and colour,
// pictures as PNG files beside the page (at their shown size when they have
// one). Headings are h1 to h3; lists are ul and ol (with their type and start
// number), nested as their levels say, a check item with a disabled check
// box; web links of the schemes the program opens are a href, a note link is
// text in a span whose data-note holds the target's identity. Inline code is
// also a code element. An attached file is a link (class "attachment") to
// its bytes written beside the page. Text, names and addresses are escaped.
HtmlPage bodyToHtml(const NoteBody &body, const HtmlOptions &options = {});

} // namespace corvanta
