#pragma once

#include "notebody/WordDelimiters.h"

#include <QStringView>

#include <vector>

namespace corvanta {

// The words of a line of text that a spelling check looks at, as spans of
// the text. A word is a run of letters, with apostrophes inside it ("it's",
// "l'été"); hyphens and other punctuation part words. Left out, because no
// dictionary knows them and marking them would only be noise: words that
// run into digits or underscores ("mp3", "3rd", "max_len"), and whole
// addresses: web addresses ("https://…", "www.…"), any "scheme:" address
// and e-mail addresses (anything with an "@").
std::vector<TextSpan> spellingWords(QStringView text);

// The word as a dictionary is asked: the typographic apostrophe becomes the
// plain one that dictionaries spell with.
QString dictionaryForm(QStringView word);

} // namespace corvanta
