#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSortFilterProxyModel>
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
// While the rows chosen from stay as they are, the filter answers from the rows it walked
// instead of reading every row's id again, and of reading every row's flags when a view lays out
// all of them.
class PrivateIdFilter : public QSortFilterProxyModel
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
    Qt::ItemFlags flags(const QModelIndex &index) const override;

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

    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QAbstractItemModel *choiceModel() const;
    void watchChoiceRows();
    void applyRowPredicate();
    // The slot, among the rows walked, of a row of the source; -1 when it cannot be traced there.
    int walkedSlotOf(int sourceRow, const QModelIndex &sourceParent) const;
    void forgetRows();
    const QSet<QString> &acceptedIds() const;
    int slotOf(const QModelIndex &index) const;
    int flagsBelowParentOf(const QModelIndex &index) const;
    void forgetFlagsBelowParents();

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
    // The flags that every row below one parent has, or -1 when they differ, by the internal
    // pointer of the rows' indexes, which the filter gives all rows below one parent (it names
    // the parent's mapping) for as long as the filter keeps their parent's rows; the last one
    // found apart.
    mutable QHash<const void *, int> m_flagsBelowParents;
    mutable const void *m_lastParentKey = nullptr;
    mutable int m_lastFlagsBelowParent = -1;
};

} // namespace CatalogProxy
