#pragma once

#include "passes/NoteSearch.h"

#include <QAbstractItemModel>
#include <QHash>

#include <functional>
#include <memory>
#include <vector>

namespace corvanta {

class Node;

// The hits of a Find all, grouped by node: a row for each node (its path
// and how many hits), under it a row for each hit. A hit's line of context
// is made only when the row is shown, so a list of a hundred thousand hits
// costs no more than its offsets.
class FindAllModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        HitStartRole = Qt::UserRole + 1, // where the hit begins in the shown context
        HitLengthRole,
    };
    // The editor's text of one paragraph of a node, or its name for SearchHit::NameParagraph.
    using ParagraphText = std::function<QString(const Node *node, int paragraph)>;

    explicit FindAllModel(ParagraphText paragraphText, QObject *parent = nullptr);

    void clear();
    // The same, handing back the rows it held: freeing a long list takes a
    // while, which the caller may leave to another thread by dropping them there.
    std::shared_ptr<void> clearAndTake();
    // Hits in walk order, added under their nodes.
    void addHits(const std::vector<SearchHit> &hits);
    // A node's hits as they are now, in place of those it had.
    void setHitsOf(Node *node, const std::vector<SearchHit> &hits);
    // Drops the rows of the nodes `keep` says no to.
    void keepOnly(const std::function<bool(const Node *)> &keep);
    // The node was edited after the search: its row says so until it is stored.
    void markEdited(const Node *node);
    bool isEdited(const Node *node) const;

    qint64 hitCount() const { return m_hitCount; }
    int noteCount() const { return int(m_groups.size()); }
    bool holds(const Node *node) const { return m_byNode.contains(node); }
    // The hit of a row (a node's row stands for its first hit); node null for none.
    SearchHit hitAt(const QModelIndex &index) const;
    // The row of a node's `row`th hit.
    QModelIndex hitIndex(const Node *node, int row) const;
    // The hits of one node.
    std::vector<SearchHit> hitsOf(const Node *node) const;
    // The hit's row `steps` rows of hits on from `index` (back when negative),
    // wrapping around; invalid when there are no hits.
    QModelIndex hitAfter(const QModelIndex &index, int steps) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Place {
        int paragraph;
        int offset;
        int length;
    };
    struct Group {
        Node *node;
        QString path;
        std::vector<Place> hits;
        bool edited = false;
    };
    QString groupText(const Group &group) const;
    QVariant hitData(const Group &group, const Place &place, int role) const;
    QModelIndex groupIndex(int row) const { return createIndex(row, 0, quintptr(0)); }

    ParagraphText m_paragraphText;
    std::vector<Group> m_groups;
    QHash<const Node *, int> m_byNode;
    qint64 m_hitCount = 0;
};

} // namespace corvanta
