#include "document/NodeTree.h"
#include "notebody/NoteBody.h"
#include "passes/HtmlWriter.h"
#include "passes/WholeExportWriters.h"

#include <QCoreApplication>

#include <future>
#include <system_error>

namespace corvanta {
namespace {

// The look every page shares; a page's own text styles stay on its runs.
const char StyleSheet[] = "body { font-family: sans-serif; margin: 1.5em 2em; }\n"
                          "nav.path { margin-bottom: 1em; color: #555; }\n"
                          "nav.tree ul { list-style-type: none; padding-left: 1.2em; }\n"
                          "nav.tree > ul { padding-left: 0; }\n"
                          "p { margin: 0; white-space: pre-wrap; }\n"
                          "img { max-width: 100%; height: auto; }\n";

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString pageHead(const QString &title, const QString &styleHref)
{
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + escaped(title) +
        QStringLiteral("</title>\n<link rel=\"stylesheet\" href=\"") + styleHref +
        QStringLiteral("\">\n</head>\n<body>\n");
}

// The tree as nested lists: a notebook is its name, a note page a link.
QString indexPage(const ExportRun &run)
{
    QString html = pageHead(run.options.title, QStringLiteral("style.css"));
    html += QStringLiteral("<nav class=\"tree\">\n<h1>") + escaped(run.options.title) + QStringLiteral("</h1>\n");
    int depth = -1;
    for (const PlannedNode &planned : run.plan.nodes()) {
        if (planned.depth > depth) {
            html += QStringLiteral("\n<ul>\n");
        } else {
            html += QStringLiteral("</li>\n");
            for (; depth > planned.depth; --depth)
                html += QStringLiteral("</ul>\n</li>\n");
        }
        depth = planned.depth;
        html += QStringLiteral("<li>");
        if (planned.file.isEmpty())
            html += escaped(planned.title);
        else
            html += QStringLiteral("<a href=\"") +
                escaped(ExportPlan::relativeHref(QStringLiteral("index.html"), planned.file)) + QStringLiteral("\">") +
                escaped(planned.title) + QStringLiteral("</a>");
    }
    if (depth >= 0) {
        html += QStringLiteral("</li>\n</ul>\n");
        for (; depth > 0; --depth)
            html += QStringLiteral("</li>\n</ul>\n");
    }
    html += QStringLiteral("</nav>\n</body>\n</html>\n");
    return html;
}

// The way back to the index and where the page stands in the tree.
QString pathLine(const PlannedNode &planned, const QString &indexHref, const Node *top)
{
    QStringList names = namesFromTop(planned.node->parent(), top);
    QString line = QStringLiteral("<nav class=\"path\"><a href=\"") + indexHref + QStringLiteral("\">") +
        escaped(QCoreApplication::translate("ExportAll", "Contents")) + QStringLiteral("</a>");
    for (const QString &name : names)
        line += QStringLiteral(" / ") + escaped(name);
    return line + QStringLiteral("</nav>\n");
}

} // namespace

bool writeSite(ExportRun &run, ExportFolder &folder)
{
    if (!makePlannedFolders(run.plan, folder))
        return false;
    if (!folder.writeFile(QStringLiteral("style.css"), QByteArray(StyleSheet)))
        return false;
    // The index of a large tree takes a while: it is made on a thread of its
    // own while the notes are written (here, when no thread can be had).
    std::future<QByteArray> index;
    try {
        index = std::async(std::launch::async, [&run] { return indexPage(run).toUtf8(); });
    } catch (const std::system_error &) {
        // Made below, after the notes.
    }
    const Node *top = run.plan.top();
    const bool notesWritten =
        writeRenderedNotes(run, folder, [&](const PlannedNode &planned, int page, const NoteBody &body) {
            HtmlOptions options;
            options.title = planned.title;
            options.picturePrefix = QStringLiteral("img-");
            options.pictureEffort = PngEffort::Quick;
            options.pictureStem = QString::number(page) + u'-';
            options.pictureHrefPrefix = ExportPlan::relativeHref(planned.file, QStringLiteral("media/x")).chopped(1);
            // Attached files go to the media folder too, after the page's number,
            // so that two pages' files of one name stay two files.
            options.attachmentPrefix = QString::number(page) + u'-';
            options.attachmentHrefPrefix = options.pictureHrefPrefix;
            options.styleSheetHref = ExportPlan::relativeHref(planned.file, QStringLiteral("style.css"));
            options.bodyStart =
                pathLine(planned, ExportPlan::relativeHref(planned.file, QStringLiteral("index.html")), top);
            options.noteHref = [&](const QUuid &identity) {
                const QString target = run.plan.fileOf(identity);
                return target.isEmpty() ? QString() : ExportPlan::relativeHref(planned.file, target);
            };
            HtmlPage html = bodyToHtml(body, options);
            std::vector<RenderedFile> files;
            for (HtmlPicture &picture : html.pictures)
                files.push_back({QStringLiteral("media/") + picture.fileName, std::move(picture.png)});
            for (HtmlFile &attached : html.files)
                files.push_back({QStringLiteral("media/") + attached.fileName, std::move(attached.bytes)});
            files.push_back({planned.file, std::move(html.html)});
            return files;
        });
    if (!notesWritten)
        return false; // the index's thread is waited for as `index` goes
    return folder.writeFile(QStringLiteral("index.html"), index.valid() ? index.get() : indexPage(run).toUtf8());
}

} // namespace corvanta
