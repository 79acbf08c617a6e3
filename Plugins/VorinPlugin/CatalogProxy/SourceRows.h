#pragma once

#include "StandardsCatalogModel.h"

#include <QHash>
#include <QModelIndex>
#include <QString>

#include <memory>
#include <vector>

class QAbstractItemModel;

namespace CatalogProxy {

// The rows of a catalogue model as a filter walks them, every row before the rows below it:
// their parents, their numbers below them, their ids and, once asked for, the display texts of a
// column. Taken once while the model's rows stay as they are (SourceRowsCache), so that a filter
// choosing its rows again, as with every keystroke of a search, reads arrays instead of asking
// the model, its proxies and their items for every row. Of the catalogue model itself, or of the
// highlight that shows it, the rows, ids, names and keys are those the model kept as it built
// them, so not even the first walk asks for every row. Valid only until the model changes.
class SourceRows final
{
public:
    static constexpr int nameColumn = 0;
    static constexpr int keyColumn = 1;

    // Takes the rows the catalogue model kept, or else walks the whole model; deep trees take no
    // stack.
    explicit SourceRows(const QAbstractItemModel &model);
    SourceRows(const SourceRows &) = delete;
    SourceRows &operator=(const SourceRows &) = delete;

    int size() const { return static_cast<int>(m_rows.size()); }
    // The slot of the row's parent; -1 for a top-level row. A parent's slot comes before its
    // rows'.
    int parentSlot(int slot) const { return m_rows[slot].parent; }
    // The row's number below its parent.
    int rowNumber(int slot) const { return m_rows[slot].rowNumber; }
    // The index, in column 0, of the row's parent; invalid for a top-level row.
    QModelIndex parentIndex(int slot) const;
    const QString &id(int slot) const { return (*m_ids)[static_cast<std::size_t>(slot)]; }
    // The first slot in walk order of the rows that share this row's id: the row's own slot when
    // no other row has its id.
    int firstWithSameId(int slot) const { return m_rows[slot].firstWithSameId; }
    bool idShared() const { return m_idShared; }
    // The display text of the row in the column, as a string, read from the model the first time
    // it is asked for unless the model kept it.
    const QString &text(int slot, int column) const;
    // The slot of row `row` below the row with the index `parent` (invalid for the top level);
    // -1 when the table has no such row.
    int childSlot(const QModelIndex &parent, int row) const;

    // Whether the rows' flags are known without asking the model: the catalogue model kept them.
    bool knowsFlags() const { return m_appended != nullptr; }
    // The flags of the row's column 0, when knowsFlags().
    Qt::ItemFlags flags(int slot) const;

    // Calls visit(slot) for every row depth first, every row after the rows below it.
    template<typename Visit>
    void forEachBelowFirst(Visit visit) const
    {
        std::vector<int> open;
        for (int slot = 0; slot < size(); ++slot) {
            while (!open.empty() && open.back() != parentSlot(slot)) {
                visit(open.back());
                open.pop_back();
            }
            if (m_rows[slot].childCount > 0)
                open.push_back(slot);
            else
                visit(slot);
        }
        for (auto last = open.rbegin(); last != open.rend(); ++last)
            visit(*last);
    }

private:
    using AppendedRows = StandardsCatalogModel::AppendedRows;

    struct Row
    {
        int parent = -1;
        int rowNumber = 0;
        int firstWithSameId = 0;
        // Where the slots of the row's children start in m_children.
        int firstChild = 0;
        int childCount = 0;
    };

    void walk();
    void takeAppended(const AppendedRows &appended);
    void linkChildren();
    // Finds the rows among `candidates` (all rows when null) that share an id.
    void markSharedIds(const std::vector<int> *candidates);

    const QAbstractItemModel &m_model;
    std::vector<Row> m_rows;
    // The children's slots of every row, each row's in one run by row number, and then the top
    // level's.
    std::vector<int> m_children;
    int m_firstTopLevel = 0;
    int m_topLevelCount = 0;
    // The indexes of the rows that have children, by slot and by index.
    std::vector<QModelIndex> m_parentIndexes;
    QHash<QModelIndex, int> m_parentSlots;
    // The parent that childSlot() found last, and its slot.
    mutable QModelIndex m_lastParent;
    mutable int m_lastParentSlot = -1;
    bool m_idShared = false;
    // The rows the catalogue model kept, when the walk took them.
    std::shared_ptr<const AppendedRows> m_appended;
    std::vector<QString> m_walkedIds;
    const std::vector<QString> *m_ids = &m_walkedIds;
    struct Texts
    {
        // The column's texts as the catalogue model kept them; else those read so far.
        const std::vector<QString> *kept = nullptr;
        std::vector<QString> texts;
        std::vector<char> read;
    };
    mutable std::vector<Texts> m_texts;
};

} // namespace CatalogProxy
