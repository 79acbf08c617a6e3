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

void SourceRows::markSharedIds()
{
    QHash<QString, int> firstSlots;
    firstSlots.reserve(size());
    for (int slot = 0; slot < size(); ++slot) {
        const auto first = firstSlots.constFind(m_rows[slot].id);
        if (first == firstSlots.constEnd()) {
            firstSlots.insert(m_rows[slot].id, slot);
            m_rows[slot].firstWithSameId = slot;
        } else {
            m_rows[slot].firstWithSameId = first.value();
            m_idShared = true;
        }
    }
}

const QString &SourceRows::text(int slot, int column) const
{
    if (m_texts.size() <= static_cast<std::size_t>(column))
        m_texts.resize(static_cast<std::size_t>(column) + 1);
    std::vector<QString> &texts = m_texts[static_cast<std::size_t>(column)];
    if (texts.empty()) {
        texts.reserve(m_rows.size());
        for (const Row &row : m_rows) {
            const QModelIndex parent = row.parent < 0 ? QModelIndex() : m_rows[row.parent].index;
            texts.push_back(m_model.index(row.index.row(), column, parent).data().toString());
        }
    }
    return texts[static_cast<std::size_t>(slot)];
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
