#pragma once

#include <QHash>
#include <QModelIndex>
#include <QString>

#include <vector>

class QAbstractItemModel;

namespace CatalogProxy {

// The rows of a catalogue model as a filter walks them, depth first with every row after the rows
// below it: their indexes, their parents, their ids and, once asked for, the display texts of a
// column. Taken once while the model's rows stay as they are (SourceRowsCache), so that a filter
// choosing its rows again, as with every keystroke of a search, reads arrays instead of asking
// the model, its proxies and their items for every row. Valid only until the model changes.
class SourceRows final
{
public:
    // Walks the whole model; deep trees take no stack.
    explicit SourceRows(const QAbstractItemModel &model);

    int size() const { return static_cast<int>(m_rows.size()); }
    // The row's index in column 0.
    const QModelIndex &index(int slot) const { return m_rows[slot].index; }
    // The slot of the row's parent; -1 for a top-level row.
    int parentSlot(int slot) const { return m_rows[slot].parent; }
    const QString &id(int slot) const { return m_rows[slot].id; }
    // The first slot in walk order of the rows that share this row's id: the row's own slot when
    // no other row has its id.
    int firstWithSameId(int slot) const { return m_rows[slot].firstWithSameId; }
    bool idShared() const { return m_idShared; }
    // The display text of the row in the column, as a string, read from the model the first time
    // it is asked for.
    const QString &text(int slot, int column) const;
    // The slot of row `row` below the row with the index `parent` (invalid for the top level);
    // -1 when the table has no such row.
    int childSlot(const QModelIndex &parent, int row) const;

private:
    struct Row
    {
        QModelIndex index;
        QString id;
        int parent = -1;
        int firstWithSameId = 0;
        // Where the slots of the row's children start in m_children.
        int firstChild = 0;
        int childCount = 0;
    };

    void markSharedIds();

    const QAbstractItemModel &m_model;
    std::vector<Row> m_rows;
    // The children's slots of every row, each row's in one run, and then the top level's.
    std::vector<int> m_children;
    int m_firstTopLevel = 0;
    int m_topLevelCount = 0;
    // The slots of the rows that have children, by index.
    QHash<QModelIndex, int> m_parentSlots;
    bool m_idShared = false;
    struct Texts
    {
        std::vector<QString> texts;
        std::vector<char> read;
    };
    mutable std::vector<Texts> m_texts;
};

} // namespace CatalogProxy
