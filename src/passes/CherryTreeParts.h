#pragma once

#include "passes/ImportParts.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QXmlStreamAttributes>

#include <memory>
#include <vector>

class QXmlStreamReader;

namespace corvanta::cherrytree {

// What CherryTree's two documents share: its XML document (.ctd) and its
// SQLite one (.ctb) hold the same rich text, objects and tree, only stored
// differently, so both readers hand their pieces to one Builder.

// A piece of a node's text in the order it stands: a run of text with its
// attributes, or an object CherryTree anchors at a character offset.
struct Piece {
    // Left: an object left out, which still takes its character.
    enum Kind { Text, Picture, Table, Code, File, Left } kind = Text;
    QString text;                    // a run's text, a code box's code
    QXmlStreamAttributes attributes; // a run's looks
    qint64 offset = 0;               // where an object stands in the node's text
    QString name;                    // a code box's language, an embedded file's name
    std::vector<QStringList> rows;   // a table's cells, the header row first
    std::vector<int> widths;         // a table's column widths in pixels, 0 for the default
    QByteArray data;                 // a picture's or an embedded file's bytes
};

// One CherryTree node read: its own text as a body, and its children.
struct ReadNode {
    QString name;
    QString id;
    QString syntax; // CherryTree's kind of node: rich text, plain text or a language
    NoteBody body;
    bool hasText = false;
    std::vector<std::unique_ptr<ReadNode>> children;
};

// The looks of a node in CherryTree's tree, which names here do not have.
struct NodeLooks {
    bool icon = false;
    bool tags = false;
    bool boldOrColoured = false;
};

// Whether a node's syntax names a language: the node is then one code box.
bool isCodeSyntax(QStringView syntax);

// Reads a <rich_text> element (the reader stands on its start) as a piece.
Piece readRichText(QXmlStreamReader &xml);
// Reads a <table> element (the reader stands on its start): its rows of
// cells, the header row (which CherryTree stores last) put first.
void readTableRows(QXmlStreamReader &xml, Piece &piece);

class Builder {
    Q_DECLARE_TR_FUNCTIONS(NoteImport)

public:
    explicit Builder(const QString &path) : m_path(path) {}

    const QString &path() const { return m_path; }
    // The first failure's sentence, naming the file; false, for returning.
    bool fail(const QString &reason);
    bool cancel();
    bool failed() const { return !m_error.isEmpty(); }
    ImportResult failure() const;

    // A node was read: its id (for links to it) and its looks.
    void noteNode(const QString &id, const NodeLooks &looks);
    void report(const QString &line) { m_report.insert(line); }

    // An object of picture bytes: a picture, an embedded file when it has
    // a file name, left out (and told) when it is an anchor or not a
    // picture this program takes.
    Piece object(QByteArray data, const QString &fileName, bool anchor, const QString &nodeName);
    // The node's body from its pieces; a node whose syntax names a language
    // is one code block.
    void buildBody(ReadNode &node, std::vector<Piece> pieces);

    // The whole import: a notebook named after the file holding `top`'s
    // children.
    ImportResult finish(ReadNode &top);

private:
    static std::vector<Piece> inOrder(std::vector<Piece> pieces);
    void addPiece(const Piece &piece);
    void addText(const Piece &piece);
    void readLink(const QString &link, QString &webLink, QUuid &noteLink);
    QUuid identityFor(const QString &id);
    void startBlock();
    void endBlock();
    void addTable(const Piece &piece);
    void addTableAsText(const Piece &piece);
    void addCode(const QStringList &lines, const QString &language);
    void makeListItem(Paragraph &paragraph);
    bool addChildren(ReadNode &read, Node &parent);
    void dropLinksToNoNode(NoteBody &body);

    QString m_path;
    NoteBody *m_body = nullptr;
    bool m_afterBlock = false;          // a table or code box just ended its line
    qint64 m_tableCells = 0;            // in the body being built
    QHash<QString, QUuid> m_identities; // by the node id links name
    QSet<QUuid> m_linkable;             // the identities of nodes that are there
    QSet<QString> m_ids;                // every node's id
    QSet<QString> m_report;
    QString m_error;
    bool m_cancelled = false;
};

} // namespace corvanta::cherrytree
