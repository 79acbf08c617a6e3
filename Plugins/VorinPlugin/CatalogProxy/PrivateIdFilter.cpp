#include "PrivateIdFilter.h"

#include "SourceRows.h"
#include "SourceRowsCache.h"
#include "StandardsCatalogModel.h"

namespace CatalogProxy {

PrivateIdFilter::PrivateIdFilter(QObject *parent)
    : QAbstractProxyModel(parent)
{
    mapShownRows();
}

PrivateIdFilter::~PrivateIdFilter() = default;

void PrivateIdFilter::setPredicate(Predicate predicate)
{
    m_predicate = std::move(predicate);
    m_rowPredicate = nullptr;
    applyRowPredicate();
}

void PrivateIdFilter::setRowPredicate(RowPredicate predicate)
{
    m_predicate = nullptr;
    m_rowPredicate = std::move(predicate);
    applyRowPredicate();
}

void PrivateIdFilter::updateFilter()
{
    if (m_predicate)
        setPredicate(Predicate(m_predicate));
    else if (m_rowPredicate)
        setRowPredicate(RowPredicate(m_rowPredicate));
}

void PrivateIdFilter::setSourceModel(QAbstractItemModel *sourceModel)
{
    beginResetModel();
    // The rows walked are the source's: the kept slots no longer name them.
    if (!m_choiceSource)
        forgetRows();
    QAbstractProxyModel::setSourceModel(sourceModel);
    watchSource();
    if (!m_choiceSource)
        watchChoiceRows();
    mapShownRows();
    endResetModel();
}

void PrivateIdFilter::setChoiceSource(QAbstractItemModel *model)
{
    m_choiceSource = model;
    watchChoiceRows();
}

QAbstractItemModel *PrivateIdFilter::choiceModel() const
{
    return m_choiceSource ? m_choiceSource.data() : sourceModel();
}

// After any change of the rows chosen from the kept slots no longer name them, and after a change
// of their data the kept flags may no longer be the rows'; the accepted ids still hold.
void PrivateIdFilter::watchChoiceRows()
{
    for (const QMetaObject::Connection &connection : m_choiceRowConnections)
        disconnect(connection);
    m_choiceRowConnections.clear();
    forgetRows();
    QAbstractItemModel *const model = choiceModel();
    if (!model)
        return;
    using Model = QAbstractItemModel;
    const auto forget = [this] { forgetRows(); };
    for (const auto signal : {&Model::rowsAboutToBeInserted, &Model::rowsAboutToBeRemoved})
        m_choiceRowConnections.push_back(connect(model, signal, this, forget));
    m_choiceRowConnections.push_back(connect(model, &Model::rowsAboutToBeMoved, this, forget));
    m_choiceRowConnections.push_back(connect(model, &Model::layoutAboutToBeChanged, this, forget));
    m_choiceRowConnections.push_back(connect(model, &Model::modelAboutToBeReset, this, forget));
    m_choiceRowConnections.push_back(connect(model, &Model::dataChanged, this, forget));
}

// A change of the source's rows maps the rows anew, as a change of layout, so that views keep
// their selections and expanded rows on the rows that stay; a change of its columns or a reset
// resets the filter.
void PrivateIdFilter::watchSource()
{
    for (const QMetaObject::Connection &connection : m_sourceConnections)
        disconnect(connection);
    m_sourceConnections.clear();
    QAbstractItemModel *const source = sourceModel();
    if (!source)
        return;
    using Model = QAbstractItemModel;
    const auto remapBegins = [this] { beginRemap(); };
    const auto remapEnds = [this] { endRemap(); };
    const auto resetBegins = [this] { beginResetModel(); };
    const auto resetEnds = [this] {
        mapShownRows();
        endResetModel();
    };
    for (const auto signal : {&Model::rowsAboutToBeInserted, &Model::rowsAboutToBeRemoved})
        m_sourceConnections.push_back(connect(source, signal, this, remapBegins));
    for (const auto signal : {&Model::rowsInserted, &Model::rowsRemoved})
        m_sourceConnections.push_back(connect(source, signal, this, remapEnds));
    m_sourceConnections.push_back(connect(source, &Model::rowsAboutToBeMoved, this, remapBegins));
    m_sourceConnections.push_back(connect(source, &Model::rowsMoved, this, remapEnds));
    m_sourceConnections.push_back(
        connect(source, &Model::layoutAboutToBeChanged, this, remapBegins));
    m_sourceConnections.push_back(connect(source, &Model::layoutChanged, this, remapEnds));
    for (const auto signal : {&Model::columnsAboutToBeInserted, &Model::columnsAboutToBeRemoved})
        m_sourceConnections.push_back(connect(source, signal, this, resetBegins));
    for (const auto signal : {&Model::columnsInserted, &Model::columnsRemoved})
        m_sourceConnections.push_back(connect(source, signal, this, resetEnds));
    m_sourceConnections.push_back(
        connect(source, &Model::columnsAboutToBeMoved, this, resetBegins));
    m_sourceConnections.push_back(connect(source, &Model::columnsMoved, this, resetEnds));
    m_sourceConnections.push_back(connect(source, &Model::modelAboutToBeReset, this, resetBegins));
    m_sourceConnections.push_back(connect(source, &Model::modelReset, this, resetEnds));
    m_sourceConnections.push_back(
        connect(source, &Model::dataChanged, this, &PrivateIdFilter::forwardDataChanged));
    m_sourceConnections.push_back(
        connect(source, &Model::headerDataChanged, this, &Model::headerDataChanged));
    // The rows mapped name the source's indexes: nothing of them may outlive it.
    m_sourceConnections.push_back(connect(source, &QObject::destroyed, this, [=] {
        resetBegins();
        resetEnds();
    }));
}

// Walks the rows depth first, every row after the rows below it: a row is accepted when a
// descendant is, else when the predicate accepts it. A row whose id an accepted row carries is
// accepted as well, as filtering by id does.
void PrivateIdFilter::applyRowPredicate()
{
    QAbstractItemModel *const source = choiceModel();
    const std::shared_ptr<const SourceRows> rows =
        source ? SourceRowsCache::rowsOf(*source) : nullptr;
    std::vector<char> accepted(rows ? static_cast<std::size_t>(rows->size()) : 0, 0);
    if (rows) {
        std::vector<char> descendantAccepted(accepted.size(), 0);
        const auto predicate =
            m_predicate ? RowPredicate([this, source](const SourceRows &walked, int slot) {
                return m_predicate(source, walked.parentIndex(slot), walked.rowNumber(slot));
            })
                        : m_rowPredicate;
        rows->forEachBelowFirst([&](int slot) {
            if (!descendantAccepted[slot] && !predicate(*rows, slot))
                return;
            accepted[slot] = 1;
            if (rows->parentSlot(slot) >= 0)
                descendantAccepted[rows->parentSlot(slot)] = 1;
        });
        if (rows->idShared()) {
            std::vector<char> idAccepted(accepted.size(), 0);
            for (int slot = 0; slot < rows->size(); ++slot)
                idAccepted[rows->firstWithSameId(slot)] |= accepted[slot];
            for (int slot = 0; slot < rows->size(); ++slot)
                accepted[slot] = idAccepted[rows->firstWithSameId(slot)];
        }
    }
    // What the filter shows changes only when the accepted rows do: the rows it holds were all
    // chosen with the rule it had.
    const bool unchanged = m_rowsCurrent && rows == m_rows && accepted == m_acceptedById;
    if (!unchanged)
        beginRemap();
    m_rows = rows;
    m_rowsCurrent = rows != nullptr;
    m_acceptedById = std::move(accepted);
    m_acceptedIds.clear();
    m_acceptedIdsTaken = false;
    if (!unchanged)
        endRemap();
    emit filtered();
}

void PrivateIdFilter::forgetRows()
{
    m_rowsCurrent = false;
}

const QSet<QString> &PrivateIdFilter::acceptedIds() const
{
    if (!m_acceptedIdsTaken && m_rows) {
        for (int slot = 0; slot < m_rows->size(); ++slot) {
            if (m_acceptedById[static_cast<std::size_t>(slot)])
                m_acceptedIds.insert(m_rows->id(slot));
        }
    }
    m_acceptedIdsTaken = true;
    return m_acceptedIds;
}

// A row is shown when it is accepted and its parent is shown. The source's rows come parents
// first and the rows below one parent in order, so one pass numbers the shown rows below each
// parent, and a second lays every parent's shown rows out in one run.
void PrivateIdFilter::mapShownRows()
{
    QAbstractItemModel *const source = sourceModel();
    m_sourceRows = source ? SourceRowsCache::rowsOf(*source) : nullptr;
    const int count = m_sourceRows ? m_sourceRows->size() : 0;
    m_shown.assign(static_cast<std::size_t>(count) + 1, Shown());
    m_choiceSlots = traceChoiceSlots();
    m_columnsParentSlot = -2;
    Shown &topLevel = m_shown.back();
    for (int slot = 0; slot < count; ++slot) {
        const int parent = m_sourceRows->parentSlot(slot);
        if ((parent >= 0 && m_shown[static_cast<std::size_t>(parent)].row < 0) || !accepts(slot))
            continue;
        Shown &below = parent < 0 ? topLevel : m_shown[static_cast<std::size_t>(parent)];
        m_shown[static_cast<std::size_t>(slot)].row = below.childCount++;
    }
    int next = 0;
    for (Shown &shown : m_shown) {
        shown.firstChild = next;
        next += shown.childCount;
    }
    m_shownChildren.resize(static_cast<std::size_t>(next));
    for (int slot = 0; slot < count; ++slot) {
        const Shown &shown = m_shown[static_cast<std::size_t>(slot)];
        if (shown.row >= 0)
            m_shownChildren[static_cast<std::size_t>(
                shownBelow(m_sourceRows->parentSlot(slot)).firstChild + shown.row)] = slot;
    }
}

// Views keep their persistent indexes through the change as rows of the source, which the source
// keeps through its own changes; a row no longer shown loses its index.
void PrivateIdFilter::beginRemap()
{
    emit layoutAboutToBeChanged();
    m_remapped = persistentIndexList();
    m_remappedSources.clear();
    m_remappedSources.reserve(m_remapped.size());
    for (const QModelIndex &index : qAsConst(m_remapped))
        m_remappedSources.append(QPersistentModelIndex(mapToSource(index)));
}

void PrivateIdFilter::endRemap()
{
    mapShownRows();
    QModelIndexList remappedTo;
    remappedTo.reserve(m_remappedSources.size());
    for (const QPersistentModelIndex &source : qAsConst(m_remappedSources))
        remappedTo.append(mapFromSource(source));
    changePersistentIndexList(m_remapped, remappedTo);
    m_remapped.clear();
    m_remappedSources.clear();
    emit layoutChanged();
}

// The changed rows lie below one parent; the shown ones among them stand in the same order
// below the parent's shown row.
void PrivateIdFilter::forwardDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                         const QVector<int> &roles)
{
    if (!m_sourceRows || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const QModelIndex parent = topLeft.parent();
    int first = -1;
    int last = -1;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const int slot = m_sourceRows->childSlot(parent, row);
        if (slot < 0 || m_shown[static_cast<std::size_t>(slot)].row < 0)
            continue;
        last = slot;
        if (first < 0)
            first = slot;
    }
    if (first >= 0)
        emit dataChanged(indexOfShown(first, topLeft.column()),
                         indexOfShown(last, bottomRight.column()), roles);
}

bool PrivateIdFilter::accepts(int sourceSlot) const
{
    if (m_rowsCurrent) {
        const int walked = choiceSlotOf(sourceSlot);
        if (walked >= 0)
            return m_acceptedById[static_cast<std::size_t>(walked)] != 0;
    }
    // A filter that accepts nothing yet, as one just put into the chain, reads no row's id.
    const QSet<QString> &accepted = acceptedIds();
    return !accepted.isEmpty() && accepted.contains(m_sourceRows->id(sourceSlot));
}

int PrivateIdFilter::choiceSlotOf(int sourceSlot) const
{
    if (m_sourceRows == m_rows)
        return sourceSlot;
    return m_choiceSlots.empty() ? -1 : m_choiceSlots[static_cast<std::size_t>(sourceSlot)];
}

// The source shows rows of the model chosen from through proxies: each row is traced down to it.
std::vector<int> PrivateIdFilter::traceChoiceSlots() const
{
    std::vector<int> traced;
    if (!m_rowsCurrent || !m_sourceRows || m_sourceRows == m_rows)
        return traced;
    const QAbstractItemModel *const walked = choiceModel();
    traced.resize(static_cast<std::size_t>(m_sourceRows->size()), -1);
    for (int slot = 0; slot < m_sourceRows->size(); ++slot) {
        QModelIndex row =
            sourceModel()->index(m_sourceRows->rowNumber(slot), 0, m_sourceRows->parentIndex(slot));
        while (row.isValid() && row.model() != walked) {
            const auto *proxy = qobject_cast<const QAbstractProxyModel *>(row.model());
            row = proxy ? proxy->mapToSource(row) : QModelIndex();
        }
        if (row.isValid())
            traced[static_cast<std::size_t>(slot)] = m_rows->childSlot(row.parent(), row.row());
    }
    return traced;
}

int PrivateIdFilter::parentSlotOf(const QModelIndex &index)
{
    return static_cast<int>(index.internalId()) - 1;
}

const PrivateIdFilter::Shown &PrivateIdFilter::shownBelow(int parentSlot) const
{
    return parentSlot < 0 ? m_shown.back() : m_shown[static_cast<std::size_t>(parentSlot)];
}

int PrivateIdFilter::sourceSlotOf(const QModelIndex &index) const
{
    return m_shownChildren[static_cast<std::size_t>(shownBelow(parentSlotOf(index)).firstChild +
                                                    index.row())];
}

QModelIndex PrivateIdFilter::indexOfShown(int sourceSlot, int column) const
{
    return createIndex(m_shown[static_cast<std::size_t>(sourceSlot)].row, column,
                       static_cast<quintptr>(m_sourceRows->parentSlot(sourceSlot) + 1));
}

// The first column needs no count of columns: a row with rows below it has one. Views ask for
// the other columns only of the rows they paint.
QModelIndex PrivateIdFilter::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || parent.column() > 0)
        return QModelIndex();
    const int parentSlot = parent.isValid() ? sourceSlotOf(parent) : -1;
    if (row >= shownBelow(parentSlot).childCount || (column > 0 && column >= columnCount(parent)))
        return QModelIndex();
    return createIndex(row, column, static_cast<quintptr>(parentSlot + 1));
}

QModelIndex PrivateIdFilter::parent(const QModelIndex &child) const
{
    const int parentSlot = child.isValid() ? parentSlotOf(child) : -1;
    return parentSlot < 0 ? QModelIndex() : indexOfShown(parentSlot, 0);
}

QModelIndex PrivateIdFilter::sibling(int row, int column, const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    if (row == index.row() && column == index.column())
        return index;
    return this->index(row, column, parent(index));
}

int PrivateIdFilter::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return shownBelow(parent.isValid() ? sourceSlotOf(parent) : -1).childCount;
}

// The rows below one parent are asked for one after the other.
int PrivateIdFilter::columnCount(const QModelIndex &parent) const
{
    if (!sourceModel())
        return 0;
    if (parent.column() > 0)
        return sourceModel()->columnCount(mapToSource(parent));
    const int parentSlot = parent.isValid() ? sourceSlotOf(parent) : -1;
    if (parentSlot != m_columnsParentSlot) {
        m_columns = sourceModel()->columnCount(mapToSource(parent));
        m_columnsParentSlot = parentSlot;
    }
    return m_columns;
}

bool PrivateIdFilter::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QModelIndex PrivateIdFilter::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !m_sourceRows || proxyIndex.model() != this)
        return QModelIndex();
    const int slot = sourceSlotOf(proxyIndex);
    return sourceModel()->index(m_sourceRows->rowNumber(slot), proxyIndex.column(),
                                m_sourceRows->parentIndex(slot));
}

QModelIndex PrivateIdFilter::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || !m_sourceRows || sourceIndex.model() != sourceModel())
        return QModelIndex();
    const int slot = m_sourceRows->childSlot(sourceIndex.parent(), sourceIndex.row());
    if (slot < 0 || m_shown[static_cast<std::size_t>(slot)].row < 0)
        return QModelIndex();
    return indexOfShown(slot, sourceIndex.column());
}

// A view expanding every row asks each for its flags twice. While the rows chosen from are kept,
// their flags come from there instead of from each row's item, reached through every model
// below.
Qt::ItemFlags PrivateIdFilter::flags(const QModelIndex &index) const
{
    if (index.isValid() && index.column() == 0 && m_rowsCurrent && m_rows->knowsFlags()) {
        const int walked = choiceSlotOf(sourceSlotOf(index));
        if (walked >= 0)
            return m_rows->flags(walked);
    }
    return QAbstractProxyModel::flags(index);
}

// The columns are the source's, whether any row is shown or not.
QVariant PrivateIdFilter::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && sourceModel())
        return sourceModel()->headerData(section, orientation, role);
    return QAbstractProxyModel::headerData(section, orientation, role);
}

} // namespace CatalogProxy
