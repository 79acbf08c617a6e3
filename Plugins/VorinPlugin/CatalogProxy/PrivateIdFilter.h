#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace CatalogProxy {

class SourceRows;

// Shows the catalogue rows that a predicate accepts together with their groups. The predicate
// runs once per row when it is set, over the rows the filter chooses from: its source's, or
// those of the model given by setChoiceSource. The rows it accepts and their ancestors are kept
// as ids, which are all that filtering looks at afterwards, so a new source with the same ids
// (the flat list instead of the tree) is filtered alike without running the predicate again.
//
// The filter maps its rows onto its source's in a few arrays over the source's rows as walked
// (SourceRows), built once per new choice or change of the source: a view laying out every row
// of a large result asks for indexes, parents, children and flags in constant time, without an
// allocation per group. A new choice or a change of the source's rows reaches views as a change
// of layout, which keeps every persistent index on a row that stays.
class PrivateIdFilter : public QAbstractProxyModel
{
    Q_OBJECT

public:
    using Predicate =
        std::function<bool(QAbstractItemModel *source, const QModelIndex &parent, int row)>;

    explicit PrivateIdFilter(QObject *parent = nullptr);
    ~PrivateIdFilter() override;

    void setPredicate(Predicate predicate);
    void setSourceModel(QAbstractItemModel *sourceModel) override;
    // Makes the filter choose among the rows of `model` rather than among its source's rows, for
    // a source that shows some of that model's rows through other proxies: its choice is then
    // what it would show alone over `model`, whatever the proxies between let through.
    void setChoiceSource(QAbstractItemModel *model);

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // After every new predicate was applied.
    void filtered();

public slots:
    // Applies the stored predicate again to the current source; nothing without one.
    void updateFilter();

protected:
    // A predicate over the source's rows as the filter walked them, by slot (SourceRows).
    using RowPredicate = std::function<bool(const SourceRows &rows, int slot)>;

    // For subclasses whose rule reads only the rows' ids and texts: nothing is asked of the source
    // while the rows are kept.
    void setRowPredicate(RowPredicate predicate);

private:
    // Where a shown row stands: its row among the shown rows below its parent, and the run of
    // its own shown rows in m_shownChildren.
    struct Shown
    {
        int row = -1;
        int firstChild = 0;
        int childCount = 0;
    };

    QAbstractItemModel *choiceModel() const;
    void watchChoiceRows();
    void watchSource();
    void applyRowPredicate();
    void forgetRows();
    const QSet<QString> &acceptedIds() const;

    // Maps the rows anew; views hear of it as a change of layout (begin/endRemap) or a reset.
    void mapShownRows();
    void beginRemap();
    void endRemap();
    void forwardDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                            const QVector<int> &roles);

    bool accepts(int sourceSlot) const;
    // The slot, among the rows chosen from, of a row of the source; -1 when it cannot be traced
    // there.
    int choiceSlotOf(int sourceSlot) const;
    std::vector<int> traceChoiceSlots() const;
    // The source slot of a shown row's parent, from the index's internal id; -1 at the top level.
    static int parentSlotOf(const QModelIndex &index);
    const Shown &shownBelow(int parentSlot) const;
    int sourceSlotOf(const QModelIndex &index) const;
    QModelIndex indexOfShown(int sourceSlot, int column) const;

    Predicate m_predicate;
    RowPredicate m_rowPredicate;
    QPointer<QAbstractItemModel> m_choiceSource;
    // The rows chosen from as last walked, and which of them are accepted by id; the rows stay
    // while the model's rows do.
    std::shared_ptr<const SourceRows> m_rows;
    bool m_rowsCurrent = false;
    std::vector<char> m_acceptedById;
    // The ids of the accepted rows, taken from the walked rows when first needed.
    mutable QSet<QString> m_acceptedIds;
    mutable bool m_acceptedIdsTaken = false;
    std::vector<QMetaObject::Connection> m_choiceRowConnections;
    std::vector<QMetaObject::Connection> m_sourceConnections;

    // The source's rows as mapped, and per source slot, then for the top level, where it is shown.
    std::shared_ptr<const SourceRows> m_sourceRows;
    std::vector<Shown> m_shown;
    std::vector<int> m_shownChildren;
    // The slot among the rows chosen from of every source slot, when those are other rows than
    // the source's and were current as the rows were mapped.
    std::vector<int> m_choiceSlots;
    // The column count below the parent last asked for, by the parent's source slot.
    mutable int m_columnsParentSlot = -2;
    mutable int m_columns = 0;

    // The persistent indexes of a change of layout in progress and their rows in the source.
    QModelIndexList m_remapped;
    QList<QPersistentModelIndex> m_remappedSources;
};

} // namespace CatalogProxy
