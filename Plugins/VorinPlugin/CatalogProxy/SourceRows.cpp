#include "SourceRows.h"

#include "StandardsCatalogModel.h"

#include <QAbstractItemModel>

namespace CatalogProxy {

namespace {

// One level of the walk: the rows below `parent` and the slots of those already walked.
struct Level
{
    QModelIndex parent;
    int rowCount = 0;
    int nextRow = 0;
    std::vector<int> childSlots;
};

} // namespace

SourceRows::SourceRows(const QAbstractItemModel &model)
    : m_model(model)
{
    std::vector<Level> levels;
    levels.push_back({QModelIndex(), model.rowCount(), 0, {}});
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.nextRow < level.rowCount) {
            const QModelIndex index = model.index(level.nextRow++, 0, level.parent);
            if (model.hasChildren(index)) {
                levels.push_back({index, model.rowCount(index), 0, {}});
                continue;
            }
            level.childSlots.push_back(size());
            m_rows.push_back({index, StandardsCatalogModel::itemIdOf(index)});
            continue;
        }
        // Every row below the level is walked: its slots run together in m_children, and the
        // row that holds them takes the next slot.
        const int firstChild = static_cast<int>(m_children.size());
        const int childCount = static_cast<int>(level.childSlots.size());
        m_children.insert(m_children.end(), level.childSlots.begin(), level.childSlots.end());
        if (!level.parent.isValid()) {
            m_firstTopLevel = firstChild;
            m_topLevelCount = childCount;
            levels.pop_back();
            continue;
        }
        const int slot = size();
        for (const int child : level.childSlots)
            m_rows[child].parent = slot;
        Row row{level.parent, StandardsCatalogModel::itemIdOf(level.parent)};
        row.firstChild = firstChild;
        row.childCount = childCount;
        m_parentSlots.insert(level.parent, slot);
        m_rows.push_back(std::move(row));
        levels.pop_back();
        levels.back().childSlots.push_back(slot);
    }
    markSharedIds();
}

// One open-addressed table of slots by id, so that a hundred thousand ids take no allocation of
// their own.
void SourceRows::markSharedIds()
{
    std::size_t capacity = 16;
    while (capacity < 2 * m_rows.size())
        capacity *= 2;
    const std::size_t mask = capacity - 1;
    std::vector<int> firstSlots(capacity, -1);
    for (int slot = 0; slot < size(); ++slot) {
        Row &row = m_rows[static_cast<std::size_t>(slot)];
        std::size_t at = qHash(row.id) & mask;
        while (firstSlots[at] >= 0 && m_rows[static_cast<std::size_t>(firstSlots[at])].id != row.id)
            at = (at + 1) & mask;
        if (firstSlots[at] < 0) {
            firstSlots[at] = slot;
            row.firstWithSameId = slot;
        } else {
            row.firstWithSameId = firstSlots[at];
            m_idShared = true;
        }
    }
}

const QString &SourceRows::text(int slot, int column) const
{
    if (m_texts.size() <= static_cast<std::size_t>(column))
        m_texts.resize(static_cast<std::size_t>(column) + 1);
    Texts &texts = m_texts[static_cast<std::size_t>(column)];
    if (texts.read.empty()) {
        texts.read.assign(m_rows.size(), 0);
        texts.texts.resize(m_rows.size());
    }
    const auto at = static_cast<std::size_t>(slot);
    if (!texts.read[at]) {
        const Row &row = m_rows[at];
        const QModelIndex parent = row.parent < 0 ? QModelIndex() : m_rows[row.parent].index;
        texts.texts[at] = m_model.index(row.index.row(), column, parent).data().toString();
        texts.read[at] = 1;
    }
    return texts.texts[at];
}

int SourceRows::childSlot(const QModelIndex &parent, int row) const
{
    int first = m_firstTopLevel;
    int count = m_topLevelCount;
    if (parent.isValid()) {
        const auto parentSlot = m_parentSlots.constFind(parent);
        if (parentSlot == m_parentSlots.constEnd())
            return -1;
        first = m_rows[parentSlot.value()].firstChild;
        count = m_rows[parentSlot.value()].childCount;
    }
    return row >= 0 && row < count ? m_children[first + row] : -1;
}

} // namespace CatalogProxy
