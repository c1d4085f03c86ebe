/*
 * Holds the rule tables by which code is coloured and finds the one for a language name. The word
 * lists are constants whose order is checked at compile time, because the scanner's binary search
 * depends on it. codeLanguages joins them with each language's comment marks, quotes and switches
 * in one array, made on the first call and kept until the program ends. rulesForLanguage goes
 * through that array and hands out a pointer into it, or null, and the highlighter keeps that
 * pointer for later lines. The tables are constant, so callers can share them.
 */
#include "editor/CodeLanguages.h"

#include <algorithm>
#include <array>

namespace corvanta {
namespace {

using namespace Qt::Literals::StringLiterals;
using L = QLatin1StringView;

// The word lists are sorted as they are written here; the scanner looks
// words up by halving (see CodeScanner), so keep them in order.
constexpr std::array cKeywords{
    "alignas"_L1,
    "alignof"_L1,
    "asm"_L1,
    "auto"_L1,
    "break"_L1,
    "case"_L1,
    "catch"_L1,
    "class"_L1,
    "co_await"_L1,
    "co_return"_L1,
    "co_yield"_L1,
    "concept"_L1,
    "const"_L1,
    "const_cast"_L1,
    "consteval"_L1,
    "constexpr"_L1,
    "constinit"_L1,
    "continue"_L1,
    "decltype"_L1,
    "default"_L1,
    "delete"_L1,
    "do"_L1,
    "dynamic_cast"_L1,
    "else"_L1,
    "enum"_L1,
    "explicit"_L1,
    "export"_L1,
    "extern"_L1,
    "false"_L1,
    "final"_L1,
    "for"_L1,
    "friend"_L1,
    "goto"_L1,
    "if"_L1,
    "inline"_L1,
    "mutable"_L1,
    "namespace"_L1,
    "new"_L1,
    "noexcept"_L1,
    "nullptr"_L1,
    "operator"_L1,
    "override"_L1,
    "private"_L1,
    "protected"_L1,
    "public"_L1,
    "register"_L1,
    "reinterpret_cast"_L1,
    "requires"_L1,
    "return"_L1,
    "sizeof"_L1,
    "static"_L1,
    "static_assert"_L1,
    "static_cast"_L1,
    "struct"_L1,
    "switch"_L1,
    "template"_L1,
    "this"_L1,
    "thread_local"_L1,
    "throw"_L1,
    "true"_L1,
    "try"_L1,
    "typedef"_L1,
    "typeid"_L1,
    "typename"_L1,
    "union"_L1,
    "using"_L1,
    "virtual"_L1,
    "volatile"_L1,
    "while"_L1,
};
// Digits come before the underscore and are compared one by one, not as numbers: "char16_t" and
// "char32_t" stand before "char8_t".
constexpr std::array cTypes{
    "bool"_L1,     "char"_L1,     "char16_t"_L1, "char32_t"_L1, "char8_t"_L1,  "double"_L1, "float"_L1,   "int"_L1,
    "int16_t"_L1,  "int32_t"_L1,  "int64_t"_L1,  "int8_t"_L1,   "long"_L1,     "short"_L1,  "signed"_L1,  "size_t"_L1,
    "uint16_t"_L1, "uint32_t"_L1, "uint64_t"_L1, "uint8_t"_L1,  "unsigned"_L1, "void"_L1,   "wchar_t"_L1,
};
// Aliases need no order, as rulesForLanguage tries them one after another.
constexpr std::array cAliases{"c"_L1, "c++"_L1, "cc"_L1, "cxx"_L1, "h"_L1, "hpp"_L1, "c/c++"_L1};

// Capitals have lower byte values than small letters, so "False", "None" and "True" come first.
constexpr std::array pythonKeywords{
    "False"_L1,   "None"_L1,  "True"_L1,     "and"_L1,    "as"_L1,  "assert"_L1, "async"_L1, "await"_L1,
    "break"_L1,   "class"_L1, "continue"_L1, "def"_L1,    "del"_L1, "elif"_L1,   "else"_L1,  "except"_L1,
    "finally"_L1, "for"_L1,   "from"_L1,     "global"_L1, "if"_L1,  "import"_L1, "in"_L1,    "is"_L1,
    "lambda"_L1,  "match"_L1, "nonlocal"_L1, "not"_L1,    "or"_L1,  "pass"_L1,   "raise"_L1, "return"_L1,
    "try"_L1,     "while"_L1, "with"_L1,     "yield"_L1,
};
// The scanner colours what is listed here as a type, so "self" gets that colour too.
constexpr std::array pythonTypes{
    "bool"_L1,   "bytes"_L1, "dict"_L1, "float"_L1, "int"_L1,   "list"_L1,
    "object"_L1, "self"_L1,  "set"_L1,  "str"_L1,   "tuple"_L1,
};
constexpr std::array pythonAliases{"py"_L1, "python3"_L1};

constexpr std::array shellKeywords{
    "case"_L1,   "do"_L1,  "done"_L1,     "elif"_L1, "else"_L1, "esac"_L1,  "exit"_L1,     "export"_L1,
    "fi"_L1,     "for"_L1, "function"_L1, "if"_L1,   "in"_L1,   "local"_L1, "readonly"_L1, "return"_L1,
    "select"_L1, "set"_L1, "shift"_L1,    "then"_L1, "trap"_L1, "unset"_L1, "until"_L1,    "while"_L1,
};
// Commands rather than types: being in this list gives them the type colour.
constexpr std::array shellTypes{
    "cd"_L1, "echo"_L1, "eval"_L1, "exec"_L1, "printf"_L1, "read"_L1, "source"_L1, "test"_L1,
};
constexpr std::array shellAliases{"bash"_L1, "sh"_L1, "zsh"_L1, "console"_L1};

constexpr std::array jsonKeywords{"false"_L1, "null"_L1, "true"_L1};

// Lower case: SQL's words are matched whatever their case.
constexpr std::array sqlKeywords{
    "add"_L1,     "all"_L1,      "alter"_L1,   "and"_L1,     "as"_L1,     "asc"_L1,      "begin"_L1,
    "between"_L1, "by"_L1,       "case"_L1,    "check"_L1,   "column"_L1, "commit"_L1,   "constraint"_L1,
    "create"_L1,  "cross"_L1,    "default"_L1, "delete"_L1,  "desc"_L1,   "distinct"_L1, "drop"_L1,
    "else"_L1,    "end"_L1,      "exists"_L1,  "foreign"_L1, "from"_L1,   "full"_L1,     "group"_L1,
    "having"_L1,  "in"_L1,       "index"_L1,   "inner"_L1,   "insert"_L1, "into"_L1,     "is"_L1,
    "join"_L1,    "key"_L1,      "left"_L1,    "like"_L1,    "limit"_L1,  "not"_L1,      "null"_L1,
    "offset"_L1,  "on"_L1,       "or"_L1,      "order"_L1,   "outer"_L1,  "primary"_L1,  "references"_L1,
    "right"_L1,   "rollback"_L1, "select"_L1,  "set"_L1,     "table"_L1,  "then"_L1,     "transaction"_L1,
    "union"_L1,   "unique"_L1,   "update"_L1,  "values"_L1,  "view"_L1,   "when"_L1,     "where"_L1,
    "with"_L1,
};
constexpr std::array sqlTypes{
    "bigint"_L1, "blob"_L1,    "boolean"_L1, "char"_L1, "date"_L1, "decimal"_L1,   "float"_L1,
    "int"_L1,    "integer"_L1, "numeric"_L1, "real"_L1, "text"_L1, "timestamp"_L1, "varchar"_L1,
};

constexpr std::array htmlAliases{"htm"_L1, "xhtml"_L1};
constexpr std::array xmlAliases{"svg"_L1, "xsl"_L1, "xslt"_L1};
constexpr std::array<L, 0> none{};

// Byte order, as the scanner's look-up compares.
template <std::size_t N> constexpr bool inOrder(const std::array<L, N> &words)
{
    // Starts at the second word, so a list of one word or none is in order.
    for (std::size_t i = 1; i < N; ++i) {
        const L a = words[i - 1];
        const L b = words[i];
        std::size_t k = 0;
        const auto size = [](L word) { return std::size_t(word.size()); };
        while (k < size(a) && k < size(b) && a.data()[k] == b.data()[k])
            ++k;
        // `k` is now the length of the shared start. "case" and "catch" share 2 letters, and 's'
        // before 't' decides; "const" and "const_cast" share 5, all of the first, so the shorter
        // must come first.
        const bool less = k < size(a) && k < size(b) ? a.data()[k] < b.data()[k] : size(a) < size(b);
        // Equal words are not less than each other, so a word listed twice fails too.
        if (!less)
            return false;
    }
    return true;
}
// Stops the build when a list is out of order; without it the binary search could miss a word,
// which would then just stay uncoloured. A new keyword or type list belongs in here too; the
// aliases do not.
static_assert(inOrder(cKeywords) && inOrder(cTypes) && inOrder(pythonKeywords) && inOrder(pythonTypes) &&
              inOrder(shellKeywords) && inOrder(shellTypes) && inOrder(jsonKeywords) && inOrder(sqlKeywords) &&
              inOrder(sqlTypes));

} // namespace

// The static array is built once and its spans point at the constant lists above, so what is
// returned stays valid for the program's life; the highlighter relies on that when it keeps
// pointers to the rules. A field left out keeps its default from the header, which turns that
// feature off. In multiLineQuotes the place of a character matters, because the scanner puts it
// into the line's state: Shell's double quote is 0 and its single quote 1.
std::span<const LanguageRules> codeLanguages()
{
    // clang-format off
    static const std::array languages{
        LanguageRules{.shownName = "C/C++"_L1, .storedName = "cpp"_L1, .aliases = cAliases, .keywords = cKeywords,
                      .types = cTypes, .lineComment = "//"_L1, .blockOpen = "/*"_L1, .blockClose = "*/"_L1,
                      .quotes = "\"'"_L1, .preprocessor = true},
        LanguageRules{.shownName = "Python"_L1, .storedName = "python"_L1, .aliases = pythonAliases,
                      .keywords = pythonKeywords, .types = pythonTypes, .lineComment = "#"_L1, .quotes = "\"'"_L1,
                      .tripleQuotes = true},
        LanguageRules{.shownName = "Shell"_L1, .storedName = "shell"_L1, .aliases = shellAliases,
                      .keywords = shellKeywords, .types = shellTypes, .lineComment = "#"_L1,
                      .multiLineQuotes = "\"'"_L1, .variables = true},
        LanguageRules{.shownName = "JSON"_L1, .storedName = "json"_L1, .aliases = none, .keywords = jsonKeywords,
                      .types = none, .quotes = "\""_L1, .keys = true},
        LanguageRules{.shownName = "HTML"_L1, .storedName = "html"_L1, .aliases = htmlAliases, .keywords = none,
                      .types = none, .blockOpen = "<!--"_L1, .blockClose = "-->"_L1, .markup = true},
        LanguageRules{.shownName = "XML"_L1, .storedName = "xml"_L1, .aliases = xmlAliases, .keywords = none,
                      .types = none, .blockOpen = "<!--"_L1, .blockClose = "-->"_L1, .markup = true},
        LanguageRules{.shownName = "SQL"_L1, .storedName = "sql"_L1, .aliases = none, .keywords = sqlKeywords,
                      .types = sqlTypes, .lineComment = "--"_L1, .blockOpen = "/*"_L1, .blockClose = "*/"_L1,
                      .quotes = "\"`"_L1, .multiLineQuotes = "'"_L1, .keywordsIgnoreCase = true},
    };
    // clang-format on
    return languages;
}

const LanguageRules *rulesForLanguage(QStringView name)
{
    const QStringView trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    for (const LanguageRules &rules : codeLanguages()) {
        // " HPP " is trimmed to "HPP" and equals the alias "hpp", so it finds the C/C++ rules.
        const auto same = [trimmed](L other) { return trimmed.compare(other, Qt::CaseInsensitive) == 0; };
        if (same(rules.storedName) || same(rules.shownName) ||
            std::any_of(rules.aliases.begin(), rules.aliases.end(), same))
            return &rules;
    }
    // A name not known here is no error: the highlighter leaves such lines without colours.
    return nullptr;
}

} // namespace corvanta
