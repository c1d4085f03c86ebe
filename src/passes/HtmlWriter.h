#pragma once

#include "notebody/NoteBody.h"

#include <QByteArray>
#include <QString>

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
};

// A picture file the page refers to, to be written in the page's folder.
struct HtmlPicture {
    QString fileName;
    QByteArray png;
};

struct HtmlPage {
    QByteArray html; // UTF-8
    std::vector<HtmlPicture> pictures;
};

// The note as an HTML5 page in UTF-8: paragraphs with their alignment, runs
// in their text style, separator lines as rules of their width and colour,
// pictures as PNG files beside the page. Text and names are escaped.
HtmlPage bodyToHtml(const NoteBody &body, const HtmlOptions &options = {});

} // namespace corvanta
