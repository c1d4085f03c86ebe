/*
 * Gives each node below the top its path in the export, and works out relative links between such
 * paths. The constructor walks the tree once, parents before children, taking each name from the
 * set of the folder it lies in. Notes with an identity are also filed under it.
 */
#include "passes/ExportPlan.h"

#include "document/NodeTree.h"
#include "passes/ExportNames.h"
#include "passes/NoteLinks.h"

#include <QUrl>

namespace corvanta {
namespace {

QString joined(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? name : folder + u'/' + name;
}

} // namespace

ExportPlan::ExportPlan(const Node *top, const QString &noteSuffix, const QStringList &reserved) : m_top(top)
{
    // An explicit stack of sibling name sets, one per open folder: a file
    // nested thousands deep is still one pass without recursion.
    struct Open {
        const Node *parent;
        QString folder;
        FolderNames names;
    };
    std::vector<Open> open;
    open.push_back({top, QString(), FolderNames()});
    for (const QString &name : reserved)
        open.back().names.reserve(name);
    const int topDepth = top->isRoot() ? 0 : top->depth() + 1;
    for (const Node *node = top->childCount() ? top->child(0) : nullptr; node; node = node->nextInWalk(top)) {
        // The walk has left the folders above this node's parent on the stack; their names are
        // complete and can go. The parent is still there, as each node with children is pushed
        // below.
        while (open.back().parent != node->parent())
            open.pop_back();
        Open &here = open.back();
        const QString title = node->rec.name();
        const QString stem = safeFileName(title);
        const bool hasChildren = node->childCount() > 0;
        PlannedNode planned{node, node->depth() - topDepth, {}, {}, title};
        if (node->rec.isNote()) {
            const QString name = here.names.take(stem, noteSuffix, hasChildren);
            planned.file = joined(here.folder, name + noteSuffix);
            if (hasChildren)
                planned.folder = joined(here.folder, name);
            const QUuid identity = noteIdentityOf(node->Content);
            // When notes share an identity, the first in the walk keeps it.
            if (!identity.isNull() && !m_files.contains(identity))
                m_files.insert(identity, planned.file);
        } else {
            planned.folder = joined(here.folder, here.names.take(stem, QString()));
        }
        // The push may move the stack's elements, so `here` must not be used after it.
        if (hasChildren)
            open.push_back({node, planned.folder, FolderNames()});
        m_nodes.push_back(std::move(planned));
    }
}

QString ExportPlan::relativeHref(const QString &from, const QString &to)
{
    const QStringList fromParts = from.split(u'/');
    const QStringList toParts = to.split(u'/');
    // The folders both lie in.
    qsizetype common = 0;
    // The last part is the file itself and never counts as shared: from "a/b/x.html" to
    // "a/c/y.html" only "a" is, giving "../c/y.html".
    while (common < fromParts.size() - 1 && common < toParts.size() - 1 && fromParts[common] == toParts[common])
        ++common;
    QStringList parts;
    for (qsizetype i = common; i < fromParts.size() - 1; ++i)
        parts << QStringLiteral("..");
    for (qsizetype i = common; i < toParts.size(); ++i)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(toParts[i]));
    return parts.join(u'/');
}

} // namespace corvanta
