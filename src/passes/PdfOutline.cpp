#include "passes/PdfOutline.h"

#include <QHash>

#include <algorithm>

#include <optional>

namespace corvanta {
namespace {

// The reader below knows just enough of PDF to find the catalog and the
// pages of a file QPdfWriter wrote. Every step checks its bounds; what it
// does not expect ends the reading with nothing changed.

constexpr qsizetype MaxNesting = 32;       // arrays and dictionaries inside one another
constexpr qint64 MaxObjects = 100000000;   // entries of the cross-reference table
constexpr qsizetype TailToSearch = 1024;   // where "startxref" may stand from the end
constexpr qint64 MaxFileSize = 9000000000; // offsets in the table have ten digits

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return isSpace(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
        c == '/' || c == '%';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Reference {
    qint64 number = 0;
    qint64 generation = 0;
    bool operator==(const Reference &) const = default;
};

// A dictionary's entries at its top level: the key (without '/') and the
// value's bytes as they stand.
struct Entry {
    QByteArray key;
    QByteArrayView value;
};

class Scanner {
public:
    Scanner(QByteArrayView data, qsizetype at) : m_data(data), m_at(at) {}

    qsizetype at() const { return m_at; }
    bool atEnd() const { return m_at >= m_data.size(); }

    void skipSpace()
    {
        while (!atEnd()) {
            if (isSpace(m_data[m_at])) {
                ++m_at;
            } else if (m_data[m_at] == '%') {
                while (!atEnd() && m_data[m_at] != '\n' && m_data[m_at] != '\r')
                    ++m_at;
            } else {
                return;
            }
        }
    }

    bool take(QByteArrayView word)
    {
        skipSpace();
        if (m_data.size() - m_at < word.size() || m_data.sliced(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    std::optional<qint64> integer()
    {
        skipSpace();
        qsizetype end = m_at;
        qint64 value = 0;
        while (end < m_data.size() && isDigit(m_data[end]) && end - m_at < 12)
            value = value * 10 + (m_data[end++] - '0');
        if (end == m_at || (end < m_data.size() && !isDelimiter(m_data[end])))
            return std::nullopt;
        m_at = end;
        return value;
    }

    std::optional<Reference> reference()
    {
        const auto number = integer();
        const auto generation = number ? integer() : std::nullopt;
        if (!generation || !take("R"))
            return std::nullopt;
        return Reference{*number, *generation};
    }

    // Steps over one direct object (a reference counts as one).
    bool skipObject(int depth = 0)
    {
        skipSpace();
        if (atEnd() || depth > MaxNesting)
            return false;
        const char c = m_data[m_at];
        if (c == '/')
            return skipName();
        if (c == '(')
            return skipString();
        if (c == '[')
            return skipArray(depth);
        if (c == '<')
            return m_at + 1 < m_data.size() && m_data[m_at + 1] == '<' ? skipDictionary(depth) : skipHexString();
        if (isDigit(c) || c == '-' || c == '+' || c == '.') {
            const qsizetype start = m_at;
            if (reference())
                return true;
            m_at = start;
            return skipWord();
        }
        return skipWord(); // true, false, null
    }

    // The entries of the dictionary that starts here.
    std::optional<std::vector<Entry>> dictionary()
    {
        if (!take("<<"))
            return std::nullopt;
        std::vector<Entry> entries;
        while (true) {
            skipSpace();
            if (take(">>"))
                return entries;
            if (atEnd() || m_data[m_at] != '/')
                return std::nullopt;
            const qsizetype keyStart = ++m_at;
            if (!skipWord())
                return std::nullopt;
            Entry entry{m_data.sliced(keyStart, m_at - keyStart).toByteArray(), {}};
            skipSpace();
            const qsizetype valueStart = m_at;
            if (!skipObject(1))
                return std::nullopt;
            entry.value = m_data.sliced(valueStart, m_at - valueStart);
            entries.push_back(std::move(entry));
        }
    }

private:
    bool skipWord()
    {
        const qsizetype start = m_at;
        while (!atEnd() && !isDelimiter(m_data[m_at]))
            ++m_at;
        return m_at > start;
    }

    bool skipName()
    {
        ++m_at;
        while (!atEnd() && !isDelimiter(m_data[m_at]))
            ++m_at;
        return true;
    }

    bool skipString()
    {
        int open = 0;
        for (; !atEnd(); ++m_at) {
            const char c = m_data[m_at];
            if (c == '\\') {
                ++m_at;
            } else if (c == '(') {
                ++open;
            } else if (c == ')' && --open == 0) {
                ++m_at;
                return true;
            }
        }
        return false;
    }

    bool skipHexString()
    {
        const qsizetype end = m_data.indexOf('>', m_at);
        if (end < 0)
            return false;
        m_at = end + 1;
        return true;
    }

    bool skipArray(int depth)
    {
        ++m_at;
        while (true) {
            skipSpace();
            if (atEnd())
                return false;
            if (m_data[m_at] == ']') {
                ++m_at;
                return true;
            }
            if (!skipObject(depth + 1))
                return false;
        }
    }

    bool skipDictionary(int depth)
    {
        m_at += 2;
        while (true) {
            skipSpace();
            if (take(">>"))
                return true;
            if (!skipObject(depth + 1))
                return false;
        }
    }

    QByteArrayView m_data;
    qsizetype m_at;
};

const Entry *entryNamed(const std::vector<Entry> &entries, QByteArrayView key)
{
    for (const Entry &entry : entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

std::optional<Reference> referenceIn(const std::vector<Entry> &entries, QByteArrayView key)
{
    const Entry *entry = entryNamed(entries, key);
    if (!entry)
        return std::nullopt;
    Scanner scanner(entry->value, 0);
    return scanner.reference();
}

bool isName(const std::vector<Entry> &entries, QByteArrayView key, QByteArrayView name)
{
    const Entry *entry = entryNamed(entries, key);
    return entry && entry->value == name;
}

// What the file's end says: its cross-reference table and its trailer.
struct FileIndex {
    QHash<qint64, qint64> offsets; // object number -> byte offset, objects in use of generation 0
    std::vector<Entry> trailer;
    qint64 xrefOffset = 0;
    qint64 size = 0;
};

std::optional<qint64> startXref(QByteArrayView pdf)
{
    const qsizetype from = std::max<qsizetype>(0, pdf.size() - TailToSearch);
    const qsizetype at = pdf.lastIndexOf(QByteArrayView("startxref"));
    if (at < from)
        return std::nullopt;
    Scanner scanner(pdf, at + 9);
    return scanner.integer();
}

// One entry of the table: ten digits of offset, five of generation, 'n'
// or 'f', and two characters of line end, twenty bytes in all.
bool readXrefEntry(QByteArrayView line, qint64 &offset, qint64 &generation, char &kind)
{
    if (line.size() < 20 || line[10] != ' ' || line[16] != ' ' || !isSpace(line[18]) || !isSpace(line[19]))
        return false;
    offset = 0;
    generation = 0;
    for (int i = 0; i < 10; ++i) {
        if (!isDigit(line[i]))
            return false;
        offset = offset * 10 + (line[i] - '0');
    }
    for (int i = 11; i < 16; ++i) {
        if (!isDigit(line[i]))
            return false;
        generation = generation * 10 + (line[i] - '0');
    }
    kind = line[17];
    return kind == 'n' || kind == 'f';
}

// One section of the cross-reference table at the scanner: its first
// object, its count, then 20 bytes for each; the scanner is left after it.
bool readXrefSection(QByteArrayView pdf, Scanner &scanner, FileIndex &index)
{
    const auto first = scanner.integer();
    const auto count = first ? scanner.integer() : std::nullopt;
    if (!count || *first + *count > MaxObjects)
        return false;
    // The entries start on the next line.
    scanner.skipSpace();
    qsizetype at = scanner.at();
    if (pdf.size() - at < *count * 20)
        return false;
    for (qint64 i = 0; i < *count; ++i, at += 20) {
        qint64 offset = 0, generation = 0;
        char kind = 0;
        if (!readXrefEntry(pdf.sliced(at, 20), offset, generation, kind))
            return false;
        if (kind == 'n' && generation == 0 && offset < pdf.size())
            index.offsets.insert(*first + i, offset);
    }
    scanner = Scanner(pdf, at);
    return true;
}

std::optional<FileIndex> readIndex(QByteArrayView pdf)
{
    const auto xref = startXref(pdf);
    if (!xref || *xref >= pdf.size())
        return std::nullopt;
    FileIndex index;
    index.xrefOffset = *xref;
    Scanner scanner(pdf, qsizetype(*xref));
    if (!scanner.take("xref"))
        return std::nullopt; // a cross-reference stream, or no PDF at all
    while (!scanner.take("trailer")) {
        if (!readXrefSection(pdf, scanner, index))
            return std::nullopt;
    }
    auto trailer = scanner.dictionary();
    // Updated before, or encrypted (the titles would have to be too): not a
    // file as Qt writes it.
    if (!trailer || entryNamed(*trailer, "Prev") || entryNamed(*trailer, "XRefStm") || entryNamed(*trailer, "Encrypt"))
        return std::nullopt;
    const Entry *size = entryNamed(*trailer, "Size");
    Scanner sizeScanner(size ? size->value : QByteArrayView(), 0);
    const auto sizeValue = size ? sizeScanner.integer() : std::nullopt;
    if (!sizeValue || *sizeValue <= 0 || *sizeValue > MaxObjects)
        return std::nullopt;
    index.size = *sizeValue;
    index.trailer = std::move(*trailer);
    return index;
}

// The dictionary of the object `reference`, which must be one.
std::optional<std::vector<Entry>> objectDictionary(QByteArrayView pdf, const FileIndex &index,
                                                   const Reference &reference)
{
    if (reference.generation != 0 || !index.offsets.contains(reference.number))
        return std::nullopt;
    Scanner scanner(pdf, qsizetype(index.offsets.value(reference.number)));
    const auto number = scanner.integer();
    const auto generation = number ? scanner.integer() : std::nullopt;
    if (!generation || *number != reference.number || *generation != 0 || !scanner.take("obj"))
        return std::nullopt;
    return scanner.dictionary();
}

// The page objects in their order, from a tree of pages one level deep.
std::optional<std::vector<Reference>> pageObjects(QByteArrayView pdf, const FileIndex &index,
                                                  const Reference &pagesReference)
{
    const auto pages = objectDictionary(pdf, index, pagesReference);
    if (!pages || !isName(*pages, "Type", "/Pages"))
        return std::nullopt;
    const Entry *kids = entryNamed(*pages, "Kids");
    if (!kids)
        return std::nullopt;
    Scanner scanner(kids->value, 0);
    if (!scanner.take("["))
        return std::nullopt;
    std::vector<Reference> found;
    while (!scanner.take("]")) {
        const auto kid = scanner.reference();
        if (!kid)
            return std::nullopt;
        const auto page = objectDictionary(pdf, index, *kid);
        if (!page || !isName(*page, "Type", "/Page"))
            return std::nullopt;
        found.push_back(*kid);
    }
    return found;
}

QByteArray referenceText(qint64 number)
{
    return QByteArray::number(number) + " 0 R";
}

// A title as a text string: UTF-16BE after its byte order mark, in hex.
QByteArray titleText(const QString &title)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : title) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

// The outline's tree: each item's parent, siblings and children, and how
// many items stand below it.
struct OutlineLinks {
    std::vector<int> parent, previous, next, first, last, below;
};

OutlineLinks linkItems(const std::vector<PdfOutlineItem> &items)
{
    const int n = int(items.size());
    OutlineLinks links{std::vector<int>(size_t(n), -1), std::vector<int>(size_t(n), -1),
                       std::vector<int>(size_t(n), -1), std::vector<int>(size_t(n), -1),
                       std::vector<int>(size_t(n), -1), std::vector<int>(size_t(n), 0)};
    std::vector<int> open; // the items the next one may be below, deepest last
    int lastAtTop = -1;
    for (int i = 0; i < n; ++i) {
        while (!open.empty() && items[size_t(open.back())].depth >= items[size_t(i)].depth)
            open.pop_back();
        const int parent = open.empty() ? -1 : open.back();
        links.parent[size_t(i)] = parent;
        int &lastSibling = parent < 0 ? lastAtTop : links.last[size_t(parent)];
        if (lastSibling >= 0) {
            links.previous[size_t(i)] = lastSibling;
            links.next[size_t(lastSibling)] = i;
        } else if (parent >= 0) {
            links.first[size_t(parent)] = i;
        }
        lastSibling = i;
        for (const int above : open)
            ++links.below[size_t(above)];
        open.push_back(i);
    }
    return links;
}

class UpdateWriter {
public:
    explicit UpdateWriter(QByteArray &pdf) : m_pdf(pdf)
    {
        if (!m_pdf.endsWith('\n'))
            m_pdf += '\n';
    }

    void object(qint64 number, const QByteArray &dictionary)
    {
        m_offsets.emplace_back(number, qint64(m_pdf.size()));
        m_pdf += QByteArray::number(number) + " 0 obj\n" + dictionary + "\nendobj\n";
    }

    // The table of the objects written, in runs of consecutive numbers, and
    // the trailer after it.
    void finish(const QByteArray &trailer)
    {
        std::sort(m_offsets.begin(), m_offsets.end());
        const qint64 xref = m_pdf.size();
        m_pdf += "xref\n";
        for (size_t i = 0; i < m_offsets.size();) {
            size_t end = i + 1;
            while (end < m_offsets.size() && m_offsets[end].first == m_offsets[end - 1].first + 1)
                ++end;
            m_pdf += QByteArray::number(m_offsets[i].first) + ' ' + QByteArray::number(qint64(end - i)) + '\n';
            for (; i < end; ++i)
                m_pdf += QByteArray::number(m_offsets[i].second).rightJustified(10, '0') + " 00000 n\r\n";
        }
        m_pdf += "trailer\n" + trailer + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    }

private:
    QByteArray &m_pdf;
    std::vector<std::pair<qint64, qint64>> m_offsets;
};

QByteArray itemDictionary(const PdfOutlineItem &item, size_t i, const OutlineLinks &links, qint64 firstItem,
                          qint64 root, const Reference &page)
{
    const auto number = [firstItem](int at) { return firstItem + at; };
    QByteArray d = "<< /Title " + titleText(item.title) + " /Parent " +
        referenceText(links.parent[i] < 0 ? root : number(links.parent[i]));
    if (links.previous[i] >= 0)
        d += " /Prev " + referenceText(number(links.previous[i]));
    if (links.next[i] >= 0)
        d += " /Next " + referenceText(number(links.next[i]));
    if (links.first[i] >= 0)
        d += " /First " + referenceText(number(links.first[i])) + " /Last " + referenceText(number(links.last[i])) +
            " /Count " + QByteArray::number(links.below[i]);
    return d + " /Dest [" + QByteArray::number(page.number) + " 0 R /XYZ null null null] >>";
}

} // namespace

bool appendPdfOutline(QByteArray &pdf, const std::vector<PdfOutlineItem> &items)
{
    if (items.empty())
        return true;
    if (pdf.size() > MaxFileSize)
        return false;
    const auto index = readIndex(pdf);
    const auto rootReference = index ? referenceIn(index->trailer, "Root") : std::nullopt;
    const auto catalog = rootReference ? objectDictionary(pdf, *index, *rootReference) : std::nullopt;
    if (!catalog || !isName(*catalog, "Type", "/Catalog") || entryNamed(*catalog, "Outlines"))
        return false;
    const auto pagesReference = referenceIn(*catalog, "Pages");
    const auto pages = pagesReference ? pageObjects(pdf, *index, *pagesReference) : std::nullopt;
    if (!pages)
        return false;
    for (const PdfOutlineItem &item : items) {
        if (item.page < 0 || size_t(item.page) >= pages->size())
            return false;
    }

    const qint64 root = index->size;
    const qint64 firstItem = root + 1;
    const OutlineLinks links = linkItems(items);
    int lastAtTop = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (links.parent[i] < 0)
            lastAtTop = int(i);
    }
    // The catalog again, as it was but for the outline and the page mode
    // that opens the viewer's bookmarks beside the pages; the trailer as it
    // was, pointing back to the table before. Both are made before the file
    // grows, as what they copy points into it.
    QByteArray newCatalog = "<<";
    for (const Entry &entry : *catalog) {
        if (entry.key != "PageMode")
            newCatalog += " /" + entry.key + ' ' + entry.value.toByteArray();
    }
    newCatalog += " /Outlines " + referenceText(root) + " /PageMode /UseOutlines >>";
    QByteArray trailer = "<< /Size " + QByteArray::number(firstItem + qint64(items.size()));
    for (const Entry &entry : index->trailer) {
        if (entry.key != "Size")
            trailer += " /" + entry.key + ' ' + entry.value.toByteArray();
    }
    trailer += " /Prev " + QByteArray::number(index->xrefOffset) + " >>";

    UpdateWriter update(pdf);
    update.object(root,
                  "<< /Type /Outlines /First " + referenceText(firstItem) + " /Last " +
                      referenceText(firstItem + lastAtTop) + " /Count " + QByteArray::number(qint64(items.size())) +
                      " >>");
    for (size_t i = 0; i < items.size(); ++i)
        update.object(firstItem + qint64(i),
                      itemDictionary(items[i], i, links, firstItem, root, (*pages)[size_t(items[i].page)]));
    update.object(rootReference->number, newCatalog);
    update.finish(trailer);
    return true;
}

} // namespace corvanta
