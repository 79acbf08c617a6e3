#include "SourceRows.h"

#include "Highlight.h"

#include <QAbstractItemModel>

namespace CatalogProxy {

namespace {

// The rows that the catalogue model below `model` kept as it built them, if `model` shows them
// as they are: the catalogue model itself, or the highlight over it, which changes only fonts.
std::shared_ptr<const StandardsCatalogModel::AppendedRows>
appendedRowsShownBy(const QAbstractItemModel &model)
{
    const QAbstractItemModel *shown = &model;
    if (const auto *highlight = qobject_cast<const Highlight *>(shown))
        shown = highlight->sourceModel();
    const auto *catalogue = qobject_cast<const StandardsCatalogModel *>(shown);
    return catalogue ? catalogue->appendedRows() : nullptr;
}

// One level of the walk: the rows below `parent`, the row at `parentSlot`.
struct Level
{
    QModelIndex parent;
    int parentSlot;
    int rowCount;
    int nextRow;
};

} // namespace

SourceRows::SourceRows(const QAbstractItemModel &model)
    : m_model(model)
{
    if (std::shared_ptr<const AppendedRows> appended = appendedRowsShownBy(model)) {
        takeAppended(*appended);
        markSharedIds(&appended->sharableIds);
        m_appended = std::move(appended);
    } else {
        walk();
        markSharedIds(nullptr);
    }
}

void SourceRows::walk()
{
    std::vector<Level> levels{{QModelIndex(), -1, m_model.rowCount(), 0}};
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.nextRow == level.rowCount) {
            levels.pop_back();
            continue;
        }
        const int slot = size();
        const QModelIndex index = m_model.index(level.nextRow, 0, level.parent);
        m_rows.push_back({level.parentSlot, level.nextRow++, slot});
        m_walkedIds.push_back(StandardsCatalogModel::itemIdOf(index));
        m_parentIndexes.emplace_back();
        if (m_model.hasChildren(index)) {
            m_parentIndexes.back() = index;
            m_parentSlots.insert(index, slot);
            levels.push_back({index, slot, m_model.rowCount(index), 0});
        }
    }
    linkChildren();
}

// The model's rows as it built them, with their ids and texts. Only the rows with children are
// asked for their indexes, each below its parent's.
void SourceRows::takeAppended(const AppendedRows &appended)
{
    const std::size_t count = appended.ids.size();
    m_rows.resize(count);
    for (std::size_t slot = 0; slot < count; ++slot)
        m_rows[slot] = {appended.parents[slot], appended.rowNumbers[slot], static_cast<int>(slot)};
    m_ids = &appended.ids;
    m_texts.resize(keyColumn + 1);
    m_texts[nameColumn].kept = &appended.names;
    m_texts[keyColumn].kept = &appended.keys;
    linkChildren();

    m_parentIndexes.resize(count);
    for (int slot = 0; slot < size(); ++slot) {
        if (m_rows[slot].childCount == 0)
            continue;
        const QModelIndex index = m_model.index(rowNumber(slot), 0, parentIndex(slot));
        m_parentIndexes[static_cast<std::size_t>(slot)] = index;
        m_parentSlots.insert(index, slot);
    }
}

// Gives every row the run of its children's slots in m_children, in the order of their row
// numbers, and the top level the run after all of them.
void SourceRows::linkChildren()
{
    for (const Row &row : m_rows)
        ++(row.parent < 0 ? m_topLevelCount : m_rows[row.parent].childCount);
    int next = 0;
    for (Row &row : m_rows) {
        row.firstChild = next;
        next += row.childCount;
    }
    m_firstTopLevel = next;
    m_children.resize(static_cast<std::size_t>(next + m_topLevelCount));
    for (int slot = 0; slot < size(); ++slot) {
        const Row &row = m_rows[slot];
        const int first = row.parent < 0 ? m_firstTopLevel : m_rows[row.parent].firstChild;
        m_children[static_cast<std::size_t>(first + row.rowNumber)] = slot;
    }
}

// One open-addressed table of slots by id, so that a hundred thousand ids take no allocation of
// their own. A row that is no candidate keeps its own slot.
void SourceRows::markSharedIds(const std::vector<int> *candidates)
{
    const std::size_t count = candidates ? candidates->size() : m_rows.size();
    std::size_t capacity = 16;
    while (capacity < 2 * count)
        capacity *= 2;
    const std::size_t mask = capacity - 1;
    std::vector<int> firstSlots(capacity, -1);
    for (std::size_t candidate = 0; candidate < count; ++candidate) {
        const int slot = candidates ? (*candidates)[candidate] : static_cast<int>(candidate);
        const QString &slotId = id(slot);
        std::size_t at = qHash(slotId) & mask;
        while (firstSlots[at] >= 0 && id(firstSlots[at]) != slotId)
            at = (at + 1) & mask;
        Row &row = m_rows[static_cast<std::size_t>(slot)];
        if (firstSlots[at] < 0) {
            firstSlots[at] = slot;
            row.firstWithSameId = slot;
        } else {
            row.firstWithSameId = firstSlots[at];
            m_idShared = true;
        }
    }
}

QModelIndex SourceRows::parentIndex(int slot) const
{
    const int parent = parentSlot(slot);
    return parent < 0 ? QModelIndex() : m_parentIndexes[static_cast<std::size_t>(parent)];
}

const QString &SourceRows::text(int slot, int column) const
{
    if (m_texts.size() <= static_cast<std::size_t>(column))
        m_texts.resize(static_cast<std::size_t>(column) + 1);
    Texts &texts = m_texts[static_cast<std::size_t>(column)];
    const auto at = static_cast<std::size_t>(slot);
    if (texts.kept)
        return (*texts.kept)[at];
    if (texts.read.empty()) {
        texts.read.assign(m_rows.size(), 0);
        texts.texts.resize(m_rows.size());
    }
    if (!texts.read[at]) {
        texts.texts[at] =
            m_model.index(rowNumber(slot), column, parentIndex(slot)).data().toString();
        texts.read[at] = 1;
    }
    return texts.texts[at];
}

Qt::ItemFlags SourceRows::flags(int slot) const
{
    const auto at = static_cast<std::size_t>(slot);
    return m_appended->neverHasRows[at] ? m_appended->flags | Qt::ItemNeverHasChildren
                                        : m_appended->flags;
}

int SourceRows::childSlot(const QModelIndex &parent, int row) const
{
    int first = m_firstTopLevel;
    int count = m_topLevelCount;
    if (parent.isValid()) {
        // Views and filters ask for the rows of one parent after the other.
        if (parent != m_lastParent) {
            const auto parentSlot = m_parentSlots.constFind(parent);
            if (parentSlot == m_parentSlots.constEnd())
                return -1;
            m_lastParent = parent;
            m_lastParentSlot = parentSlot.value();
        }
        first = m_rows[m_lastParentSlot].firstChild;
        count = m_rows[m_lastParentSlot].childCount;
    }
    return row >= 0 && row < count ? m_children[first + row] : -1;
}

} // namespace CatalogProxy
