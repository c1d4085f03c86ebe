/*
 * Turns a folder tree or a single file of Markdown, HTML or plain text into a tree of notebooks
 * and notes. The work has three steps whose order matters: the walk makes the nodes and registers
 * the files by path and by name, then each file is read and converted to a note body, and last the
 * bodies are encoded into their nodes. Links are looked up in what the walk registered, and may
 * give an identity to a file already converted, so encoding waits for the last conversion. Things
 * left out are told in a report, while an unreadable source file or a cancel ends the import.
 */
#include "document/TextImport.h"
#include "passes/ImportParts.h"
#include "passes/TextFileText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QUrl>

namespace corvanta {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A document that never loads a resource itself: what a page names (a
// picture, a style sheet) is read only through the importer's own checks.
class SealedDocument : public QTextDocument {
public:
    // Without a screen (the command line) there is no default font to take
    // sizes from; a font of our own keeps the readers' scaling sane.
    SealedDocument() { setDefaultFont(QFont(QStringLiteral("Sans"), 10)); }

protected:
    // The empty answer keeps Qt's own lookup from running, whatever the type and address asked
    // for.
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// "[[Name]]" and "[[Name|text]]" as Markdown links the resolver knows by
// their scheme, so they become links between notes.
const QString WikiScheme = QStringLiteral("corvanta-wiki:");

// "[[Work Plan|the plan]]" becomes "[the plan](<corvanta-wiki:Work%20Plan>)". The name is
// percent-encoded so that no character in it can end the address; resolveLink() decodes it.
QString withWikiLinks(const QString &markdown)
{
    // Both parts need at least one character, so "[[]]" and "[[Plan|]]" do not match and stay as
    // written.
    static const QRegularExpression wiki(QStringLiteral(R"(\[\[([^\]\|\n]+)(?:\|([^\]\n]+))?\]\])"));
    QString out;
    qsizetype last = 0;
    for (auto it = wiki.globalMatch(markdown); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString target = match.captured(1).trimmed();
        const QString text = match.hasCaptured(2) ? match.captured(2).trimmed() : target;
        out += QStringView(markdown).mid(last, match.capturedStart() - last);
        // The three values go in with one arg() call, so a "%2" within the link's text is not
        // taken for a place to fill.
        out +=
            QStringLiteral("[%1](<%2%3>)").arg(text, WikiScheme, QString::fromLatin1(QUrl::toPercentEncoding(target)));
        last = match.capturedEnd();
    }
    out += QStringView(markdown).mid(last);
    return out;
}

// Qt's HTML reader takes the system's fixed font for <pre>, <code>, <tt>,
// <kbd> and <samp>, which without a window system (the command line) it
// cannot ask for, and crashes. The same elements as monospace spans, and
// <pre> as a block that keeps its spaces and lines (read as code), come in
// alike with a window or without.
QString withPlainMonospace(const QString &html)
{
    // The \b keeps longer names such as <preface> out. The match runs to the closing '>', so the
    // tag's own attributes are dropped with it.
    static const QRegularExpression tag(QStringLiteral(R"(<(/?)(pre|code|tt|kbd|samp)\b[^>]*>)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(html).mid(last, match.capturedStart() - last);
        // The first group matches in any case, with "/" or with nothing, so its being empty marks
        // an opening tag.
        const bool closing = !match.capturedView(1).isEmpty();
        const bool block = match.capturedView(2).compare(u"pre", Qt::CaseInsensitive) == 0;
        if (closing)
            out += block ? QStringLiteral("</div>") : QStringLiteral("</span>");
        else
            out += block ? QStringLiteral("<div style=\"white-space:pre; font-family:monospace\">")
                         : QStringLiteral("<span style=\"font-family:monospace\">");
        last = match.capturedEnd();
    }
    out += QStringView(html).mid(last);
    return out;
}

bool hasScript(const QString &html)
{
    static const QRegularExpression script(QStringLiteral("<script\\b"), QRegularExpression::CaseInsensitiveOption);
    return script.match(html).hasMatch();
}

// Asked only for files met in the walk; a single file handed to run() is imported whatever its
// name.
bool isOwnFile(ImportFormat format, const QFileInfo &info)
{
    const QString suffix = info.suffix().toLower();
    if (format == ImportFormat::Markdown)
        return suffix == u"md" || suffix == u"markdown";
    if (format == ImportFormat::Text)
        return suffix == u"txt" || (info.suffix().isEmpty() && !info.fileName().startsWith(u'.'));
    return suffix == u"html" || suffix == u"htm";
}

// At least two characters must stand before the colon: "mailto:x" has a scheme, while "C:/a.png"
// has none and is treated as a path.
bool hasScheme(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(address).hasMatch();
}

// The node belongs to the notebook tree, not to this entry. It turns null when takeText() takes
// the note out, but the entry stays, so that indexes into the list keep their meaning.
struct SourceFile {
    QString path; // as walked: the folder's path and the names below it
    Node *node = nullptr;
    NoteBody body;
    QUuid identity; // made when another file links to this one
};

// Serves one import: run() does not reset the members, so a second run would mix with the first.
class FolderImporter {
    Q_DECLARE_TR_FUNCTIONS(NoteImport)

public:
    FolderImporter(ImportFormat format, const ProgressCallback &progress) : m_format(format), m_progress(progress) {}

    ImportResult run(const QString &source)
    {
        const QFileInfo info(source);
        if (!info.exists())
            return failed(tr("%1 cannot be imported: there is no such file or folder.").arg(shown(source)));
        // For a single file the root is the folder it lies in, so its links and pictures are
        // resolved against the files beside it.
        m_root = QDir::cleanPath(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
        m_canonicalRoot = QFileInfo(m_root).canonicalFilePath();
        auto notebook = makeImportedNode(nkNotebook, info.isDir() ? info.fileName() : noteNameForFile(source));
        if (info.isDir()) {
            // The top folder counts as visited from the start, so a symbolic link back to it is
            // not followed.
            m_visited.insert(m_canonicalRoot);
            if (!walk(m_root, *notebook, 1))
                return failed(m_error);
        } else {
            addFile(info, *notebook);
        }
        if (!convertAll())
            return failed(m_error);
        ImportResult result;
        result.notebook = std::move(notebook);
        result.report = std::move(m_report);
        return result;
    }

private:
    ImportResult failed(const QString &error)
    {
        ImportResult result;
        result.error = error;
        result.cancelled = m_cancelled;
        return result;
    }

    // Goes depth first and answers false only when the whole import must stop, with m_error set;
    // an entry left out just adds a line to the report.
    bool walk(const QString &folder, Node &notebook, int depth)
    {
        if (depth > MaxImportDepth) {
            m_error =
                tr("%1 cannot be imported: its folders nest more than %2 deep.").arg(shown(m_root)).arg(MaxImportDepth);
            return false;
        }
        // Folders come before files, by name. This is the order of the notes, and it also decides
        // which of two files with the same name a wiki link finds.
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
        for (const QFileInfo &entry : entries) {
            if (entry.isSymLink() && !insideRoot(entry.canonicalFilePath(), m_canonicalRoot)) {
                m_report << tr("%1 was left out: it leads outside the folder.").arg(shown(entry.filePath()));
                continue;
            }
            if (entry.isDir()) {
                // The canonical path has its symbolic links resolved, so a folder reached in two
                // ways is known as one and imported only the first time.
                const QString canonical = entry.canonicalFilePath();
                if (m_visited.contains(canonical)) {
                    m_report << tr("%1 was left out: it leads back into a folder already imported (a loop of "
                                   "symbolic links).")
                                    .arg(shown(entry.filePath()));
                    continue;
                }
                // Must come before the descent, or a link further down that leads back here would
                // be followed.
                m_visited.insert(canonical);
                Node *child = notebook.appendChild(makeImportedNode(nkNotebook, entry.fileName()));
                if (!walk(entry.filePath(), *child, depth + 1))
                    return false;
                // A folder without notes (pictures, attachments) is no notebook.
                if (child->childCount() == 0)
                    notebook.takeChild(child->position());
            } else if (isOwnFile(m_format, entry)) {
                addFile(entry, notebook);
            }
        }
        return true;
    }

    // Compares text only, so both paths must be clean and of the same kind, canonical with
    // canonical. The added '/' keeps "/in/notes2" out of "/in/notes". An empty path, which
    // canonicalFilePath() gives for a missing file, counts as outside.
    static bool insideRoot(const QString &path, const QString &root)
    {
        return !path.isEmpty() && (path == root || path.startsWith(root + u'/'));
    }

    void addFile(const QFileInfo &info, Node &notebook)
    {
        SourceFile file;
        file.path = QDir::cleanPath(info.absoluteFilePath());
        file.node = notebook.appendChild(makeImportedNode(nkNote, noteNameForFile(file.path)));
        m_total += info.size();
        // The size before push_back() is the index the new entry will get.
        m_byPath.insert(file.path, int(m_files.size()));
        // A later file of the same name replaces the earlier one. As folders are walked first,
        // "Plan.md" at the top wins over "Work/Plan.md" for "[[plan]]".
        m_byName.insert(noteNameForFile(file.path).toCaseFolded(), int(m_files.size()));
        m_files.push_back(std::move(file));
    }

    bool convertAll()
    {
        ProgressTicker ticker(m_progress, m_total);
        for (size_t i = 0; i < m_files.size(); ++i) {
            // A source file that cannot be read fails the import, unlike a picture, which is only
            // reported.
            const std::optional<QByteArray> bytes = readImportFile(m_files[i].path, m_error);
            if (!bytes)
                return false;
            if (m_format == ImportFormat::Text)
                takeText(m_files[i], *bytes);
            else
                m_files[i].body = convert(m_files[i].path, *bytes);
            if (!ticker.advance(bytes->size())) {
                m_cancelled = true;
                m_error = tr("The import was cancelled.");
                return false;
            }
        }
        // A second loop, because the last file converted may be the first to link to the first
        // one, which gets its identity only then.
        for (SourceFile &file : m_files) {
            if (!file.node)
                continue;
            // Set this late because conversion assigns the whole body and would wipe an identity
            // put there before. It stays null for a file nothing links to.
            file.body.identity = file.identity;
            const std::optional<QByteArray> content = encodeImportedBody(file.body, shown(file.path), m_error);
            if (!content)
                return false;
            file.node->Content = *content;
        }
        return true;
    }

    // A text file's note: its text as UTF-8 or else as Windows-1252. A file
    // without an extension comes in only when it is text in UTF-8 (a
    // program or a picture has no extension either); else its note is
    // taken out again.
    void takeText(SourceFile &file, const QByteArray &bytes)
    {
        const bool named = QFileInfo(file.path).suffix().compare(u"txt", Qt::CaseInsensitive) == 0;
        const std::optional<QString> text = named ? textFileText(bytes) : utf8TextFileText(bytes);
        if (text) {
            file.body = NoteBody::fromPlainText(*text);
            return;
        }
        m_report << tr("%1 was left out: it has no extension and is not text in UTF-8.").arg(shown(file.path));
        // The parent is fetched while the node is still in the tree; afterwards the pointer is
        // cleared, which tells convertAll() to skip the entry.
        Node *notebook = file.node->parent();
        notebook->takeChild(file.node->position());
        file.node = nullptr;
        // A folder left without notes is no notebook either.
        while (notebook->childCount() == 0 && notebook->parent()) {
            // If "Work/Old" held only this file, Old goes first and then Work. The climb ends at
            // the top notebook, which has no parent and stays even when empty.
            Node *parent = notebook->parent();
            parent->takeChild(notebook->position());
            notebook = parent;
        }
    }

    NoteBody convert(const QString &path, const QByteArray &bytes)
    {
        const QString text = QString::fromUtf8(bytes);
        const QString folder = QFileInfo(path).path();
        // The callbacks run inside markupToBody(), when the walk is over and the file list no
        // longer grows.
        DocumentResolver resolver;
        resolver.report = [this](const QString &line) { m_report << line; };
        resolver.resolveLink = [this, path, folder](const QString &address) {
            return resolveLink(path, folder, address);
        };
        resolver.resolvePicture = [this, path, folder](const QString &name) { return readPicture(path, folder, name); };
        if (m_format == ImportFormat::Html && hasScript(text))
            m_report << tr("The scripts in %1 were left out.").arg(shown(path));
        return markupToBody(m_format, text, resolver);
    }

    // The path below the folder an address in `path` names, or empty (told
    // in the report) when it leads outside.
    QString pathWithin(const QString &path, const QString &folder, const QString &address)
    {
        // The fragment and the query are cut off before decoding, so an encoded '#' stays in the
        // name: "C%23.md#top" gives "C#.md".
        QString target = QUrl::fromPercentEncoding(address.section(u'#', 0, 0).section(u'?', 0, 0).toUtf8());
        if (target.isEmpty())
            return {};
        // Cleaning folds ".." away before the check. From "/in/Work" with the root "/in",
        // "../a.png" gives "/in/a.png" and passes, while "../../a.png" gives "/a.png" and is
        // refused.
        target = QDir::cleanPath(QDir(folder).absoluteFilePath(target));
        if (!insideRoot(target, m_root)) {
            m_report << tr("In %1, %2 was left out: it leads outside the folder being imported.")
                            .arg(shown(path), address.left(200));
            return {};
        }
        return target;
    }

    // Gives no value for an address with a scheme of its own, such as a web address, a null
    // identity when no imported file is found, and otherwise the identity of the file meant.
    std::optional<QUuid> resolveLink(const QString &path, const QString &folder, const QString &address)
    {
        if (hasScheme(address) && !address.startsWith(WikiScheme))
            return std::nullopt;
        // Stays -1 for an address like "#top" within the same page, which ends in a null identity
        // without a line in the report.
        int index = -1;
        if (address.startsWith(WikiScheme)) {
            const QString name = QUrl::fromPercentEncoding(address.mid(WikiScheme.size()).toUtf8());
            // The name is trimmed and case-folded to match the keys addFile() makes; a part after
            // '#' is dropped, so "[[Plan#Goals]]" finds "plan".
            index = m_byName.value(name.section(u'#', 0, 0).trimmed().toCaseFolded(), -1);
            if (index < 0)
                m_report << tr("In %1, the link to %2 was left out: there is no such note.").arg(shown(path), name);
        } else if (!address.startsWith(u'#')) {
            const QString target = pathWithin(path, folder, address);
            if (target.isEmpty())
                return QUuid();
            // The exact path wins; otherwise "Work/Plan" is tried as "Work/Plan.md".
            index = m_byPath.value(target, m_byPath.value(target + QStringLiteral(".md"), -1));
            if (index < 0)
                m_report << tr("In %1, the link to %2 was left out: it is not among the files imported.")
                                .arg(shown(path), address.left(200));
        }
        if (index < 0)
            return QUuid();
        QUuid &identity = m_files[size_t(index)].identity;
        // The first link to a file makes its identity and later links reuse it, so they all lead
        // to the same note.
        if (identity.isNull())
            identity = QUuid::createUuid();
        return identity;
    }

    std::optional<QByteArray> readPicture(const QString &path, const QString &folder, const QString &name)
    {
        // Must come before the scheme check, which "data:" would match too. Only base64 data is
        // taken, as in "data:image/png;base64,..."; other forms are dropped without a report.
        if (name.startsWith(u"data:", Qt::CaseInsensitive)) {
            const qsizetype comma = name.indexOf(u',');
            if (comma > 0 && name.left(comma).endsWith(u";base64", Qt::CaseInsensitive))
                return QByteArray::fromBase64(name.mid(comma + 1).toLatin1());
            return std::nullopt;
        }
        if (hasScheme(name)) {
            m_report << tr("In %1, the picture %2 was left out: pictures are read only from files inside the folder "
                           "being imported.")
                            .arg(shown(path), name.left(200));
            return std::nullopt;
        }
        const QString target = pathWithin(path, folder, name);
        if (target.isEmpty())
            return std::nullopt;
        // A link inside the folder may still point outside it.
        if (!insideRoot(QFileInfo(target).canonicalFilePath(), m_canonicalRoot)) {
            // A missing file ends here too, since its canonical path is empty.
            m_report << tr("In %1, the picture %2 was left out: it is not a file inside the folder being imported.")
                            .arg(shown(path), name.left(200));
            return std::nullopt;
        }
        // A separate error text keeps m_error for what stops the import.
        QString error;
        std::optional<QByteArray> bytes = readImportFile(target, error);
        if (!bytes)
            m_report << error;
        return bytes;
    }

    ImportFormat m_format;
    // Held by reference, so the callback must outlive the importer.
    const ProgressCallback &m_progress;
    // Absolute and clean but with symbolic links kept, like the paths of the source files; the
    // canonical form beside it is for checks on resolved links.
    QString m_root;
    QString m_canonicalRoot;
    QSet<QString> m_visited;
    std::vector<SourceFile> m_files;
    QHash<QString, int> m_byPath;
    QHash<QString, int> m_byName;
    // Bytes of all registered files, the full measure for the progress; pictures are not counted.
    qint64 m_total = 0;
    QStringList m_report;
    QString m_error;
    bool m_cancelled = false;
};

} // namespace

// The text is rewritten before it is set, because Qt parses it within that call. The document
// lives only until the body has been read from it.
NoteBody markupToBody(ImportFormat format, const QString &text, const DocumentResolver &resolver)
{
    SealedDocument document;
    if (format == ImportFormat::Markdown)
        document.setMarkdown(withWikiLinks(text), QTextDocument::MarkdownDialectGitHub);
    else
        document.setHtml(withPlainMonospace(text));
    return textDocumentToBody(document, resolver, format == ImportFormat::Markdown);
}

// The path may also name a single file. On failure the result carries the error and no notebook.
ImportResult importFolder(ImportFormat format, const QString &path, const ProgressCallback &progress)
{
    FolderImporter importer(format, progress);
    return importer.run(path);
}

} // namespace corvanta
