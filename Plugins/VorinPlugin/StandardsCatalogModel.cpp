#include "StandardsCatalogModel.h"

#include "PluginLog.h"
#include "StandardsCatalog.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

QString textOf(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

} // namespace

StandardsCatalogModel::StandardsCatalogModel(const WebService::StandardsCatalog &catalogue,
                                             QObject *parent, const CatalogItemId &rootItem,
                                             bool list)
    : QStandardItemModel(0, 4, parent)
    , m_catalogue(catalogue)
{
    setHorizontalHeaderLabels({QStringLiteral("Наименование"), QStringLiteral("Шифр"),
                               QStringLiteral("Ед. изм."), QStringLiteral("Тип")});

    QElapsedTimer timer;
    timer.restart();
    if (list) {
        buildList(rootItem);
    } else {
        // The ids whose children are being listed: the service's data could list a group
        // inside itself, which must not recurse forever.
        std::set<CatalogItemId> openGroups{rootItem};
        appendTree(m_catalogue.children(rootItem), invisibleRootItem(), openGroups);
    }
    qCDebug(pluginVorinLog) << "creating standards catalog model (" << (list ? "list" : "tree")
                            << ") takes" << timer.elapsed() << "ms";
}

QString StandardsCatalogModel::itemIdOf(const QModelIndex &index)
{
    return index.siblingAtColumn(0).data(ItemIdRole).toString();
}

void StandardsCatalogModel::appendTree(const ItemList &items, QStandardItem *parent,
                                       std::set<CatalogItemId> &openGroups)
{
    for (const std::shared_ptr<CatalogItem> &item : items) {
        QStandardItem *const row = appendRow(*item, parent);
        if (!openGroups.insert(item->code).second)
            continue;
        appendTree(m_catalogue.children(item->code), row, openGroups);
        openGroups.erase(item->code);
    }
}

void StandardsCatalogModel::buildList(const CatalogItemId &rootItem)
{
    QStandardItem *const listParent = appendPath(rootItem);
    std::set<CatalogItemId> openGroups{rootItem};
    appendLeaves(m_catalogue.children(rootItem), listParent, openGroups);
}

// Appends the rows from the top-level ancestor of rootItem down to rootItem itself, each under
// the one before, and returns the last (the invisible root for the catalogue's root). The
// chain ends early at an id the catalogue does not know or at one met before, so broken group
// links in the service's data still give a finite path.
QStandardItem *StandardsCatalogModel::appendPath(const CatalogItemId &rootItem)
{
    ItemList chain;
    std::set<CatalogItemId> visited;
    for (CatalogItemId id = rootItem; id != rootCatalogItemId && visited.insert(id).second;) {
        std::shared_ptr<CatalogItem> item = m_catalogue.item(id);
        if (!item)
            break;
        id = item->group;
        chain.push_back(std::move(item));
    }

    QStandardItem *parent = invisibleRootItem();
    std::for_each(
        chain.rbegin(), chain.rend(),
        [&parent](const std::shared_ptr<CatalogItem> &item) { parent = appendRow(*item, parent); });
    return parent;
}

// Lists the leaves below the items in depth-first catalogue order; an item with children
// stands for its children.
void StandardsCatalogModel::appendLeaves(const ItemList &items, QStandardItem *parent,
                                         std::set<CatalogItemId> &openGroups)
{
    for (const std::shared_ptr<CatalogItem> &item : items) {
        const ItemList &children = m_catalogue.children(item->code);
        if (children.empty()) {
            appendRow(*item, parent);
        } else if (openGroups.insert(item->code).second) {
            appendLeaves(children, parent, openGroups);
            openGroups.erase(item->code);
        }
    }
}

QStandardItem *StandardsCatalogModel::appendRow(const CatalogItem &item, QStandardItem *parent)
{
    // The model takes the items over when the row is appended.
    QList<QStandardItem *> row{
        new QStandardItem(textOf(item.name)), new QStandardItem(textOf(item.key)),
        new QStandardItem(textOf(item.metric)), new QStandardItem(textOf(item.book))};
    row.first()->setData(textOf(item.code), ItemIdRole);
    parent->appendRow(row);
    return row.first();
}
