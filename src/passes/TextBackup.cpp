#include "passes/TextBackup.h"

#include "document/BackgroundWriter.h"
#include "document/Cp1252.h"
#include "document/FileStamp.h"
#include "document/NodeTree.h"
#include "document/OpenFolder.h"
#include "document/SafeFileWriter.h"
#include "document/Utf8.h"
#include "notebody/BodyTextScan.h"
#include "notebody/PlainText.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>

#include <utility>
#include <vector>
#include <QCoreApplication>

namespace corvanta {
namespace {

constexpr char LineEnd[] = "\r\n";
constexpr qsizetype LineEndSize = 2;
// The text goes to the file in pieces of this size, written on a second
// thread while the next one is made: big enough that the writes cost little
// each, small enough that the piece being made and the one being written
// stay in the processors' caches (pieces of 4 MiB made the text version
// about a tenth slower).
constexpr qsizetype PieceSize = qsizetype(512) << 10;

// The text of one note as UTF-8, straight from the runs' stored bytes,
// rendered as bodyToPlainText() renders a body.
//
// A note whose runs are not all valid UTF-8 does not decode, and is shown
// without text. Checking the note's text as a whole (once, in one sweep) is
// the same as checking each run, given that no run starts with a
// continuation byte: every run then starts and ends at a character's start.
class NoteTextSink final : public BodyTextSink {
public:
    explicit NoteTextSink(ByteBuffer &out) : m_out(out) {}

    // Appends the note's text; false, with some of it appended, when the
    // note does not decode.
    bool render(QByteArrayView body)
    {
        const qsizetype start = m_out.size();
        m_breaks = PlainTextBreaks();
        m_tables = TableTextBreaks();
        m_inTable = false;
        m_numbers.clear();
        m_link = {};
        m_nextLink = {};
        const bool read = scanBodyText(body, *this);
        endLink();
        return read && isValidUtf8(m_out.view().sliced(start));
    }

    // The scan's calls.
    void paragraph(int) override
    {
        endLink();
        if (!std::exchange(m_inTable, false))
            m_tables.leave();
        m_paragraphStart = m_out.size();
        m_broke = m_breaks.beforeParagraph();
        if (m_broke)
            m_out.append(LineEnd, LineEndSize);
    }
    void blockParagraph(quint32 block, const BlockFormat &format, quint32 cell) override
    {
        const auto *table = std::get_if<TableFormat>(&format);
        if (!table)
            return;
        m_inTable = true;
        const TableTextBreaks::Step step = m_tables.step(int(block), int(cell), table->columns);
        if (m_broke && !step.paragraphBreak)
            m_out.resize(m_paragraphStart); // the cell's own break replaces it
        m_out.append(tableStepText(step, u"\r\n").toUtf8());
    }
    void listItem(quint32 list, const ListFormat &format, bool checked) override
    {
        if (list >= m_numbers.size())
            m_numbers.resize(list + 1, 0);
        int &number = m_numbers[list];
        if (number == 0)
            number = format.start;
        QString marker(4 * (format.level - 1), u' ');
        marker += listItemMarker(format, number++, checked);
        if (m_breaks.beforeText())
            m_out.append(LineEnd, LineEndSize);
        m_out.append(marker.toUtf8());
    }
    void webLink(QByteArrayView address) override { m_nextLink = address; }
    bool text(QByteArrayView utf8, const char *readableEnd) override
    {
        // Runs linked to one address side by side are one link, its address after the last.
        const QByteArrayView link = std::exchange(m_nextLink, QByteArrayView());
        if (link != m_link)
            endLink();
        if (utf8.isEmpty())
            return true;
        if ((uchar(utf8.front()) & 0xC0) == 0x80)
            return false;
        if (m_breaks.beforeText())
            m_out.append(LineEnd, LineEndSize);
        if (!link.isEmpty() && m_link.isEmpty()) {
            m_link = link;
            m_linkStart = m_out.size();
        }
        m_out.appendRun(utf8, readableEnd);
        return true;
    }
    void separator(int width) override
    {
        endLink();
        if (m_breaks.beforeSeparator())
            m_out.append(LineEnd, LineEndSize);
        const QLatin1StringView line = separatorText(width);
        m_out.append(line.data(), line.size());
    }
    void picture() override { endLink(); }
    // As bodyToTextVersion() writes it: attachmentText() of the name.
    void attachment(QByteArrayView name) override
    {
        endLink();
        if (m_breaks.beforeText())
            m_out.append(LineEnd, LineEndSize);
        m_out.append(attachmentText(QString::fromUtf8(name)).toUtf8());
    }

private:
    // As bodyToTextVersion() writes a link: " <address>" unless the text is the address.
    void endLink()
    {
        if (!m_link.isEmpty() && m_out.view().sliced(m_linkStart) != m_link) {
            m_out.append(" <", 2);
            m_out.append(m_link);
            m_out.append('>');
        }
        m_link = {};
    }

    ByteBuffer &m_out;
    PlainTextBreaks m_breaks;
    TableTextBreaks m_tables;
    bool m_inTable = false;         // the paragraph being written stands in a table
    bool m_broke = false;           // a line end went before it
    qsizetype m_paragraphStart = 0; // where that line end went
    std::vector<int> m_numbers;     // the next number of each list met so far
    QByteArrayView m_link;          // the address of the link being written, in the body
    QByteArrayView m_nextLink;      // the address of the run whose text comes next
    qsizetype m_linkStart = 0;      // where its text begins in the output
};

// Whether the system's encoding is UTF-8 (always on Linux): the text is then
// written as it is made.
bool systemIsUtf8()
{
    QStringEncoder system(QStringConverter::System);
    const QByteArray sample = system.encode(QStringView(u"\u00E9\u20AC"));
    return sample == QByteArrayView("\xC3\xA9\xE2\x82\xAC");
}

// The text version's bytes: made as UTF-8 in one buffer, which goes to a
// BackgroundWriter whenever it holds a piece, recoded into the system's
// encoding on the way where that is not UTF-8. A piece ends only between
// nodes, so a note's text can still be taken back while it is made.
class BackupOutput {
public:
    explicit BackupOutput(QIODevice &out) : m_writer(out), m_systemIsUtf8(systemIsUtf8())
    {
        m_text.reserve(PieceSize + PieceSize / 4);
    }

    // The buffer to append to; the same object for the whole pass.
    ByteBuffer &text() { return m_text; }
    void line(QByteArrayView utf8)
    {
        m_text.append(utf8);
        m_text.append(LineEnd, LineEndSize);
    }
    // Called between nodes.
    void nodeDone()
    {
        if (m_text.size() >= PieceSize)
            handOver();
    }
    // False when a write failed.
    bool finish()
    {
        handOver();
        return m_writer.finish();
    }

private:
    void handOver()
    {
        if (!m_systemIsUtf8) {
            // The decoder keeps a character cut at the end of a piece for the next one.
            const QString decoded = m_fromUtf8.decode(m_text.view());
            const QByteArray recoded = m_toSystem.encode(decoded);
            m_text.clear();
            m_text.append(recoded);
        }
        m_text = m_writer.write(std::move(m_text));
        m_text.reserve(PieceSize + PieceSize / 4);
    }

    BackgroundWriter m_writer;
    ByteBuffer m_text;
    bool m_systemIsUtf8;
    // A note's text may start with U+FEFF, which is content, not a byte-order mark.
    QStringDecoder m_fromUtf8{QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom};
    QStringEncoder m_toSystem{QStringConverter::System};
};

// The paths of the current node and its ancestors: each node's path is its
// parent's and its own name, so one buffer holds them all.
class PathStack {
public:
    // The path of `node`, at `depth` (0 at the top level) in a pre-order walk.
    QByteArrayView enter(const Node *node, int depth)
    {
        m_path.resize(depth > 0 ? m_ends[size_t(depth - 1)] : 0);
        if (node->rec.FullName.isEmpty()) {
            appendCp1252AsUtf8(m_path, node->rec.nameBytes());
        } else {
            const QByteArray name = node->rec.FullName.toUtf8();
            m_path.append(name.constData(), name.size());
        }
        m_path.append('\\');
        m_ends.resize(size_t(depth));
        m_ends.push_back(m_path.size());
        return m_path.view();
    }

private:
    ByteBuffer m_path;
    std::vector<qsizetype> m_ends; // where each ancestor's path ends
};

// Whether `start`, the first bytes of a file, are the two first lines of a
// text version: the title line and the rule under it.
bool startsAsTextBackup(const QByteArray &start)
{
    const qsizetype titleEnd = start.indexOf(LineEnd);
    if (!start.startsWith(textbackup::Title) || titleEnd < 0)
        return false;
    const QByteArray rule = QByteArray(textbackup::RuleLength, '-') + LineEnd;
    return start.mid(titleEnd + LineEndSize, rule.size()) == rule;
}

// Enough for the title line of any notes file's path.
constexpr qint64 HeadSize = 64 * 1024;

// Makes the whole text version into `out`; false when the callback stopped it.
bool render(BackupOutput &out, const NodeTree &tree, const QString &notesFileName, const ProgressCallback &progress)
{
    qint64 total = 0;
    tree.forEach([&total](Node *node) { total += node->Content.size(); });
    ProgressTicker ticker(progress, total);

    out.line((QLatin1StringView(textbackup::Title) + notesFileName).toUtf8());
    out.line(QByteArray(textbackup::RuleLength, '-'));
    ByteBuffer &text = out.text();
    NoteTextSink note(text);
    PathStack paths;
    bool going = true;
    tree.forEachWithDepth([&](Node *node, int depth) {
        if (!going)
            return;
        text.append("=====", 5);
        out.line(paths.enter(node, depth));
        if (node->rec.isNote()) {
            if (!node->Content.isEmpty()) {
                // A note that does not decode is shown without text, and so it is here.
                const qsizetype start = text.size();
                if (!note.render(node->Content))
                    text.resize(start);
                text.append(LineEnd, LineEndSize);
            }
            text.append(LineEnd, LineEndSize);
            going = ticker.advance(node->Content.size());
        }
        out.nodeDone();
    });
    return going;
}

} // namespace

QString nodePath(const Node *node)
{
    std::vector<const Node *> chain;
    for (; node && !node->isRoot(); node = node->parent())
        chain.push_back(node);
    QString path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += (*it)->rec.name();
        path += u'\\';
    }
    return path;
}

QString shownNodePath(const Node *node)
{
    QStringList names;
    for (; node && !node->isRoot(); node = node->parent())
        names.prepend(node->rec.name());
    return names.join(QStringLiteral(" / "));
}

QString textBackupFileName(const QString &notesFileName)
{
    const qsizetype slash = std::max(notesFileName.lastIndexOf(u'/'), notesFileName.lastIndexOf(u'\\'));
    QString name = notesFileName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name + QStringLiteral(".txt");
}

bool renderTextBackup(QIODevice &out, const NodeTree &tree, const QString &notesFileName,
                      const ProgressCallback &progress)
{
    BackupOutput output(out);
    const bool going = render(output, tree, notesFileName, progress);
    output.finish(); // a failed write is the device's to tell
    return going;
}

QString keptFileAt(const QString &target, const QString &notesFileName, const QStringList &recoveryCopies)
{
    std::vector<std::pair<QString, const char *>> kept = {
        {notesFileName, "the notes file %1"},
        {backupNameFor(notesFileName), "the notes file's backup %1"},
    };
    for (const QString &copy : recoveryCopies)
        kept.emplace_back(copy, "the recovery copy %1");
    for (const auto &[file, what] : kept) {
        if (namesSameFile(target, file))
            return QString::fromLatin1(what).arg(QDir::toNativeSeparators(file));
    }
    return {};
}

QString textBackupTargetRefusal(const QString &target, const QString &notesFileName, const QStringList &recoveryCopies)
{
    const auto refusal = [&target](const QString &why) {
        return QCoreApplication::translate("TextBackup", "The text version %1 was not written: %2")
            .arg(QDir::toNativeSeparators(target), why);
    };
    if (const QString kept = keptFileAt(target, notesFileName, recoveryCopies); !kept.isEmpty())
        return refusal(QCoreApplication::translate("TextBackup", "it would take the place of %1.").arg(kept));
    const QFileInfo info(target);
    OpenFolder folder(info.absolutePath());
    switch (folder.entry(info.fileName()).kind) {
    case FolderEntry::Missing:
        return {};
    case FolderEntry::File:
        if (startsAsTextBackup(folder.readStart(info.fileName(), HeadSize)))
            return {};
        return refusal(
            QCoreApplication::translate("TextBackup",
                                        "a file of that name that is not a text version made by Corvanta is there, "
                                        "and it was left as it is."));
    case FolderEntry::Link:
        return refusal(QCoreApplication::translate("TextBackup",
                                                   "a symbolic link of that name is there, and it was left as it is."));
    case FolderEntry::Folder:
    case FolderEntry::Other:
        break;
    }
    return refusal(QCoreApplication::translate("TextBackup", "something that is not a file is there by that name."));
}

TextBackupWrite::TextBackupWrite(const QString &folder, const QString &notesFileName, const QStringList &recoveryCopies)
    : m_folder(folder),
      m_notesFileName(notesFileName),
      m_recoveryCopies(recoveryCopies)
{
    m_result.path = QDir(folder).filePath(textBackupFileName(notesFileName));
}

TextBackupWrite::~TextBackupWrite() = default;

bool TextBackupWrite::fail(const QString &reason)
{
    m_result.error = QCoreApplication::translate("TextBackup", "The text version %1 could not be written: %2")
                         .arg(QDir::toNativeSeparators(m_result.path), reason);
    return false;
}

bool TextBackupWrite::render(const NodeTree &tree, const ProgressCallback &progress)
{
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir()) {
        m_result.error =
            QCoreApplication::translate("TextBackup", "The text version was not written: the folder %1 does not exist.")
                .arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    if (refused())
        return false;
    m_file = std::make_unique<SafeFileWriter>(m_result.path, SafeWriteOptions{.permissionsOf = m_notesFileName});
    if (!m_file->open())
        return fail(m_file->errorString());
    // The disk is left to start when it likes: asking it to start on each
    // piece at once made the writes wait for the disk, and so the window.
    // The flush before the swap (commit(), on a worker in the window) puts
    // the text on disk all the same, and a failed write stays in the file's
    // error, which the commit checks.
    if (!renderTextBackup(*m_file->device(), tree, m_notesFileName, progress)) {
        m_result.cancelled = true;
        m_file.reset(); // the temporary file goes
        return false;
    }
    return true;
}

bool TextBackupWrite::refused()
{
    m_result.error = textBackupTargetRefusal(m_result.path, m_notesFileName, m_recoveryCopies);
    return !m_result.error.isEmpty();
}

bool TextBackupWrite::commit()
{
    if (m_file && refused()) {
        m_file.reset(); // the temporary file goes
        return false;
    }
    if (!m_file || !m_file->commit())
        return fail(m_file ? m_file->errorString() : QCoreApplication::translate("TextBackup", "it was not made"));
    m_result.ok = true;
    return true;
}

TextBackupResult writeTextBackup(const QString &folder, const NodeTree &tree, const QString &notesFileName,
                                 const ProgressCallback &progress, const QStringList &recoveryCopies)
{
    TextBackupWrite write(folder, notesFileName, recoveryCopies);
    if (write.render(tree, progress))
        write.commit();
    return write.result();
}

} // namespace corvanta
