/*
 * Holds search hits as a two-level tree for item views: nodes on top, their hits beneath. An index
 * carries its place in its internal id, 0 for a node's row and the node's row plus one for a hit,
 * so a hit's parent is found without a lookup. Hits arrive in batches or replace one node's set,
 * and the node-to-row map and the running hit total are updated along with the rows. Context text
 * is not stored; it is built from the paragraph callback when a view asks for data.
 */
#include "app/FindAllModel.h"

#include "document/NodeTree.h"
#include "passes/TextBackup.h"

namespace corvanta {
namespace {

// How much of a paragraph stands around a hit in its row.
constexpr int ContextBefore = 40;
constexpr int ContextAfter = 100;

} // namespace

FindAllModel::FindAllModel(ParagraphText paragraphText, QObject *parent)
    : QAbstractItemModel(parent),
      m_paragraphText(std::move(paragraphText))
{
}

void FindAllModel::clear()
{
    clearAndTake();
}

std::shared_ptr<void> FindAllModel::clearAndTake()
{
    // The shared_ptr<void> returned keeps the deleter for this type, so the last holder to drop it
    // destroys the vector and the hash properly. Swapping moves the contents out without copying
    // or freeing a row during the reset.
    struct Rows {
        std::vector<Group> groups;
        QHash<const Node *, int> byNode;
    };
    auto rows = std::make_shared<Rows>();
    beginResetModel();
    rows->groups.swap(m_groups);
    rows->byNode.swap(m_byNode);
    m_hitCount = 0;
    endResetModel();
    return rows;
}

void FindAllModel::addHits(const std::vector<SearchHit> &hits)
{
    // The new nodes of a batch go in with one insertion: a view takes each
    // insertion's cost again, which for thousands of nodes a batch held
    // up the window.
    std::vector<Group> added;
    // Takes one run of neighbouring hits of the same node at a time: hits of A, A, B give a run of
    // two, then a run of one.
    for (size_t i = 0; i < hits.size();) {
        Node *node = hits[i].node;
        size_t end = i;
        while (end < hits.size() && hits[end].node == node)
            ++end;
        std::vector<Place> places;
        for (size_t j = i; j < end; ++j)
            places.push_back({hits[j].paragraph, hits[j].offset, hits[j].length});
        m_hitCount += qint64(places.size());
        // A node that already has a row gets its hits appended at once. The next branch is met
        // when a new node's hits are split by those of a listed node. Two new nodes must not
        // alternate within a batch, since only the last one added is compared; walk order keeps a
        // node's hits together.
        if (const auto at = m_byNode.constFind(node); at != m_byNode.constEnd()) {
            Group &group = m_groups[size_t(*at)];
            const int first = int(group.hits.size());
            beginInsertRows(groupIndex(*at), first, first + int(places.size()) - 1);
            group.hits.insert(group.hits.end(), places.begin(), places.end());
            endInsertRows();
            emit dataChanged(groupIndex(*at), groupIndex(*at));
        } else if (!added.empty() && added.back().node == node) {
            added.back().hits.insert(added.back().hits.end(), places.begin(), places.end());
        } else {
            added.push_back({node, shownNodePath(node), std::move(places)});
        }
        i = end;
    }
    if (added.empty())
        return;
    const int first = int(m_groups.size());
    beginInsertRows({}, first, first + int(added.size()) - 1);
    for (Group &group : added) {
        // The size before the push is the row the group is about to take: with 5 groups held and 2
        // added, rows 5 and 6.
        m_byNode.insert(group.node, int(m_groups.size()));
        m_groups.push_back(std::move(group));
    }
    endInsertRows();
}

void FindAllModel::setHitsOf(Node *node, const std::vector<SearchHit> &hits)
{
    const auto at = m_byNode.constFind(node);
    // An unlisted node goes in as a new row at the end, or not at all when it has no hits. A
    // listed node keeps its row even when its hits drop to none.
    if (at == m_byNode.constEnd()) {
        addHits(hits);
        return;
    }
    Group &group = m_groups[size_t(*at)];
    const QModelIndex parent = groupIndex(*at);
    // Qt needs a first row no greater than the last, so an empty removal or insertion must not be
    // announced.
    if (!group.hits.empty()) {
        beginRemoveRows(parent, 0, int(group.hits.size()) - 1);
        m_hitCount -= qint64(group.hits.size());
        group.hits.clear();
        endRemoveRows();
    }
    group.edited = false;
    if (!hits.empty()) {
        beginInsertRows(parent, 0, int(hits.size()) - 1);
        for (const SearchHit &hit : hits)
            group.hits.push_back({hit.paragraph, hit.offset, hit.length});
        m_hitCount += qint64(hits.size());
        endInsertRows();
    }
    emit dataChanged(parent, parent);
}

void FindAllModel::keepOnly(const std::function<bool(const Node *)> &keep)
{
    // Goes from the last row to the first, so that erasing one leaves the numbers of the rows
    // still to be looked at unchanged.
    for (int row = int(m_groups.size()) - 1; row >= 0; --row) {
        if (keep(m_groups[size_t(row)].node))
            continue;
        beginRemoveRows({}, row, row);
        m_hitCount -= qint64(m_groups[size_t(row)].hits.size());
        m_groups.erase(m_groups.begin() + row);
        endRemoveRows();
    }
    // Rows below an erased one have moved up, so the map is built anew from the groups that
    // remain.
    m_byNode.clear();
    for (size_t row = 0; row < m_groups.size(); ++row)
        m_byNode.insert(m_groups[row].node, int(row));
}

void FindAllModel::markEdited(const Node *node)
{
    const auto at = m_byNode.constFind(node);
    // Further edits of a marked node stop here, without another repaint signal. The mark stays
    // until setHitsOf clears it or the row goes.
    if (at == m_byNode.constEnd() || m_groups[size_t(*at)].edited)
        return;
    m_groups[size_t(*at)].edited = true;
    emit dataChanged(groupIndex(*at), groupIndex(*at));
}

bool FindAllModel::isEdited(const Node *node) const
{
    const auto at = m_byNode.constFind(node);
    return at != m_byNode.constEnd() && m_groups[size_t(*at)].edited;
}

SearchHit FindAllModel::hitAt(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const bool isGroup = index.internalId() == 0;
    const Group &group = m_groups[size_t(isGroup ? index.row() : int(index.internalId()) - 1)];
    if (group.hits.empty())
        return {};
    const Place &place = group.hits[size_t(isGroup ? 0 : index.row())];
    return SearchHit{group.node, place.paragraph, place.offset, place.length};
}

QModelIndex FindAllModel::hitIndex(const Node *node, int row) const
{
    const auto at = m_byNode.constFind(node);
    return at == m_byNode.constEnd() ? QModelIndex() : index(row, 0, groupIndex(*at));
}

std::vector<SearchHit> FindAllModel::hitsOf(const Node *node) const
{
    std::vector<SearchHit> hits;
    if (const auto at = m_byNode.constFind(node); at != m_byNode.constEnd()) {
        const Group &group = m_groups[size_t(*at)];
        for (const Place &place : group.hits)
            hits.push_back({group.node, place.paragraph, place.offset, place.length});
    }
    return hits;
}

QModelIndex FindAllModel::hitAfter(const QModelIndex &from, int steps) const
{
    // Without this return the loop below would never end, as it counts only real hits and passes
    // over nodes that have none.
    if (m_hitCount == 0)
        return {};
    // The hits as one list: a node's row counts as standing before its first hit.
    int group = 0;
    int hit = -1;
    if (from.isValid()) {
        group = from.internalId() == 0 ? from.row() : int(from.internalId()) - 1;
        hit = from.internalId() == 0 ? -1 : from.row();
    } else if (steps < 0) {
        group = int(m_groups.size()) - 1;
        // With no starting row, a backward walk begins just past the last hit, so one step back
        // lands on it.
        hit = int(m_groups[size_t(group)].hits.size());
    }
    const int step = steps < 0 ? -1 : 1;
    for (int left = std::abs(steps); left > 0;) {
        hit += step;
        if (hit < 0 || hit >= int(m_groups[size_t(group)].hits.size())) {
            // Adding the size before the remainder keeps the row from going negative: from row 0
            // of 2, a step back gives (0 - 1 + 2) % 2 = 1. The hit is then set just outside the
            // new node's range, and the next turn steps in; crossing over uses up no step.
            group = (group + step + int(m_groups.size())) % int(m_groups.size());
            hit = step > 0 ? -1 : int(m_groups[size_t(group)].hits.size());
            continue;
        }
        --left;
    }
    return index(hit, 0, groupIndex(group));
}

QModelIndex FindAllModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < int(m_groups.size()) ? groupIndex(row) : QModelIndex();
    if (parent.internalId() != 0 || row >= int(m_groups[size_t(parent.row())].hits.size()))
        return {};
    // The parent's row is stored plus one because 0 marks a node's row: hits under row 2 carry 3.
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex FindAllModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return groupIndex(int(child.internalId()) - 1);
}

int FindAllModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    if (parent.internalId() != 0)
        return 0;
    return int(m_groups[size_t(parent.row())].hits.size());
}

int FindAllModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QString FindAllModel::groupText(const Group &group) const
{
    // Both values go in with one arg call, so a "%2" within a node's path is left as it is.
    QString text = tr("%1 (%2)", "a note's path and its hits").arg(group.path, hitCountText(qint64(group.hits.size())));
    if (group.edited)
        text += tr(" - edited since the search");
    return text;
}

QVariant FindAllModel::hitData(const Group &group, const Place &place, int role) const
{
    const QString paragraph = m_paragraphText(group.node, place.paragraph);
    const int from = std::max(0, place.offset - ContextBefore);
    const QString lead = from > 0 ? QStringLiteral("...") : QString();
    // The hit's start within the shown line: at offset 100 the context begins at 60 and the lead
    // takes 3 characters, giving 3 + 100 - 60 = 43. At offset 10 nothing is cut and it stays 10.
    const int hitStart = int(lead.size()) + place.offset - from;
    switch (role) {
    case Qt::DisplayRole: {
        QString context = lead + paragraph.mid(from, place.offset - from + place.length + ContextAfter);
        // One character replaces one, so the hit's start and length still fit the text.
        context.replace(QChar(QChar::ObjectReplacementCharacter), u' ');
        return place.paragraph == SearchHit::NameParagraph ? tr("Name: %1").arg(context) : context;
    }
    case HitStartRole:
        // The translated prefix is as long as the position of its placeholder, 6 for "Name: %1",
        // and shifts the hit by that much.
        return place.paragraph == SearchHit::NameParagraph ? int(tr("Name: %1").indexOf(u'%')) + hitStart : hitStart;
    case HitLengthRole:
        return place.length;
    default:
        return {};
    }
}

QVariant FindAllModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The invalid value for other roles matters: the pane's delegate takes a row without a hit
    // start for a node's row and draws it plainly.
    if (index.internalId() == 0)
        return role == Qt::DisplayRole ? QVariant(groupText(m_groups[size_t(index.row())])) : QVariant();
    const Group &group = m_groups[size_t(index.internalId()) - 1];
    return hitData(group, group.hits[size_t(index.row())], role);
}

} // namespace corvanta
