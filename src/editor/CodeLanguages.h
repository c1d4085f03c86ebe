#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <span>

namespace corvanta {

// How a code block's language is written: the small rule table the
// highlighter scans a line by. A block's language is a name the user chose;
// the names of each rule table (and their usual short forms) find it.
struct LanguageRules {
    QLatin1StringView shownName = {};                 // as the language box offers it
    QLatin1StringView storedName = {};                // as a block stores it, and the HTML class
    std::span<const QLatin1StringView> aliases = {};  // other names of the same rules, lower case
    std::span<const QLatin1StringView> keywords = {}; // lower case when keywordsIgnoreCase
    std::span<const QLatin1StringView> types = {};
    QLatin1StringView lineComment = {}; // empty: none
    QLatin1StringView blockOpen = {};   // empty: no block comments
    QLatin1StringView blockClose = {};
    QLatin1StringView quotes = {};          // characters that open a string ending on its line
    QLatin1StringView multiLineQuotes = {}; // characters whose strings go on over lines
    bool tripleQuotes = false;              // """ and ''' strings over lines (Python)
    bool keywordsIgnoreCase = false;
    bool preprocessor = false; // a line starting with # is a directive (C)
    bool variables = false;    // $NAME and ${...} (shell)
    bool markup = false;       // tags, attributes and entities (XML, HTML)
    bool keys = false;         // a string followed by ':' is a key (JSON)
};

// The languages that are coloured, in the order the language box shows
// them.
std::span<const LanguageRules> codeLanguages();
// The rules of a block's language name (case ignored), or null: a name
// without rules is kept and shown uncoloured.
const LanguageRules *rulesForLanguage(QStringView name);

} // namespace corvanta
