#include "notebody/TextBackup.h"

#include "document/NodeTree.h"
#include "document/SafeFileWriter.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QStringEncoder>

#include <vector>

namespace corvanta {
namespace {

constexpr char LineEnd[] = "\r\n";

// The text of one note as UTF-8, straight from the runs' stored bytes,
// rendered as bodyToPlainText() renders a body.
class NoteTextSink final : public BodyTextSink {
public:
    QByteArray rendered;

    void paragraph(int index) override
    {
        if (index > 0)
            rendered += LineEnd;
    }
    bool text(QByteArrayView utf8) override
    {
        if (!utf8.isValidUtf8())
            return false;
        rendered += utf8;
        return true;
    }
    void separator(int width) override { rendered += separatorText(width).latin1(); }
    void picture() override {}
};

// Whether the system's encoding is UTF-8 (always on Linux): the notes' text
// is then written as it is stored.
bool systemIsUtf8()
{
    QStringEncoder system(QStringConverter::System);
    const QByteArray sample = system.encode(QStringView(u"\u00E9\u20AC"));
    return sample == QByteArrayView("\xC3\xA9\xE2\x82\xAC");
}

class BackupWriter {
public:
    explicit BackupWriter(QIODevice &out)
        : m_out(out), m_encoder(QStringConverter::System), m_systemIsUtf8(systemIsUtf8())
    {
    }

    void line(const QString &text = {})
    {
        m_pending += m_encoder.encode(text);
        endLine();
    }
    void line(const QByteArray &utf8)
    {
        if (m_systemIsUtf8)
            m_pending += utf8;
        else
            m_pending += m_encoder.encode(QString::fromUtf8(utf8));
        endLine();
    }
    void flush()
    {
        m_out.write(m_pending);
        m_pending.clear();
    }

private:
    void endLine()
    {
        m_pending += LineEnd;
        // Written in pieces of some size, so a big document never sits
        // twice in memory and small notes do not cost a write each.
        if (m_pending.size() >= (1 << 20))
            flush();
    }

    QIODevice &m_out;
    QStringEncoder m_encoder;
    bool m_systemIsUtf8;
    QByteArray m_pending;
};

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
    qint64 total = 0;
    tree.forEach([&total](Node *node) { total += node->Content.size(); });
    ProgressTicker ticker(progress, total);

    BackupWriter writer(out);
    writer.line(QLatin1StringView(textbackup::Title) + notesFileName);
    writer.line(QString(textbackup::RuleLength, u'-'));
    // The path of a node is its parent's path and its own name, so the walk
    // keeps the paths of the current node's ancestors.
    std::vector<QString> paths;
    NoteTextSink note;
    bool going = true;
    tree.forEachWithDepth([&](Node *node, int depth) {
        if (!going)
            return;
        paths.resize(size_t(depth));
        QString path = (depth > 0 ? paths.back() : QString()) + node->rec.name() + u'\\';
        writer.line(QStringLiteral("=====") + path);
        paths.push_back(std::move(path));
        if (!node->rec.isNote())
            return;
        if (!node->Content.isEmpty()) {
            // A note that does not decode is shown without text, and so it is here.
            note.rendered.resize(0); // keeps its memory for the next note
            writer.line(scanBodyText(node->Content, note) ? note.rendered : QByteArray());
        }
        writer.line();
        going = ticker.advance(node->Content.size());
    });
    writer.flush();
    return going;
}

TextBackupResult writeTextBackup(const QString &folder, const NodeTree &tree, const QString &notesFileName,
                                 const ProgressCallback &progress)
{
    TextBackupResult result;
    result.path = QDir(folder).filePath(textBackupFileName(notesFileName));
    const QString shownPath = QDir::toNativeSeparators(result.path);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        result.error = QStringLiteral("The text version was not written: the folder %1 does not exist.")
                           .arg(QDir::toNativeSeparators(folder));
        return result;
    }
    SafeFileWriter file(result.path);
    const auto failed = [&](const QString &reason) {
        result.error = QStringLiteral("The text version %1 could not be written: %2").arg(shownPath, reason);
        return result;
    };
    if (!file.open())
        return failed(file.errorString());
    if (!renderTextBackup(*file.device(), tree, notesFileName, progress)) {
        result.cancelled = true;
        return result;
    }
    if (!file.commit())
        return failed(file.errorString());
    result.ok = true;
    return result;
}

} // namespace corvanta
