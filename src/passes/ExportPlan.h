#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

#include <vector>

namespace corvanta {

class Node;

// Where each node of a whole-document export goes, worked out before any
// file is written: a notebook is a folder, a note page a file (and a folder
// of the same name too when it has children). Paths are relative to the
// export's folder, with '/' between names made by safeFileName().
struct PlannedNode {
    const Node *node = nullptr;
    int depth = 0;  // 0 for the nodes at the export's top
    QString file;   // a note page's file, e.g. "Work/Plan.md"; empty for a notebook
    QString folder; // where its children go, e.g. "Work/Plan"; empty without children
    QString title;  // the node's name
};

class ExportPlan {
public:
    // `top` is the tree's root (the whole document) or one notebook, which
    // is then the export's top folder itself. `reserved` are names the
    // export writes at its top ("index.html", "media").
    ExportPlan(const Node *top, const QString &noteSuffix, const QStringList &reserved);

    const std::vector<PlannedNode> &nodes() const { return m_nodes; }
    const Node *top() const { return m_top; }
    // The file of the note page whose body carries `identity` (the first in
    // the walk), or empty.
    QString fileOf(const QUuid &identity) const { return m_files.value(identity); }

    // The relative address from the file `from` to the file `to` (both
    // relative to the export's folder), each name percent-encoded.
    static QString relativeHref(const QString &from, const QString &to);

private:
    const Node *m_top;
    std::vector<PlannedNode> m_nodes;
    QHash<QUuid, QString> m_files;
};

} // namespace corvanta
