#pragma once

#include "notebody/NoteBody.h"
#include "notebody/PicturePng.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace corvanta {

struct MarkdownOptions {
    // The address of a note link's target (empty: the link stays text).
    std::function<QString(const QUuid &)> noteHref;
    // A picture's address, given its number in the whole export; its PNG
    // bytes go to `pictures` for the caller to write.
    std::function<QString(int number)> pictureHref;
    PngEffort pictureEffort = PngEffort::Small; // for pictures not stored as PNG
};

struct MarkdownPicture {
    int number = 0;
    QByteArray png;
};

struct MarkdownPage {
    QString text;
    std::vector<MarkdownPicture> pictures;
};

// The note as GitHub-flavoured Markdown: headings, emphasis (bold, italic,
// strike-through), inline code, lists (nested, numbered, task lists), web
// links of the schemes the program opens and links between notes, separator
// lines as thematic breaks, pictures as images, tables as pipe tables, code
// blocks fenced with their language. Each kind of paragraph and
// item is written by a function of its own, so a new kind adds one.
// `firstPicture` is the number the note's first picture gets.
MarkdownPage bodyToMarkdown(const NoteBody &body, const MarkdownOptions &options, int firstPicture);

} // namespace corvanta
