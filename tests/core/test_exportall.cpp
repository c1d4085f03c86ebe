// The export of a whole document, read back by programs that know nothing of
// ours: pandoc for Markdown, tidy and a link checker for the web site,
// pdfinfo and pdftotext for the PDF.

#include "document/NodeTree.h"
#include "notebody/BodyCodec.h"
#include "passes/ExportAll.h"
#include "passes/ExportNames.h"
#include "passes/MarkdownWriter.h"

#include "ImageBytes.h"
#include "PdfTools.h"
#include "ProgramRun.h"
#include "StructuredBody.h"
#include "TableBody.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace corvanta;
using namespace testing;

namespace {

// The node is moved into the parent, which owns it from then on, so the returned pointer is good
// only while the node stays in the tree. The body is encoded for notes alone. For a notebook the
// argument is ignored, and a note added without one gets an encoded default body.
Node *add(Node *parent, TNodeKind kind, const QString &name, const NoteBody &body = {})
{
    auto node = std::make_unique<Node>();
    node->rec.Kind = kind;
    node->rec.setName(name);
    if (kind == nkNote)
        node->Content = encodeBody(body);
    return parent->appendChild(std::move(node));
}

NoteBody textNote(const QString &text)
{
    return NoteBody::fromPlainText(text);
}

// Work: Plan (every kind of content, a link to Ann), Ann, two siblings whose
// names differ only in case, names that are no safe file names; a Greek
// notebook with a note; a note at the top named as the index is.
struct Fixture {
    // Owns the nodes, so `work` points into it and must not be used once the fixture is gone.
    NodeTree tree;
    Node *work = nullptr;
    // One text for each of the nine notes, found in that note, so a search for these shows whether
    // a note was lost on the way. "apples" stands for Plan, whose body comes from
    // structuredBody().
    QStringList noteTexts;

    Fixture()
    {
        work = add(tree.root(), nkNotebook, QStringLiteral("Work"));
        NoteBody plan = structuredBody();
        plan.paragraphs.push_back(Paragraph(paLeft, {Picture(imageBytes(QSize(8, 6), Qt::red, "png"), "png")}));
        plan.paragraphs.push_back(Paragraph(paLeft, {SeparatorLine{}}));
        add(work, nkNote, QStringLiteral("Plan"), plan);
        NoteBody ann = textNote(QStringLiteral("Ann's page"));
        // Ann takes the identity that the link in Plan aims at. Without it the link would have no
        // note to lead to, and the tests that expect Ann.html and Ann.md as its target would fail.
        ann.identity = linkedNoteIdentity();
        add(work, nkNote, QStringLiteral("Ann"), ann);
        add(work, nkNote, QStringLiteral("Same"), textNote(QStringLiteral("one of the same")));
        add(work, nkNote, QStringLiteral("same"), textNote(QStringLiteral("second of the same")));
        add(work, nkNote, QStringLiteral("../../escape"), textNote(QStringLiteral("stays inside")));
        add(work, nkNote, QStringLiteral("CON"), textNote(QStringLiteral("a device name")));
        add(work, nkNote, QStringLiteral("a/b\\c\u0001d"), textNote(QStringLiteral("separators")));
        Node *greek = add(tree.root(), nkNotebook,
                          QStringLiteral("\u03a3\u03b7\u03bc\u03b5\u03b9\u03ce\u03c3\u03b5\u03b9\u03c2"));
        add(greek, nkNote, QStringLiteral("\u4f1a\u8bae"), textNote(QStringLiteral("meeting notes")));
        // Comes last in the tree, which the PDF tests rely on when they look for it on the last
        // page and at the end of the outline.
        add(tree.root(), nkNote, QStringLiteral("index"), textNote(QStringLiteral("not the index")));
        noteTexts = {
            QStringLiteral("Ann's page"),    QStringLiteral("one of the same"), QStringLiteral("second of the same"),
            QStringLiteral("stays inside"),  QStringLiteral("a device name"),   QStringLiteral("separators"),
            QStringLiteral("meeting notes"), QStringLiteral("not the index"),   QStringLiteral("apples")};
    }
};

// Searches the subfolders too and matches the pattern against the file name. QDirIterator promises
// no order, so the paths are sorted to make runs comparable. Hidden files are not listed.
QStringList filesUnder(const QString &folder, const QString &pattern)
{
    QStringList files;
    for (QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    files.sort();
    return files;
}

// Every href and src of an HTML page that is not a web address.
QStringList localReferences(const QString &html)
{
    // Captures what stands between the quotes, still percent-encoded and HTML-escaped. resolved()
    // does the decoding.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    QStringList found;
    for (auto it = reference.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        // A colon is taken as the sign of a scheme, so mailto: and data: are left out like https:.
        // File names made by safeFileName() have their colons replaced, so a link to an exported
        // file is not mistaken for an address.
        if (!target.contains(u':'))
            found << target;
    }
    return found;
}

// The file a relative reference of `page` leads to, or empty when it leaves `root`.
QString resolved(const QString &root, const QString &page, const QString &reference)
{
    // Undoes the encoding a link needs but a file name does not have: "a%20b.png" becomes "a
    // b.png", and "&amp;" becomes "&".
    const QString decoded =
        QUrl::fromPercentEncoding(reference.toUtf8()).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // cleanPath() folds ".." by text alone, without looking at the disk. From /out/Work/Plan.html,
    // "../media/a.png" gives /out/media/a.png, while "../../x" gives /x and fails the test below.
    const QString path = QDir::cleanPath(QFileInfo(page).absolutePath() + u'/' + decoded);
    // The slash after the root matters: without it /out2/x would count as lying inside /out.
    return path.startsWith(QDir(root).absolutePath() + u'/') ? path : QString();
}

// The kinds of pandoc's JSON blocks and inlines anywhere below `value`.
void collectTypes(const QJsonValue &value, QStringList &types, QStringList &targets)
{
    // pandoc writes an element as an object with its kind under "t" and its content under "c", and
    // nests elements in arrays to any depth. A parent is recorded before its children, and
    // siblings in document order.
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            collectTypes(item, types, targets);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QString type = object.value(QStringLiteral("t")).toString();
        if (!type.isEmpty())
            types << type;
        // The content of a link or an image is a list of three: attributes, the inlines shown, and
        // a pair of address and title. Index 2 and then 0 is therefore the address.
        if (type == u"Link" || type == u"Image")
            targets << object.value(QStringLiteral("c")).toArray().at(2).toArray().at(0).toString();
        // A key that is absent gives an undefined value, which is neither an array nor an object,
        // so the recursion ends there without a check of its own.
        collectTypes(object.value(QStringLiteral("c")), types, targets);
        collectTypes(object.value(QStringLiteral("blocks")), types, targets);
    }
}

// pandoc's reading of `markdown` as GitHub's Markdown, as `to` ("json", "html").
QString pandocReading(const QString &folder, const QString &markdown, const QString &to)
{
    // Each call writes over the same file, so a result has to be taken from the returned text and
    // not read again from the folder.
    const QString file = folder + QStringLiteral("/read.md");
    writeFile(file, markdown.toUtf8());
    // Without --preserve-tabs pandoc turns tabs into spaces, and the code block test with a tab in
    // its second line would fail. Without --wrap=none it may break long lines in its output, and
    // searches for phrases with spaces in them could miss.
    const ProgramRun pandoc = runProgram(QStringLiteral("pandoc"),
                                         {QStringLiteral("--preserve-tabs"), QStringLiteral("--wrap=none"),
                                          QStringLiteral("-f"), QStringLiteral("gfm"), QStringLiteral("-t"), to, file});
    // A failure comes back as text in place of the reading, so the check that then fails in the
    // caller can print pandoc's own message.
    return pandoc.code == 0 ? pandoc.out : QStringLiteral("pandoc failed: ") + pandoc.err;
}

// When pandoc fails, its message does not parse as JSON and the result is an empty array. Callers
// therefore compare the number or the kinds of the blocks before relying on them.
QJsonArray pandocBlocks(const QString &folder, const QString &markdown)
{
    return QJsonDocument::fromJson(pandocReading(folder, markdown, QStringLiteral("json")).toUtf8())
        .object()
        .value(QStringLiteral("blocks"))
        .toArray();
}

// A note of one code block in `language`, its lines `code`.
NoteBody codeNote(const QString &language, const QString &code)
{
    NoteBody body;
    body.blocks = {CodeBlock{language}};
    // A new body may already hold a paragraph; cleared, so that the first paragraph is the first
    // line of code.
    body.paragraphs.clear();
    // One paragraph per line. split() keeps empty parts, so a blank line in the code becomes an
    // empty paragraph and is not lost.
    for (const QString &line : code.split(u'\n'))
        body.paragraphs.push_back(inBlock(0, 0, {TextRun(0, line)}));
    return body;
}

} // namespace

// The tests run the exporter on a small tree and let outside programs judge the files. Most go
// through exportFixture(), which leaves the path in m_out and the outcome in m_result; a test must
// call it before it reads either. Tests that need a target prepared beforehand, or a tree of
// another shape, call exportWhole() themselves.
class TestExportAll : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // QTest calls init() before each test function, and before each row of one with data, so a
        // test may change the tree or fill the folder without disturbing the next.
        m_fixture = std::make_unique<Fixture>();
        m_dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        // Deletes the folder with the exported files in it. QTest calls cleanup() after a failed
        // check too, so nothing piles up.
        m_dir.reset();
        m_fixture.reset();
    }

    void namesAreMadeSafe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << QStringLiteral("Plan") << QStringLiteral("Plan");
        QTest::newRow("separators") << QStringLiteral("a/b\\c") << QStringLiteral("a_b_c");
        // Nothing usable is left of a name made of dots, so it ends as the same "_" that an empty
        // name gets.
        QTest::newRow("the folder above") << QStringLiteral("..") << QStringLiteral("_");
        // The two slashes become underscores, which gives ".._.._x". The leading dot then calls
        // for an underscore in front, as in the row for hidden names, and the result is
        // "_.._.._x".
        QTest::newRow("a path upwards") << QStringLiteral("../../x") << QStringLiteral("_.._.._x");
        QTest::newRow("hidden") << QStringLiteral(".profile") << QStringLiteral("_.profile");
        QTest::newRow("control characters") << QStringLiteral("a\u0001b\tc") << QStringLiteral("a_b_c");
        // Characters are replaced one for one: the five after the c become five underscores, not a
        // single one.
        QTest::newRow("refused on Windows") << QStringLiteral("a:b*c?\"<>|") << QStringLiteral("a_b_c_____");
        QTest::newRow("a device") << QStringLiteral("CON") << QStringLiteral("CON_");
        // Windows takes a device name for the device in any letter case and with an extension as
        // well. The underscore goes after the whole name, extension included.
        QTest::newRow("a device with an extension") << QStringLiteral("lpt1.txt") << QStringLiteral("lpt1.txt_");
        // Only a whole name counts as a device; beginning like one is no reason to change it.
        QTest::newRow("not a device") << QStringLiteral("CONSOLE") << QStringLiteral("CONSOLE");
        QTest::newRow("dots and spaces at the ends") << QStringLiteral("  notes. ") << QStringLiteral("notes");
        QTest::newRow("empty") << QString() << QStringLiteral("_");
        QTest::newRow("any script") << QStringLiteral("\u4f1a\u8bae \U0001F680")
                                    << QStringLiteral("\u4f1a\u8bae \U0001F680");
    }
    void namesAreMadeSafe()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(safeFileName(name), safe);
    }

    void aLongNameIsCutWholeCharactersFirst()
    {
        // This character takes three bytes in UTF-8. 66 of them make 198 bytes and a 67th would
        // make 201, over the limit of 200. The cut has to fall after the 66th, not two bytes into
        // the next one.
        const QString safe = safeFileName(QString(300, u'\u4e2d'));
        QVERIFY(safe.toUtf8().size() <= 200);
        QCOMPARE(safe, QString(66, u'\u4e2d'));
    }

    void siblingsGetNamesOfTheirOwn()
    {
        // One object stands for one folder and remembers the names handed out, so the calls below
        // build on each other and their order matters. take() returns the name without its suffix,
        // though clashes are judged on name and suffix together.
        FolderNames names;
        // Sets a name aside before any note asks for it, so the note called "index" has to give
        // way with "index (2)".
        names.reserve(QStringLiteral("index.html"));
        QCOMPARE(names.take(QStringLiteral("index"), QStringLiteral(".html")), QStringLiteral("index (2)"));
        QCOMPARE(names.take(QStringLiteral("Same"), QStringLiteral(".md")), QStringLiteral("Same"));
        // "Same" and "same" would be one file on a file system that ignores case, so the
        // comparison must ignore it too.
        QCOMPARE(names.take(QStringLiteral("same"), QStringLiteral(".md")), QStringLiteral("same (2)"));
        // A notebook's folder and a note's file of one name are different names...
        QCOMPARE(names.take(QStringLiteral("Same"), QString()), QStringLiteral("Same"));
        // ...but a note with children needs both.
        QCOMPARE(names.take(QStringLiteral("Same"), QStringLiteral(".html"), true), QStringLiteral("Same (2)"));
    }

    void theSiteIsWholeAndItsLinksResolve()
    {
        REQUIRE_TOOL("tidy");
        QVERIFY2(exportFixture(WholeExportFormat::Site, QStringLiteral("site")), qPrintable(m_result.error));
        const Fixture &fixture = *m_fixture;
        const QString &out = m_out;
        // Seven notes in Work, one in the Greek notebook and one at the top. Notebooks are not
        // counted.
        QCOMPARE(m_result.notes, 9);
        const QStringList pages = filesUnder(out, QStringLiteral("*.html"));
        QCOMPARE(pages.size(), 10); // the index and one page per note
        QVERIFY(QFileInfo::exists(out + QStringLiteral("/style.css")));
        QString allText;
        for (const QString &page : pages) {
            const QString html = QString::fromUtf8(readFile(page));
            allText += html;
            // Covers style sheets and pictures as well as links. A target has to exist and also
            // lie inside the export, since resolved() gives an empty path for one that leaves it.
            for (const QString &reference : localReferences(html)) {
                const QString target = resolved(out, page, reference);
                QVERIFY2(!target.isEmpty() && QFileInfo(target).isFile(),
                         qPrintable(page + QStringLiteral(": ") + reference));
            }
            // With -e tidy reports problems without writing a corrected page, and with -q it
            // leaves out its summary.
            const ProgramRun tidy =
                runProgram(QStringLiteral("tidy"), {QStringLiteral("-e"), QStringLiteral("-q"), page});
            QVERIFY2(tidy.code < 2, qPrintable(page + u'\n' + tidy.err)); // 1 for warnings, 2 for errors
        }
        // The texts are looked up in the pages joined together, so this shows that no note was
        // lost but not on which page it stands. They are escaped first because the pages hold them
        // escaped.
        for (const QString &text : fixture.noteTexts)
            QVERIFY2(allText.contains(text.toHtmlEscaped()), qPrintable(text));
        // The link to Ann leads to her page, the picture is in the media folder.
        const QString plan = QString::fromUtf8(readFile(out + QStringLiteral("/Work/Plan.html")));
        // Plan and Ann lie in the same folder, so the link is the bare file name.
        QVERIFY(plan.contains(QStringLiteral("<a href=\"Ann.html\" data-note=")));
        // Plan.html lies one folder down in Work while the media folder is at the top of the site,
        // hence the step up.
        QVERIFY(plan.contains(QStringLiteral("src=\"../media/")));
        // Nothing is left beside it, and nothing is named outside it.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("site")});
        // The site's own index.html has the plain name, so the note called "index" gets the
        // numbered one.
        QVERIFY(QFileInfo::exists(out + QStringLiteral("/index (2).html")));
        QVERIFY(QFileInfo::exists(out + QStringLiteral("/Work/CON_.html")));
        QVERIFY(QFileInfo::exists(out + QStringLiteral("/Work/same (2).html")));
    }

    void everyMarkdownFileReadsWithItsListsAndLinks()
    {
        REQUIRE_TOOL("pandoc");
        QVERIFY2(exportFixture(WholeExportFormat::Markdown, QStringLiteral("md")), qPrintable(m_result.error));
        const Fixture &fixture = *m_fixture;
        const QString &out = m_out;
        const QStringList files = filesUnder(out, QStringLiteral("*.md"));
        // One file per note and no index, unlike the site with its ten pages.
        QCOMPARE(files.size(), 9);
        QString allText;
        for (const QString &file : files) {
            const ProgramRun pandoc = runProgram(
                QStringLiteral("pandoc"),
                {QStringLiteral("-f"), QStringLiteral("gfm"), QStringLiteral("-t"), QStringLiteral("json"), file});
            QVERIFY2(pandoc.code == 0, qPrintable(file + u'\n' + pandoc.err));
            QStringList types, targets;
            collectTypes(QJsonDocument::fromJson(pandoc.out.toUtf8()).object().value(QStringLiteral("blocks")), types,
                         targets);
            // Addresses with a scheme are passed over. The rest must lead to files inside the
            // export, pictures included, because collectTypes() gathers the targets of images too.
            for (const QString &target : targets) {
                if (!target.contains(u':'))
                    QVERIFY2(QFileInfo(resolved(out, file, target)).isFile(), qPrintable(file + u' ' + target));
            }
            if (file.endsWith(QStringLiteral("/Plan.md"))) {
                // Each kind shows that one sort of content in Plan survived as Markdown structure
                // and not as plain text. Image and HorizontalRule come from the picture and the
                // separator line that the fixture adds to the body.
                for (const char *kind :
                     {"Header", "BulletList", "OrderedList", "Link", "Image", "Code", "HorizontalRule"})
                    QVERIFY2(types.contains(QLatin1StringView(kind)), kind);
                QVERIFY(targets.contains(QStringLiteral("Ann.md")));
                // The space stays percent-encoded, since a bare space would end the address of a
                // Markdown link.
                QVERIFY(targets.contains(QStringLiteral("https://example.org/a%20b")));
                // Task list items come out of pandoc's gfm reader with their boxes.
                QVERIFY(pandoc.out.contains(QStringLiteral("\u2612")));
                QVERIFY(pandoc.out.contains(QStringLiteral("\u2610")));
            }
            allText += QString::fromUtf8(readFile(file));
        }
        // The Markdown source is searched here, not pandoc's reading of it. The texts are plain
        // words that need no escaping, so they stand in the files as they are.
        for (const QString &text : fixture.noteTexts)
            QVERIFY2(allText.contains(text), qPrintable(text));
        QCOMPARE(filesUnder(out + QStringLiteral("/media"), QStringLiteral("*.png")).size(), 1);
    }

    void thePdfHasEveryNoteFromAPageOfItsOwn()
    {
        if (!havePdfTools())
            QSKIP("poppler-utils is not installed (scripts/deps installs it)");
        WholeExportOptions options;
        options.title = QStringLiteral("All notes");
        QVERIFY2(exportFixture(WholeExportFormat::Pdf, QStringLiteral("all.pdf"), nullptr, options),
                 qPrintable(m_result.error));
        const Fixture &fixture = *m_fixture;
        const QString &out = m_out;
        const int pages = pdfInfo(out, QStringLiteral("Pages")).toInt();
        // Nine notes that each begin a page need nine pages at least; a longer note may take more,
        // so the count is not pinned.
        QVERIFY2(pages >= 9, qPrintable(QString::number(pages)));
        QCOMPARE(pdfInfo(out, QStringLiteral("Title")), QStringLiteral("All notes"));
        // The "-" makes pdftotext write to its standard output instead of a file.
        const QString text = toolOutput(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
        for (const QString &noteText : fixture.noteTexts)
            QVERIFY2(text.contains(noteText), qPrintable(noteText));
        // Each note starts a page under its path, and pages are numbered.
        QVERIFY(pdfPageText(out, 1).contains(QStringLiteral("Work / Plan")));
        // The note at the top level is the last one in the tree, so the last page belongs to it.
        QVERIFY(pdfPageText(out, pages).contains(QStringLiteral("index")));
        // Looks for a 2 standing alone on its line, so a 2 within the text of a note does not pass
        // for the page number.
        QVERIFY(pdfPageText(out, 2).contains(QRegularExpression(QStringLiteral("\\n\\s*2\\s*\\n"))));
    }

    void aNotebookAloneCanBeExported()
    {
        QVERIFY2(exportFixture(WholeExportFormat::Markdown, QStringLiteral("work"), m_fixture->work),
                 qPrintable(m_result.error));
        // The seven notes of Work, without the Greek notebook or the note at the top.
        QCOMPARE(filesUnder(m_out, QStringLiteral("*.md")).size(), 7);
        // The exported notebook gets no folder of its own: its notes lie directly in the target,
        // not under a further Work.
        QVERIFY(QFileInfo::exists(m_out + QStringLiteral("/Plan.md")));
    }

    // Nothing at the target is replaced unless the user said so, and a
    // cancelled export leaves nothing behind.
    void nothingIsOverwrittenOrLeftHalfWritten_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("site") << int(WholeExportFormat::Site);
        QTest::newRow("markdown") << int(WholeExportFormat::Markdown);
        QTest::newRow("pdf") << int(WholeExportFormat::Pdf);
    }
    // Three exports go to the same occupied target, and their order matters: a refused one and a
    // cancelled one must both leave the user's content as it was, and only the last may replace
    // it.
    void nothingIsOverwrittenOrLeftHalfWritten()
    {
        QFETCH(int, format);
        Fixture fixture;
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        const bool folder = WholeExportFormat(format) != WholeExportFormat::Pdf;
        if (folder) {
            QVERIFY(QDir().mkpath(out));
            // For the folder formats the thing to protect is a file inside the target; for the PDF
            // it is the target itself. `kept` names the right one for the checks that follow.
            writeFile(out + QStringLiteral("/mine.txt"), "keep");
        } else {
            writeFile(out, "keep");
        }
        const QString kept = folder ? out + QStringLiteral("/mine.txt") : out;
        WholeExportResult result = exportWhole(fixture.tree.root(), WholeExportFormat(format), out, {});
        QVERIFY(!result.ok);
        // Tells a refusal because of an occupied target from other failures, which a caller needs
        // to know before it can ask whether to replace.
        QVERIFY(result.targetTaken);
        QCOMPARE(readFile(kept), QByteArray("keep"));

        WholeExportOptions replace;
        replace.replace = true;
        int calls = 0;
        // The callback returns false to cancel. ++calls is 1 at the first call and 1 < 1 is false,
        // so the export is stopped at its first report of progress, with replacing already
        // allowed.
        result = exportWhole(fixture.tree.root(), WholeExportFormat(format), out, replace,
                             [&calls](qint64, qint64) { return ++calls < 1; });
        QVERIFY(result.cancelled);
        QVERIFY(!result.ok);
        QCOMPARE(readFile(kept), QByteArray("keep"));
        // Hidden entries are listed too, so a temporary file or folder left beside the target
        // would show up even under a name with a leading dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("out")});

        result = exportWhole(fixture.tree.root(), WholeExportFormat(format), out, replace);
        QVERIFY2(result.ok, qPrintable(result.error));
        // A replaced folder is replaced as a whole and not merged, so the user's file is gone. For
        // the PDF the target is a file, and this path cannot exist in any case.
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("/mine.txt")));
        QVERIFY(folder ? QFileInfo(out).isDir() : readFile(out).startsWith("%PDF"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("out")});
    }

    // The site writes each attached file in its media folder and links it:
    // two notes' files of one name stay two files, a name that is a path
    // stays inside.
    void theSiteWritesTheAttachedFilesItLinks()
    {
        // A tree of its own, because the notes of the fixture's counts and names are pinned by
        // other tests.
        NodeTree tree;
        Node *work = add(tree.root(), nkNotebook, QStringLiteral("Work"));
        add(work, nkNote, QStringLiteral("Blocks"), blocksBody());
        NoteBody other = textNote(QStringLiteral("Attached: "));
        other.paragraphs.back().items.push_back(
            Attachment{QStringLiteral("r\u00E9sum\u00E9.pdf"), QByteArray("the other one")});
        // A name that climbs out of the folder. Its content "x" has to turn up below at a target
        // inside the export.
        other.paragraphs.back().items.push_back(Attachment{QStringLiteral("../../etc/passwd"), QByteArray("x")});
        add(tree.root(), nkNote, QStringLiteral("Other"), other);
        const QString out = m_dir->filePath(QStringLiteral("site"));
        const WholeExportResult result = exportWhole(tree.root(), WholeExportFormat::Site, out, {});
        QVERIFY2(result.ok, qPrintable(result.error));

        // Matches only links marked as attachments, so pictures and links between notes do not get
        // into the list of contents.
        static const QRegularExpression attachment(QStringLiteral("<a class=\"attachment\" href=\"([^\"]*)\""));
        QByteArrayList written;
        for (const QString &page : filesUnder(out, QStringLiteral("*.html"))) {
            const QString html = QString::fromUtf8(readFile(page));
            for (const QString &reference : localReferences(html)) {
                const QString target = resolved(out, page, reference);
                QVERIFY2(!target.isEmpty() && QFileInfo(target).isFile(),
                         qPrintable(page + QStringLiteral(": ") + reference));
            }
            // Reads each attachment through its link, as a browser would, so the link and the file
            // are tested together.
            for (auto it = attachment.globalMatch(html); it.hasNext();)
                written << readFile(resolved(out, page, it.next().captured(1)));
        }
        // The order in which the pages and links come up is of no interest here, so the contents
        // are sorted to be compared.
        std::sort(written.begin(), written.end());
        // Three different contents prove three files: if the two of one name shared a file, one
        // content would appear twice and another be missing. The first has its length given
        // because it holds a NUL byte, at which QByteArray would otherwise stop. The 12 bytes are
        // the eight of "%PDF-1.4", the three escapes and the closing NUL of the literal.
        QCOMPARE(written, (QByteArrayList{QByteArray("%PDF-1.4\0\x01\xFF", 12), "the other one", "x"}));
        for (const QString &file : QDir(out + QStringLiteral("/media")).entryList(QDir::Files))
            QVERIFY2(!file.contains(u'/') && !file.startsWith(u'.'), qPrintable(file));
    }

    // A table reads back as a table with its header row, the text of a
    // merged cell in its first cell and the cells it covers empty, and a
    // '|' in a cell as text; a table without a header row gets an empty one.
    void markdownTablesReadBackAsTables()
    {
        REQUIRE_TOOL("pandoc");
        const QString html =
            pandocReading(m_dir->path(), bodyToMarkdown(blocksBody(), {}, 1).text, QStringLiteral("html"));
        QVERIFY2(html.contains(QStringLiteral("<th><strong>Name</strong></th>")) &&
                     html.contains(QStringLiteral("<th><strong>Kind</strong></th>")) &&
                     html.contains(QStringLiteral("<th><strong>Size</strong></th>")),
                 qPrintable(html));
        // A row of a Markdown table is a single line, so two lines in one cell can only be kept
        // apart with a <br>.
        QVERIFY2(html.contains(QStringLiteral("<td>milk<br>tea</td>")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<td>see <a href=\"https://example.org/\">the shop</a><br>covered, kept "
                                              "in the merged cell</td>")),
                 qPrintable(html));
        // An exact count: a covered cell that kept its text, or one dropped from its row, would
        // change it.
        QCOMPARE(html.count(QStringLiteral("<td></td>")), 4);
        QVERIFY(html.indexOf(QStringLiteral("<p>Before</p>")) < html.indexOf(QStringLiteral("<table>")));

        NoteBody pipes = tableBody();
        // std::get throws if the first block is not a table, so tableBody() has to keep its table
        // at index 0.
        std::get<TableFormat>(pipes.blocks[0]).headerRows = 0;
        TextStyle code = pipes.styles.at(0);
        code.Style = ffCode;
        // append() returns the index of the new style, and a text run refers to its style by that
        // index.
        const int codeStyle = pipes.styles.append(code);
        // An unescaped '|' ends a cell, so "a|b" would come back as two cells.
        pipes.paragraphs[3].items = {TextRun(0, QStringLiteral("a|b"))};
        // GitHub's Markdown splits a row into cells before it looks at code spans, so the bar
        // needs its escape inside code as well, and the backslash must not show up in the text
        // read back.
        pipes.paragraphs[6].items = {TextRun(codeStyle, QStringLiteral("x|y"))};
        const QString read = pandocReading(m_dir->path(), bodyToMarkdown(pipes, {}, 1).text, QStringLiteral("html"));
        QVERIFY2(read.contains(QStringLiteral("<td>a|b</td>")), qPrintable(read));
        QVERIFY2(read.contains(QStringLiteral("<td><code>x|y</code></td>")), qPrintable(read));
        // The rows the note has stay rows under an empty header.
        QVERIFY2(read.contains(QStringLiteral("<td><strong>Name</strong></td>")), qPrintable(read));
        // With headerRows at 0 the first row is ordinary content and must not be moved up into the
        // header that Markdown demands.
        QVERIFY(!read.contains(QStringLiteral("<th><strong>Name")));
    }

    void markdownCodeBlocksKeepTheirTextAndLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("className");
        // The second line begins with a brace and a tab; the tab must come back as a tab.
        QTest::newRow("two lines") << QStringLiteral("cpp") << QStringLiteral("int main()\n{\treturn 0; }")
                                   << QStringLiteral("cpp");
        QTest::newRow("no language") << QString() << QStringLiteral("plain *text* # here") << QString();
        // Only the first word after a fence is read as the language, so the name is joined with a
        // hyphen and written in small letters.
        QTest::newRow("a language of two words")
            << QStringLiteral("Python 3") << QStringLiteral("print(1)") << QStringLiteral("python-3");
        // A fence is closed by a run of the same character at least as long as the one that opened
        // it. This code holds runs of three and four backticks, so a fence of three or four would
        // end too early.
        QTest::newRow("a fence inside") << QStringLiteral("md") << QStringLiteral("```\n`` inside\n````")
                                        << QStringLiteral("md");
        // The blank line, the indent and the dash would each mean something outside a code block;
        // inside one they are text.
        QTest::newRow("tildes and indents")
            << QString() << QStringLiteral("~~~\n    four\n\n- not a list") << QString();
    }
    void markdownCodeBlocksKeepTheirTextAndLanguage()
    {
        REQUIRE_TOOL("pandoc");
        QFETCH(QString, language);
        QFETCH(QString, code);
        QFETCH(QString, className);
        NoteBody body = codeNote(language, code);
        // Ordinary text in front shows that the fence starts a block of its own and does not run
        // into the paragraph before it.
        body.paragraphs.insert(body.paragraphs.begin(), Paragraph(paLeft, {TextRun(0, QStringLiteral("Before"))}));
        const QJsonArray blocks = pandocBlocks(m_dir->path(), bodyToMarkdown(body, {}, 1).text);
        // The paragraph and the code, nothing more. If the fence closed early, the rest of the
        // code would turn up as further blocks.
        QCOMPARE(blocks.size(), 2);
        const QJsonObject block = blocks.at(1).toObject();
        QCOMPARE(block.value(QStringLiteral("t")).toString(), QStringLiteral("CodeBlock"));
        // pandoc gives a code block as a pair of attributes and text, and the attributes as id,
        // classes and key-value pairs. Hence index 1 for the text, and 0 then 1 for the classes.
        const QJsonArray content = block.value(QStringLiteral("c")).toArray();
        QCOMPARE(content.at(1).toString(), code);
        const QJsonArray classes = content.at(0).toArray().at(1).toArray();
        QCOMPARE(classes.isEmpty() ? QString() : classes.at(0).toString(), className);
    }

    // Two lists side by side stay two lists for a reader of Markdown, at the
    // top and nested, and the items of one list stay one list.
    void markdownListsSideBySideStayApart_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("lists");
        const QStringList two{QStringLiteral("OrderedList"), QStringLiteral("OrderedList")};
        // GitHub's Markdown has no lettered lists, so both are written with digits and would run
        // together as one if nothing kept them apart.
        QTest::newRow("lettered after numbered") << int(ListKind::Decimal) << int(ListKind::LowerLetter) << 1 << two;
        QTest::newRow("numbered after numbered") << int(ListKind::Decimal) << int(ListKind::Decimal) << 1 << two;
        // A check list is a bullet list with boxes for Markdown, so these two are of one kind as
        // well.
        QTest::newRow("check after bullets") << int(ListKind::Bullet) << int(ListKind::Check) << 1
                                             << QStringList{QStringLiteral("BulletList"), QStringLiteral("BulletList")};
        QTest::newRow("bullets after numbered")
            << int(ListKind::Decimal) << int(ListKind::Bullet) << 1
            << QStringList{QStringLiteral("OrderedList"), QStringLiteral("BulletList")};
        // At the top there is only the outer bullet list. That the two inner ones stay apart shows
        // in the count of lists further down.
        QTest::newRow("nested, lettered after roman") << int(ListKind::LowerRoman) << int(ListKind::LowerLetter) << 2
                                                      << QStringList{QStringLiteral("BulletList")};
    }
    void markdownListsSideBySideStayApart()
    {
        REQUIRE_TOOL("pandoc");
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, level);
        QFETCH(QStringList, lists);
        NoteBody body;
        body.paragraphs.clear();
        // Items refer to these by index: 0 is the outer list, used only by the nested row, and 1
        // and 2 are the two neighbours under test.
        body.lists = {ListFormat{ListKind::Bullet, 1, 1}, ListFormat{ListKind(first), level, 5},
                      ListFormat{ListKind(second), level, 1}};
        // Lists at level 2 need an item at level 1 to hang under.
        if (level > 1)
            body.paragraphs.push_back(listItem(0, {TextRun(0, QStringLiteral("outer"))}));
        for (const char *text : {"a1", "a2", "a3"})
            body.paragraphs.push_back(listItem(1, {TextRun(0, QString::fromLatin1(text))}));
        for (const char *text : {"b1", "b2"})
            body.paragraphs.push_back(listItem(2, {TextRun(0, QString::fromLatin1(text))}));
        const QString markdown = bodyToMarkdown(body, {}, 1).text;
        const QJsonArray blocks = pandocBlocks(m_dir->path(), markdown);
        QStringList types;
        for (const QJsonValue &block : blocks)
            types << block.toObject().value(QStringLiteral("t")).toString();
        // Holds the top-level blocks in order, so a separator written between the lists that
        // pandoc reads as a block of its own would fail here.
        QCOMPARE(types, lists);
        // Each list has its own items, in the note's order.
        const QString json = QJsonDocument(blocks).toJson(QJsonDocument::Compact);
        // Relies on the compact form of the JSON, which has no space after the colon.
        static const QRegularExpression list(QStringLiteral("\"t\":\"(?:Ordered|Bullet)List\""));
        // Counts lists at any depth: two neighbours, and the outer one as well when nested. Fewer
        // would mean that they merged, more that one list fell apart.
        QCOMPARE(int(json.count(list)), level > 1 ? 3 : 2);
        const QString html = pandocReading(m_dir->path(), markdown, QStringLiteral("html"));
        // After a3 one list has to close and another open, with b1 as its first item. The optional
        // <p> allows for a list with space between its items and the optional <input> for check
        // boxes; the dot must match line ends because the HTML spans several lines.
        QVERIFY2(html.contains(
                     QRegularExpression(QStringLiteral("a3.*</[ou]l>.*<[ou]l[^>]*>\\s*<li>(<p>)?(<input[^>]*>)?\\s*b1"),
                                        QRegularExpression::DotMatchesEverythingOption)),
                 qPrintable(markdown + html));
    }

    // Every note and every notebook with notes is a bookmark, nested as in
    // the tree and leading to the page where its note starts; the file
    // Qt wrote stays whole before the update that adds them.
    void thePdfOutlineLeadsToWhereEachNoteStarts()
    {
        REQUIRE_TOOL("qpdf");
        if (!havePdfTools())
            QSKIP("poppler-utils is not installed (scripts/deps installs it)");
        QVERIFY2(exportFixture(WholeExportFormat::Pdf, QStringLiteral("all.pdf")), qPrintable(m_result.error));
        const ProgramRun check = runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), m_out});
        QVERIFY2(check.code == 0, qPrintable(check.out + check.err));
        // The viewer opens with the bookmarks shown.
        QVERIFY(readFile(m_out).contains("/PageMode /UseOutlines"));

        const QStringList outline = pdfOutline(m_out);
        // A line of the outline is one "> " per level, the title and the page. "> Plan 1" splits
        // into "> ", "Plan" and "1"; the title is matched greedily, so a title that ends in a
        // number still leaves the last number as the page.
        static const QRegularExpression item(QStringLiteral("^((?:> )*)(.*) (\\d+)$"));
        QStringList titles;
        for (const QString &line : outline) {
            const QRegularExpressionMatch match = item.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            titles << match.captured(1) + match.captured(2);
        }
        // The bookmarks carry the names as they are in the tree, control character included, and
        // not the safe file names.
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("Work"), QStringLiteral("> Plan"), QStringLiteral("> Ann"),
                              QStringLiteral("> Same"), QStringLiteral("> same"), QStringLiteral("> ../../escape"),
                              QStringLiteral("> CON"), QStringLiteral("> a/b\\c\u0001d"),
                              QStringLiteral("\u03a3\u03b7\u03bc\u03b5\u03b9\u03ce\u03c3\u03b5\u03b9\u03c2"),
                              QStringLiteral("> \u4f1a\u8bae"), QStringLiteral("index")}));
        // Each note's bookmark is the page its heading and text start on.
        const QStringList texts{QStringLiteral("Plans"),           QStringLiteral("Ann's page"),
                                QStringLiteral("one of the same"), QStringLiteral("second of the same"),
                                QStringLiteral("stays inside"),    QStringLiteral("a device name"),
                                QStringLiteral("separators"),      QStringLiteral("meeting notes"),
                                QStringLiteral("not the index")};
        QStringList notePages;
        for (const QString &line : outline) {
            const QRegularExpressionMatch match = item.match(line);
            // Leaves out the two notebooks, the Greek one known by its first letter, so that the
            // nine pages left line up with the nine texts by index.
            if (match.captured(2) != u"Work" && !match.captured(2).startsWith(u'\u03a3'))
                notePages << match.captured(3);
        }
        QCOMPARE(notePages.size(), texts.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const int page = notePages[i].toInt();
            QVERIFY2(pdfPageText(m_out, page).contains(texts[i]), qPrintable(texts[i]));
            // The page before must not have the text, or the bookmark would lead past the start of
            // the note. Page 1 has none before it.
            if (page > 1)
                QVERIFY2(!pdfPageText(m_out, page - 1).contains(texts[i]), qPrintable(texts[i]));
        }
        // A notebook leads to its first note.
        QCOMPARE(item.match(outline.at(0)).captured(3), item.match(outline.at(1)).captured(3));
        // Entry 8 is the Greek notebook and entry 9 its one note.
        QCOMPARE(item.match(outline.at(8)).captured(3), item.match(outline.at(9)).captured(3));

        // What Qt wrote is there as it was, up to its end.
        const QByteArray pdf = readFile(m_out);
        // An update to a PDF is appended after the end of the old file and brings its own end
        // mark, so the first %%EOF closes the part that Qt wrote.
        const qsizetype firstEnd = pdf.indexOf("%%EOF");
        // The mark is five characters long and the sixth is the line end after it. Something has
        // to follow, or no update was added.
        QVERIFY(firstEnd > 0 && firstEnd + 6 < pdf.size());
        const QString original = m_dir->filePath(QStringLiteral("original.pdf"));
        writeFile(original, pdf.left(firstEnd + 6));
        // The part cut off has to be a valid PDF by itself, with the same pages but without
        // bookmarks, which shows that these come from the appended part alone.
        QCOMPARE(runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), original}).code, 0);
        QVERIFY(pdfOutline(original).isEmpty());
        QCOMPARE(pdfInfo(original, QStringLiteral("Pages")), pdfInfo(m_out, QStringLiteral("Pages")));
    }

private:
    // Exports `top` (the fixture's whole tree when null) as `format` to
    // `name` in the test's folder: m_out and m_result say where and how.
    bool exportFixture(WholeExportFormat format, const QString &name, const Node *top = nullptr,
                       const WholeExportOptions &options = {})
    {
        // The members hold one export at a time, so a second call in the same test replaces the
        // path and result of the first. For the PDF the name is that of a file, for the other
        // formats that of a folder.
        m_out = m_dir->filePath(name);
        m_result = exportWhole(top ? top : m_fixture->tree.root(), format, m_out, options);
        return m_result.ok;
    }

    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_out;
    WholeExportResult m_result;
};

// Laying out text for the PDF needs fonts, and with them a GUI application; a main without one
// would not do here.
QTEST_MAIN(TestExportAll)
#include "test_exportall.moc"
