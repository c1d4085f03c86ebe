#pragma once

// Notes trees written as outlines, for the tests of the merge: one node a
// line, two spaces of indent a level, "B" for a notebook or "N" for a note
// page, an optional "#Id", then ":NAME", and for a note " = " and its
// paragraphs parted by "/". A body that is not a note body is "= !BYTES".

#include "document/NodeTree.h"
#include "notebody/BodyCodec.h"
#include "notebody/PlainText.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace testing {

inline QByteArray paragraphsBody(const QStringList &texts)
{
    corvanta::NoteBody body;
    for (const QString &text : texts) {
        corvanta::Paragraph p;
        p.appendRun(0, text);
        body.paragraphs.push_back(std::move(p));
    }
    return corvanta::encodeBody(body);
}

inline corvanta::NodeTree treeOf(const QString &outline)
{
    corvanta::NodeTree tree;
    std::vector<corvanta::Node *> open{tree.root()};
    for (const QString &line : outline.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype indent = line.size() - line.trimmed().size();
        const int depth = int(indent / 2);
        QString rest = line.trimmed();
        auto node = std::make_unique<corvanta::Node>();
        node->rec.Kind = rest.startsWith(u'N') ? corvanta::nkNote : corvanta::nkNotebook;
        node->rec.CreatedKind = node->rec.Kind;
        const qsizetype colon = rest.indexOf(u':');
        if (rest.at(1) == u'#')
            node->rec.Id = rest.mid(2, colon - 2).toInt();
        rest = rest.mid(colon + 1);
        const qsizetype equals = rest.indexOf(QLatin1String(" = "));
        node->rec.setName(equals < 0 ? rest : rest.left(equals));
        if (equals >= 0) {
            const QString body = rest.mid(equals + 3);
            node->Content =
                body.startsWith(u'!') ? QByteArray("CVNB") + body.mid(1).toLatin1() : paragraphsBody(body.split(u'/'));
        }
        open.resize(size_t(depth) + 1);
        open.push_back(open[size_t(depth)]->appendChild(std::move(node)));
    }
    tree.sortAll();
    return tree;
}

// The body as the outline writes it.
inline QString bodyOutline(const QByteArray &content)
{
    const corvanta::DecodedBody decoded = corvanta::decodeBody(content);
    if (!decoded.ok())
        return u'!' + QString::fromLatin1(content.mid(4));
    QStringList texts;
    for (const corvanta::Paragraph &p : decoded.body.paragraphs) {
        corvanta::NoteBody one;
        one.paragraphs.push_back(p);
        texts.append(corvanta::bodyToPlainText(one));
    }
    return texts.join(u'/');
}

inline QString outlineOf(const corvanta::NodeTree &tree)
{
    QString out;
    tree.forEachWithDepth([&out](corvanta::Node *node, int depth) {
        out += QString(depth * 2, u' ') + (node->rec.isNote() ? u'N' : u'B');
        if (node->rec.Id != 0)
            out += u'#' + QString::number(node->rec.Id);
        out += u':' + node->rec.name();
        if (!node->Content.isEmpty())
            out += QLatin1String(" = ") + bodyOutline(node->Content);
        out += u'\n';
    });
    return out;
}

} // namespace testing
