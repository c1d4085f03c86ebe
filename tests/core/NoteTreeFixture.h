#pragma once

// Small node trees built in code for the tests of the passes over all notes.

#include "document/NodeTree.h"
#include "notebody/BodyCodec.h"

#include <QString>

#include <memory>

namespace testing {

inline corvanta::Node *addNode(corvanta::Node *parent, corvanta::TNodeKind kind, const QString &name,
                               const QByteArray &content = {}, bool expanded = true)
{
    auto node = std::make_unique<corvanta::Node>();
    node->rec.Kind = kind;
    node->rec.CreatedKind = kind;
    node->rec.setName(name);
    node->rec.Expanded = expanded ? 1 : 0;
    node->expanded = expanded;
    node->Content = content;
    return parent->appendChild(std::move(node));
}

inline corvanta::Paragraph paragraphOf(std::vector<corvanta::BodyItem> items, int paraStyle = corvanta::paLeft)
{
    corvanta::Paragraph p;
    p.paraStyle = paraStyle;
    p.items = std::move(items);
    return p;
}

// A native body of paragraphs; style 1 marks runs as formatted differently.
inline QByteArray bodyOf(std::vector<corvanta::Paragraph> paragraphs)
{
    corvanta::NoteBody body;
    body.paragraphs = std::move(paragraphs);
    return corvanta::encodeBody(body);
}

// A native body of one line per text, all in style 0.
inline QByteArray textBody(std::initializer_list<QString> lines)
{
    std::vector<corvanta::Paragraph> paragraphs;
    for (const QString &line : lines)
        paragraphs.push_back(paragraphOf({corvanta::TextRun{0, line}}));
    return bodyOf(std::move(paragraphs));
}

} // namespace testing
