/*
 * Makes a notes file with a given number of nodes and roughly a given size. The work is planned
 * before anything is built: first the tree's shape, then a relative size for each body, then one
 * scale factor that fits their sum into the bytes left over by the fixed costs. Only then are the
 * nodes made, their bodies encoded, and the sorted tree written to disk. The planned sizes rest on
 * byte counts that the body builders repeat, so a change to the body encoding has to be followed
 * in both places.
 */
#include "NotesGenerator.h"

#include "BenchRandom.h"
#include "NoteStructure.h"

#include "document/Document.h"
#include "document/NotesFile.h"
#include "notebody/BodyCodec.h"
#include "notebody/NoteBody.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace corvanta::bench {
namespace {

// The vocabulary of the bodies, built at the first call and then shared by reference. A word is
// picked with equal chance, so the share of non-ASCII text follows from the lengths of the two
// lists.
const std::vector<QString> &words()
{
    static const std::vector<QString> list = [] {
        const char *const ascii[] = {
            "the",       "of",          "and",       "to",        "in",          "a",         "is",       "that",
            "for",       "it",          "as",        "was",       "with",        "be",        "by",       "on",
            "not",       "this",        "are",       "or",        "from",        "at",        "which",    "but",
            "have",      "an",          "they",      "you",       "were",        "there",     "one",      "all",
            "we",        "can",         "her",       "has",       "been",        "if",        "more",     "when",
            "will",      "would",       "who",       "so",        "no",          "meeting",   "project",  "invoice",
            "garden",    "recipe",      "chapter",   "summary",   "deadline",    "backup",    "server",   "customer",
            "budget",    "travel",      "train",     "ticket",    "appointment", "doctor",    "remember", "check",
            "call",      "email",       "address",   "password",  "update",      "version",   "release",  "install",
            "configure", "network",     "printer",   "kitchen",   "flour",       "sugar",     "butter",   "oven",
            "minutes",   "temperature", "quarterly", "report",    "review",      "draft",     "final",    "schedule",
            "Monday",    "Tuesday",     "Friday",    "weekend",   "holiday",     "birthday",  "present",  "library",
            "borrowed",  "returned",    "article",   "reference", "quotation",   "important", "urgent",   "later",
            "today",     "tomorrow",    "yesterday", "September", "November",    "notes",     "list",     "items",
            "second",    "third",       "example",   "question",  "answer",      "idea",      "plan",     "north",
            "south",     "river",       "mountain",  "weather",   "forecast",    "rain",      "sunny",    "London",
            "Paris",     "Berlin",      "Madrid",    "colour",    "paint",       "window",    "door",     "roof",
            "12",        "2019",        "3.5",       "45%",       "#7",          "(see",      "above)",   "e.g.",
            "i.e.",      "etc.",
        };
        std::vector<QString> out;
        for (const char *word : ascii)
            out.push_back(QString::fromLatin1(word));
        // A few words outside ASCII, as real notes have them.
        const char16_t *const wide[] = {
            u"café", u"naïve", u"Müller", u"Straße",   u"señor",    u"garçon", u"Ærø", u"smörgåsbord",
            u"€25",  u"–",     u"—",      u"“quoted”", u"‘single’", u"…",      u"½",   u"°C",
            u"§4",   u"Œuvre", u"Łódź",   u"Ελλάδα",   u"Москва",   u"東京",   u"✓",   u"→",
        };
        for (const char16_t *word : wide)
            out.push_back(QString::fromUtf16(word));
        return out;
    }();
    return list;
}

// Name parts: every character here has a Windows-1252 byte, several of them
// above 127.
const std::vector<QString> &nameWords()
{
    // Held as UTF-16 literals, so the names do not depend on the character set the compiler
    // assumes for narrow strings.
    static const std::vector<QString> list = [] {
        const char16_t *const parts[] = {
            u"Projects",
            u"Recipes",
            u"Travel",
            u"Work",
            u"Journal",
            u"Ideas",
            u"Reading list",
            u"Garden",
            u"Finances",
            u"Health",
            u"Café meetings",
            u"Résumé drafts",
            u"Über-plan",
            u"Señor Pérez",
            u"Naïve ideas",
            u"Smørrebrød",
            u"Budget €",
            u"“Someday”",
            u"Notes — misc",
            u"Œuvres",
            u"Šumava trip",
            u"Ideas…",
            u"Trademark™ list",
            u"Zürich",
            u"Crème brûlée",
            u"Meeting",
            u"Call",
            u"Todo",
            u"Archive",
            u"Inbox",
            u"Reference",
            u"Contacts",
            u"Passwords (old)",
            u"Server setup",
            u"Invoices",
            u"Taxes",
            u"Books",
            u"Films",
            u"Music",
            u"Kids",
            u"School",
            u"Car",
            u"House",
            u"Kitchen",
            u"Holiday",
            u"Birthday",
            u"Quotes",
            u"Links",
            u"Snippets",
            u"Bugs",
            u"Release",
            u"Minutes",
            u"Plan",
            u"Review",
            u"a",
            u"x",
            u"Q3",
            u"2021",
            u"2024-05",
            u"#12",
            u"½ done",
            u"±5%",
            u"°F",
            u"§7",
        };
        std::vector<QString> out;
        for (const char16_t *part : parts)
            out.push_back(QString::fromUtf16(part));
        return out;
    }();
    return list;
}

// Styles the editor appends when text is formatted: bold, colours, sizes,
// fonts and highlights beyond the six initial styles.
const std::vector<TextStyle> &appendedStyles()
{
    static const std::vector<TextStyle> list = [] {
        // Without a fifth argument the background is an invalid QColor; two of the styles below
        // pass a real one.
        const auto make = [](const char *font, int size, std::uint8_t flags, QColor color, QColor back = QColor()) {
            TextStyle s;
            s.FontName = QString::fromLatin1(font);
            s.Size = size;
            s.Style = flags;
            s.Color = color;
            s.BackColor = back;
            return s;
        };
        return std::vector<TextStyle>{
            make("Verdana", 10, ffBold, QColor(0, 0, 0)),
            make("Verdana", 10, 0, QColor(255, 0, 0)),
            make("Arial", 12, ffBold, QColor(0, 0, 255)),
            make("Tahoma", 9, ffItalic, QColor(0, 128, 0)),
            make("Georgia", 18, ffBold, QColor(0, 0, 128)),
            make("Courier New", 10, 0, QColor(64, 64, 64)),
            make("Verdana", 10, 0, QColor(0, 0, 0), QColor(255, 255, 0)),
            make("Arial", 11, ffUnderline | ffStrikeOut, QColor(128, 0, 128)),
            make("Impact", 24, ffBold, QColor(200, 30, 30)),
            make("Verdana", 7, ffItalic, QColor(128, 128, 128)),
            make("Times New Roman", 14, ffBold | ffItalic, QColor(0, 96, 96)),
            make("Segoe UI", 9, 0, QColor(255, 128, 0), QColor(230, 230, 255)),
        };
    }();
    return list;
}

// A picture made once and put into many bodies. Its encoded size is kept beside it so that the
// planning can add up picture bytes without encoding a body.
struct PictureSample {
    Picture picture;
    qint64 encodedSize = 0; // the item's bytes in an encoded body
};

// Encodes in memory: the QBuffer writes into `bytes`, in the format named by the caller.
QByteArray imageBytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Pictures like those pasted into notes: icons, screenshots, photos. Noise
// keeps the compressed formats from shrinking them to nothing.
std::vector<PictureSample> makePictures(Random &random, int width, int height, int count)
{
    std::vector<PictureSample> out;
    for (int i = 0; i < count; ++i) {
        // Each side varies by up to a quarter: a width of 48 gives 36 to 60. The floor of 8 keeps
        // very small requests usable.
        const int w = std::max(8, width + random.between(-width / 4, width / 4));
        const int h = std::max(8, height + random.between(-height / 4, height / 4));
        QImage image(w, h, QImage::Format_RGB32);
        const QColor base = QColor::fromHsv(random.between(0, 359), random.between(40, 255), random.between(120, 255));
        image.fill(base);
        {
            // The painter lives in a block of its own so that it has finished with the image
            // before the pixels are written directly below.
            QPainter painter(&image);
            painter.setPen(Qt::NoPen);
            for (int shape = 0; shape < 6; ++shape) {
                painter.setBrush(QColor::fromHsv(random.between(0, 359), 200, 220));
                painter.drawEllipse(random.between(0, w), random.between(0, h), random.between(4, w / 2 + 4),
                                    random.between(4, h / 2 + 4));
            }
        }
        for (int y = 0; y < h; ++y) {
            // Format_RGB32 stores a pixel in 32 bits, which is what lets a scan line be read as an
            // array of QRgb.
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // About one pixel in four is shifted by -12 to 11, by the same amount in all three
                // channels, so its brightness changes more than its hue. The clamp keeps a channel
                // from wrapping round.
                if ((random.next() & 3) == 0) {
                    const int d = int(random.next() % 24) - 12;
                    const QRgb p = line[x];
                    line[x] = qRgb(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) + d, 0, 255),
                                   std::clamp(qBlue(p) + d, 0, 255));
                }
            }
        }
        // Every third sample is a BMP, so a set of eight has two of them (i = 2 and 5) and a set
        // of three has one.
        const char *format = (i % 3 == 2) ? "bmp" : "png";
        PictureSample sample;
        sample.picture.format = format;
        sample.picture.data = imageBytes(image, format);
        // Nine fixed bytes plus the format's name and the data: a "png" of 10000 bytes counts 1 +
        // 4 + 3 + 4 + 10000 = 10012. It has to agree with what encodeBody writes for a picture, or
        // the planned file size drifts.
        sample.encodedSize = 1 + 4 + sample.picture.format.size() + 4 + sample.picture.data.size();
        out.push_back(std::move(sample));
    }
    return out;
}

// Holds the state of one generation. The plan, the samples and the document are filled by run()
// and not cleared again, so an object serves for a single run.
class Generator {
public:
    Generator(const GeneratorOptions &options)
        : m_options(options),
          m_random(options.seed),
          m_structureRandom(options.seed ^ 0x5DEECE66Dull)
    {
    }

    // The steps depend on each other: planBodySizes() needs the picture samples and the planned
    // tree, and buildNodes() needs the scale that planBodySizes() sets. A failure returns early
    // with result.error filled in; ok is set only after the file has been written.
    GeneratorResult run(const QString &path)
    {
        GeneratorResult result;
        if (m_options.nodes < 1) {
            result.error = QStringLiteral("--nodes must be at least 1");
            return result;
        }
        m_smallPictures = makePictures(m_random, 48, 40, 8);
        const auto screenshots = makePictures(m_random, 320, 220, 4);
        // The small pictures and the screenshots form one pool of twelve, so a pasted picture is a
        // screenshot one time in three.
        m_smallPictures.insert(m_smallPictures.end(), screenshots.begin(), screenshots.end());
        m_largePictures = makePictures(m_random, 900, 650, 3);

        planTree();
        if (!planBodySizes(result))
            return result;
        buildNodes(result);

        m_document.tree().sortAll();
        if (m_options.verbose)
            std::fprintf(stderr, "writing %s\n", qPrintable(path));
        const SaveResult saved = writeNotesFile(path, m_document.tree(), m_focus, SaveOptions{});
        if (!saved.ok) {
            result.error = saved.error;
            return result;
        }
        result.fileSize = QFileInfo(path).size();
        result.ok = true;
        return result;
    }

private:
    // One node before it is built. Its index in m_plan is also its index in buildNodes()'s list of
    // made nodes, and a parent comes before its children.
    struct Planned {
        bool notebook = false;
        int parent = -1; // index into m_plan of the parent notebook, -1 for the top level
        int depth = 0;
        double rawSize = 0; // relative body size; 0 for no body
        int picture = -1;   // index into m_smallPictures, or -1
    };

    // The shape: about one node in twelve is a notebook. Notebooks nest up to
    // seven levels, most of them one to three deep; note pages cluster in the
    // notebooks made shortly before them.
    void planTree()
    {
        const int total = m_options.nodes;
        // 8 % of the nodes, rounded: 1000 nodes give 80 notebooks. Five nodes would round to none,
        // but the lower bound of 1 holds, since every note needs a notebook to go into. run() has
        // already refused a total below 1, which would turn the bounds around.
        const int notebooks = std::clamp(int(std::lround(total * 0.08)), 1, total);
        std::vector<char> isNotebook(size_t(total), 0);
        for (int i = 0; i < notebooks; ++i)
            isNotebook[size_t(i)] = 1;
        // Shuffle all but the first, which is always a notebook.
        for (int i = total - 1; i > 1; --i)
            std::swap(isNotebook[size_t(i)], isNotebook[size_t(m_random.between(1, i))]);

        // Share of new notebooks per depth 0..6.
        static const double depthShare[] = {0.06, 0.34, 0.27, 0.16, 0.09, 0.05, 0.03};
        // The notebooks planned so far, by depth, as indices into m_plan. A notebook's parent is
        // drawn from the list one depth up.
        std::vector<std::vector<int>> byDepth(std::size(depthShare));
        std::vector<int> allNotebooks;
        m_plan.resize(size_t(total));
        for (int i = 0; i < total; ++i) {
            Planned &p = m_plan[size_t(i)];
            p.notebook = isNotebook[size_t(i)] != 0;
            if (p.notebook) {
                // Walks down the shares until the number falls inside one. For r = 0.5, taking off
                // 0.06 leaves 0.44 and taking off 0.34 leaves 0.10, which is below 0.27, so the
                // depth is 2. The walk stops at the last depth even if rounding leaves a
                // remainder.
                double r = m_random.real();
                int depth = 0;
                while (depth + 1 < int(std::size(depthShare)) && r >= depthShare[depth])
                    r -= depthShare[depth++];
                // A depth with no notebook above it moves up until there is one, so the tree
                // deepens by one level at a time and the pick below never gets an empty list.
                while (depth > 0 && byDepth[size_t(depth - 1)].empty())
                    --depth;
                // The first three notebooks go to the top level whatever was drawn, so the tree
                // does not hang from a single one.
                if (byDepth[0].size() < 3)
                    depth = 0;
                p.depth = depth;
                p.parent = depth == 0 ? -1 : pickNotebook(byDepth[size_t(depth - 1)], 0.6, 12);
                byDepth[size_t(depth)].push_back(i);
                allNotebooks.push_back(i);
            } else {
                // The list is never empty here, because node 0 is a notebook. Notes therefore sit
                // at depth 1 or below, not at the top level.
                p.parent = pickNotebook(allNotebooks, 0.5, 6);
                p.depth = m_plan[size_t(p.parent)].depth + 1;
            }
        }
    }

    // Picks from the last recentCount entries with probability recentShare, and otherwise from the
    // whole list, recent ones included. With 100 notebooks and a count of 12, the first case picks
    // among indices 88 to 99. The list must not be empty: between() would then divide by zero.
    int pickNotebook(const std::vector<int> &notebooks, double recentShare, int recentCount)
    {
        const int n = int(notebooks.size());
        if (m_random.chance(recentShare))
            return notebooks[size_t(m_random.between(std::max(0, n - recentCount), n - 1))];
        return notebooks[size_t(m_random.between(0, n - 1))];
    }

    // Mostly small bodies, some large, and a long tail; then scaled so the
    // whole file comes out near the aimed-at size. Formatted bodies cost a
    // style table each; when the size asked for leaves no room for that, the
    // bodies are plain text (a note pasted as text and never formatted). Below
    // the records alone no file can come out: that is an error.
    bool planBodySizes(GeneratorResult &result)
    {
        double rawTotal = 0;
        double pictureBytes = 0;
        int bodies = 0;
        for (Planned &p : m_plan) {
            // A body that is skipped here keeps rawSize 0, which buildNodes() reads as "no body".
            // The random number is drawn for notes alone, as the test for a notebook comes first.
            if (p.notebook || m_random.chance(0.03))
                continue; // notebooks and never-stored notes have no body
            // 60 % of the bodies are small, 30 % medium, 8.5 % large and 1.5 % in the tail. In the
            // tail, 1 - real() lies above 0, so the division is defined; a draw of 0.9 gives 60000
            // * 10^(1/1.2), about 409000, and the cap holds back the rare giants.
            const double r = m_random.real();
            if (r < 0.60)
                p.rawSize = m_random.logUniform(300, 2000);
            else if (r < 0.90)
                p.rawSize = m_random.logUniform(2000, 12000);
            else if (r < 0.985)
                p.rawSize = m_random.logUniform(12000, 60000);
            else // Pareto tail, capped
                p.rawSize = std::min(60000.0 / std::pow(1.0 - m_random.real(), 1.0 / 1.2), 8.0e6);
            rawTotal += p.rawSize;
            ++bodies;
            if (m_random.chance(0.02)) { // a picture pasted in: its bytes come on top
                p.picture = m_random.between(0, int(m_smallPictures.size()) - 1);
                // The 5 is the paragraph around the picture, the same figure bodyFor() and
                // addTextParagraph() count for one.
                pictureBytes += double(m_smallPictures[size_t(p.picture)].encodedSize) + 5;
            }
        }
        // What every body costs regardless of its content: the style table.
        NoteBody probe = NoteBody::empty();
        // The costs are measured by encoding a body without and with one appended style, so they
        // follow the codec. The first appended style stands in for all of them, which makes this
        // an estimate.
        const double emptyBody = double(encodeBody(probe).size());
        probe.styles.append(appendedStyles().front());
        const double perStyle = double(encodeBody(probe).size()) - emptyBody;
        const double fixedPerBody = emptyBody + perStyle * ExpectedAppendedStyles;

        const double target = m_options.targetMb * 1024.0 * 1024.0;
        // The part of the file that grows with the number of nodes alone, whatever their bodies
        // hold.
        const double records = notesfile::FirstEntryOffset + double(m_plan.size()) * notesfile::EntryFixedSize;
        double fixed = records + bodies * fixedPerBody + pictureBytes;
        // A formatted body is kept only when its text can have some room too.
        if (target < fixed + bodies * MinimumFormattedText) {
            // Two limits apply. For 10000 bodies, formatted text needs 1000000 bytes beyond all
            // fixed costs, while plain text needs 80000 bytes beyond the records. Between the two
            // limits the bodies fall back to plain text; below the second the run fails.
            if (target < records + bodies * MinimumPlainText) {
                result.error = QStringLiteral("%1 nodes need at least %2 MiB (their records and a word per note); "
                                              "ask for more MiB or fewer nodes")
                                   .arg(m_plan.size())
                                   .arg((records + bodies * MinimumPlainText) / (1024.0 * 1024.0), 0, 'f', 2);
                return false;
            }
            result.plainBodies = true;
            // Tells the caller from which size on these same nodes would get formatted bodies.
            result.formattedMb = (fixed + bodies * MinimumFormattedText) / (1024.0 * 1024.0);
            // Plain text cannot hold pictures, so they leave the plan, and their bytes and the
            // style tables leave the fixed costs as well.
            for (Planned &p : m_plan)
                p.picture = -1;
            fixed = records;
        }
        // With 10000000 bytes aimed at, 2000000 fixed and raw sizes adding up to 4000000, the
        // scale is 2 and a raw size of 300 becomes 600 bytes. When no note has a body there is
        // nothing to scale, and the zero avoids a division by zero.
        m_scale = rawTotal > 0 ? std::max(0.0, (target - fixed) / rawTotal) : 0.0;
        return true;
    }

    static constexpr double MinimumFormattedText = 100;
    static constexpr double MinimumPlainText = 8; // a word

    // The mean number of styles bodyFor() asks for: half of the bodies take 1 to 3, on average 2,
    // and a fifth take 4 to 8, on average 6, which makes 2.2. Change it together with the shares
    // there.
    static constexpr double ExpectedAppendedStyles = 0.5 * 2 + 0.2 * 6; // see bodyFor()

    // Goes through the plan in order and hands each node to its parent. `made` keeps plain
    // pointers to nodes the tree already holds, so that later entries can find their parent by
    // index.
    void buildNodes(GeneratorResult &result)
    {
        std::vector<Node *> made(m_plan.size(), nullptr);
        std::vector<Node *> notes;
        for (size_t i = 0; i < m_plan.size(); ++i) {
            const Planned &p = m_plan[i];
            const TNodeKind kind = p.notebook ? nkNotebook : nkNote;
            auto node = m_document.newNode(kind, makeName(p.notebook));
            if (p.notebook) {
                node->expanded = m_random.chance(0.3);
                ++result.notebooks;
            } else {
                ++result.notes;
                if (p.rawSize > 0) {
                    int paragraphs = 0;
                    const qint64 size = qint64(p.rawSize * m_scale);
                    node->Content = result.plainBodies ? plainBodyFor(size, &paragraphs)
                                                       : bodyFor(size, p.picture, &paragraphs, result);
                    // All bodies stay in memory until the file is written, so spare capacity is
                    // given back at once.
                    node->Content.squeeze();
                    result.largestBody = std::max<qint64>(result.largestBody, node->Content.size());
                    // The caret goes to an existing paragraph; the count comes from the body
                    // builder, and the inner max keeps the range valid for a count of 0.
                    node->rec.CaretItem = m_random.between(0, std::max(0, paragraphs - 1));
                    node->rec.CaretOffset = m_random.between(0, 40);
                    node->rec.TopItem = m_random.chance(0.2) ? node->rec.CaretItem : 0;
                }
            }
            // A parent has a lower index than its children, so its pointer is already set.
            Node *parent = p.parent < 0 ? m_document.tree().root() : made[size_t(p.parent)];
            made[i] = parent->appendChild(std::move(node));
            if (!p.notebook)
                notes.push_back(made[i]);
            if (m_options.verbose && (i + 1) % 10000 == 0)
                std::fprintf(stderr, "  %zu nodes\n", i + 1);
        }
        // The focus is a random note, or the first notebook when there are no notes. run() made
        // sure there is at least one node, so front() exists.
        m_focus = notes.empty() ? made.front() : m_random.pick(notes);
    }

    // Notebooks get 1 to 3 parts and notes 1 to 6, but one note in twenty gets 10 to 16, which
    // makes names long enough to be cut. Nothing keeps two names from being equal.
    QString makeName(bool notebook)
    {
        QString name;
        const int parts = notebook ? m_random.between(1, 3)
                                   : (m_random.chance(0.05) ? m_random.between(10, 16) : m_random.between(1, 6));
        for (int i = 0; i < parts; ++i) {
            if (i)
                name += u' ';
            name += m_random.pick(nameWords());
        }
        if (m_random.chance(0.4))
            name += QStringLiteral(" %1").arg(m_random.between(1, 999));
        return name; // setName cuts it to 80 characters
    }

    // Fills a body up to contentBytes of text, separators and large pictures. The small picture is
    // not counted against it, because planBodySizes() has already set its bytes aside; counting it
    // in `used` would charge for it twice.
    QByteArray bodyFor(qint64 contentBytes, int smallPicture, int *paragraphCount, GeneratorResult &result)
    {
        NoteBody body = NoteBody::empty();
        body.paragraphs.clear();

        const double r = m_random.real();
        // 30 % of the bodies append no style, 50 % ask for 1 to 3 and 20 % for 4 to 8.
        // ExpectedAppendedStyles is worked out from these shares.
        const int appended = r < 0.3 ? 0 : (r < 0.8 ? m_random.between(1, 3) : m_random.between(4, 8));
        // Indices into this body's style table. A style picked twice is listed twice and so is
        // used more often.
        std::vector<int> ownStyles;
        for (int i = 0; i < appended; ++i)
            ownStyles.push_back(body.styles.findOrAppend(m_random.pick(appendedStyles())));

        qint64 used = 0;
        // Pictures: a few notes have a small one on top of their text; many of
        // the very large ones are mostly a big one.
        if (smallPicture >= 0) {
            addPicture(body, m_smallPictures[size_t(smallPicture)]);
            ++result.pictures;
        }
        if (contentBytes > 400000 && m_random.chance(0.4)) {
            const PictureSample &sample = m_random.pick(m_largePictures);
            // A sample larger than the whole budget is left out, and the body is filled with text
            // instead.
            if (sample.encodedSize < contentBytes) {
                addPicture(body, sample);
                used += sample.encodedSize + 5;
                ++result.pictures;
            }
        }

        // Runs at least once, so even a budget of 0 gives a body with a paragraph. Every round
        // adds 5 bytes or more to `used`, which is why the loop ends.
        do {
            if (m_random.chance(0.04)) {
                static const int widths[] = {1, 3, 6};
                Paragraph line;
                line.items.push_back(SeparatorLine{widths[m_random.between(0, 2)],
                                                   m_random.chance(0.7) ? QColor(0, 0, 0) : QColor(128, 128, 128)});
                // The upper bound is the size itself, so the line can also land after the last
                // paragraph.
                const auto at = body.paragraphs.empty() ? 0 : m_random.between(0, int(body.paragraphs.size()));
                body.paragraphs.insert(body.paragraphs.begin() + at, std::move(line));
                used += 5 + 6;
            }
            used += addTextParagraph(body, ownStyles, contentBytes - used);
        } while (used < contentBytes);

        *paragraphCount = int(body.paragraphs.size());
        // Comes after the filling, so the bytes of lists and links are not part of the budget. The
        // paragraph count taken above still holds, as addStructure() adds and removes no
        // paragraphs.
        if (m_options.structured)
            addStructure(body, m_structureRandom);
        return encodeBody(body);
    }

    // Words in lines, as UTF-8 without the native format's signature; at
    // least one word, so the note still has a body.
    QByteArray plainBodyFor(qint64 contentBytes, int *lineCount)
    {
        QByteArray text;
        *lineCount = 1;
        // The size is tested after a word is added, so the text ends at or just past the budget:
        // for 8 bytes, "the meeting" stops at 11.
        do {
            if (!text.isEmpty()) {
                // One gap in about twelve ends the line. The line break takes two bytes and the
                // space one, and both count towards the size.
                const bool newLine = m_random.chance(0.08);
                text += newLine ? "\r\n" : " ";
                *lineCount += newLine ? 1 : 0;
            }
            text += m_random.pick(words()).toUtf8();
        } while (text.size() < contentBytes);
        return text;
    }

    // Puts the picture in a centred paragraph of its own. Counting its bytes is left to the
    // caller, since small and large pictures are charged differently.
    static void addPicture(NoteBody &body, const PictureSample &sample)
    {
        Paragraph paragraph;
        paragraph.paraStyle = paCenter;
        paragraph.items.push_back(sample.picture);
        body.paragraphs.push_back(std::move(paragraph));
    }

    // One paragraph of a few runs in mixed styles; returns its encoded size.
    qint64 addTextParagraph(NoteBody &body, const std::vector<int> &ownStyles, qint64 room)
    {
        Paragraph paragraph;
        const double a = m_random.real();
        paragraph.paraStyle = a < 0.8 ? paLeft : (a < 0.9 ? paCenter : (a < 0.95 ? paRight : paJustify));
        // The fixed bytes of a paragraph. An empty one costs just these, which also lets bodyFor()
        // move on when no room is left.
        qint64 size = 5;
        if (m_random.chance(0.08)) { // an empty line between paragraphs
            body.paragraphs.push_back(std::move(paragraph));
            return size;
        }
        const int runs = m_random.between(1, 6);
        for (int i = 0; i < runs && size < room; ++i) {
            int style = 0;
            // 55 % of the runs keep style 0. Another 15 % take one of styles 1 to 4, and the
            // remaining 30 % take an appended style, or again 1 to 4 when the body has none.
            const double s = m_random.real();
            if (s >= 0.55) {
                if (!ownStyles.empty() && s >= 0.7)
                    style = m_random.pick(ownStyles);
                else
                    style = m_random.between(1, 4);
            }
            QString text;
            qint64 utf8 = 0;
            const int count = m_random.between(1, 28);
            // The 9 is the fixed cost of a run. The room is tested before each word, so a run can
            // pass it by no more than one word with its space and punctuation.
            for (int w = 0; w < count && size + 9 + utf8 < room; ++w) {
                const QString &word = m_random.pick(words());
                // A later run starts with the space, so that the words on both sides of a change
                // of style stay apart; only the paragraph's first word goes without.
                if (!text.isEmpty() || i > 0) {
                    text += u' ';
                    ++utf8;
                }
                text += word;
                // Counts UTF-8 bytes without converting: "café" gives 5 and "€25" also 5. This
                // holds for characters of a single UTF-16 unit, as in words(); a surrogate pair
                // would count 6 instead of 4.
                for (QChar c : word)
                    utf8 += c.unicode() < 0x80 ? 1 : (c.unicode() < 0x800 ? 2 : 3);
                if (m_random.chance(0.08)) {
                    text += m_random.chance(0.7) ? u'.' : u',';
                    ++utf8;
                }
            }
            paragraph.items.push_back(TextRun{style, std::move(text)});
            size += 9 + utf8;
        }
        body.paragraphs.push_back(std::move(paragraph));
        return size;
    }

    GeneratorOptions m_options;
    // The single stream behind the pictures, the tree, the sizes, the names and the text. One more
    // or one fewer draw at some point changes everything drawn after it.
    Random m_random;
    // Kept apart so that switching the structure on or off takes no numbers from m_random and
    // leaves the names and text as they are.
    Random m_structureRandom;
    Document m_document;
    // Points to a node in m_document's tree; set by buildNodes() and written as the file's focused
    // node.
    Node *m_focus = nullptr;
    std::vector<Planned> m_plan;
    std::vector<PictureSample> m_smallPictures;
    std::vector<PictureSample> m_largePictures;
    // Bytes per unit of Planned::rawSize, set by planBodySizes() before buildNodes() uses it.
    double m_scale = 1.0;
};

} // namespace

// Each call works on a fresh Generator, so nothing carries over from one file to the next, and the
// whole tree is freed on return.
GeneratorResult generateNotesFile(const QString &path, const GeneratorOptions &options)
{
    return Generator(options).run(path);
}

} // namespace corvanta::bench
