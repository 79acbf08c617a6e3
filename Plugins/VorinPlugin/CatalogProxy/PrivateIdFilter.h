#pragma once

#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>

#include <functional>

namespace CatalogProxy {

// Shows the catalogue rows that a predicate accepts together with their groups. The predicate
// runs once per source row when it is set; the rows it accepts and their ancestors are kept as
// ids, which are all that filtering looks at afterwards, so a new source with the same ids
// (the flat list instead of the tree) is filtered alike without running the predicate again.
class PrivateIdFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using Predicate =
        std::function<bool(QAbstractItemModel *source, const QModelIndex &parent, int row)>;

    explicit PrivateIdFilter(QObject *parent = nullptr);

    void setPredicate(Predicate predicate);

signals:
    // After every new predicate was applied.
    void filtered();

public slots:
    // Applies the stored predicate again to the current source; nothing without one.
    void updateFilter();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool acceptRowsBelow(const QModelIndex &parent);

    QSet<QString> m_acceptedIds;
    Predicate m_predicate;
};

} // namespace CatalogProxy
