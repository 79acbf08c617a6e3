#include "StandardsCatalogModel.h"

#include "PluginLog.h"
#include "StandardsCatalog.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstddef>

namespace {

QString textOf(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

// A group whose children are being walked: the rows go under `row`, `next` is the next child.
// The walks keep these on a stack of their own instead of recursing once per level, and keep
// the ids of the open groups, since the service's data could list a group inside itself.
struct OpenGroup
{
    const std::vector<std::shared_ptr<CatalogItem>> *children;
    std::size_t next;
    QStandardItem *row;
    CatalogItemId id;
};

void warnOfLeftOutLevels()
{
    qCWarning(pluginVorinLog) << "Standards catalog is deeper than"
                              << StandardsCatalogModel::maximumDepth
                              << "levels; the deeper levels are not shown";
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
    if (list)
        buildList(rootItem);
    else
        buildTree(rootItem);
    qCDebug(pluginVorinLog) << "creating standards catalog model (" << (list ? "list" : "tree")
                            << ") takes" << timer.elapsed() << "ms";
}

QString StandardsCatalogModel::itemIdOf(const QModelIndex &index)
{
    return index.siblingAtColumn(0).data(ItemIdRole).toString();
}

void StandardsCatalogModel::buildTree(const CatalogItemId &rootItem)
{
    std::set<CatalogItemId> openIds{rootItem};
    std::vector<OpenGroup> open{
        {&m_catalogue.children(rootItem), 0, invisibleRootItem(), rootItem}};
    bool leftOut = false;
    while (!open.empty()) {
        OpenGroup &group = open.back();
        if (group.next == group.children->size()) {
            openIds.erase(group.id);
            open.pop_back();
            continue;
        }
        const CatalogItem &item = *(*group.children)[group.next++];
        const ItemList &children = m_catalogue.children(item.code);
        const bool belowShown = !children.empty() && open.size() < maximumDepth;
        QStandardItem *const row = appendRow(item, group.row, belowShown);
        if (!belowShown) {
            leftOut = leftOut || !children.empty();
            continue;
        }
        if (openIds.insert(item.code).second)
            open.push_back({&children, 0, row, item.code});
    }
    if (leftOut)
        warnOfLeftOutLevels();
}

void StandardsCatalogModel::buildList(const CatalogItemId &rootItem)
{
    appendLeaves(rootItem, appendPath(rootItem));
}

// Appends the rows from the top-level ancestor of rootItem down to rootItem itself, each under
// the one before, and returns the last (the invisible root for the catalogue's root). The
// chain ends early at an id the catalogue does not know or at one met before, so broken group
// links in the service's data still give a finite path; a path deeper than the model holds
// keeps its upper levels, and the list goes under the deepest of them.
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

    if (chain.size() >= maximumDepth) {
        chain.erase(chain.begin(), chain.end() - static_cast<std::ptrdiff_t>(maximumDepth - 1));
        warnOfLeftOutLevels();
    }
    QStandardItem *parent = invisibleRootItem();
    std::for_each(chain.rbegin(), chain.rend(),
                  [&parent](const std::shared_ptr<CatalogItem> &item) {
                      parent = appendRow(*item, parent, true);
                  });
    return parent;
}

// Lists the leaves below rootItem in depth-first catalogue order; an item with children stands
// for its children. The list is one level, however deep the leaves lie.
void StandardsCatalogModel::appendLeaves(const CatalogItemId &rootItem, QStandardItem *listParent)
{
    std::set<CatalogItemId> openIds{rootItem};
    std::vector<OpenGroup> open{{&m_catalogue.children(rootItem), 0, listParent, rootItem}};
    while (!open.empty()) {
        OpenGroup &group = open.back();
        if (group.next == group.children->size()) {
            openIds.erase(group.id);
            open.pop_back();
            continue;
        }
        const CatalogItem &item = *(*group.children)[group.next++];
        const ItemList &children = m_catalogue.children(item.code);
        if (children.empty())
            appendRow(item, listParent, false);
        else if (openIds.insert(item.code).second)
            open.push_back({&children, 0, listParent, item.code});
    }
}

QStandardItem *StandardsCatalogModel::appendRow(const CatalogItem &item, QStandardItem *parent,
                                                bool mayHaveRows)
{
    // The model takes the items over when the row is appended.
    QList<QStandardItem *> row{
        new QStandardItem(textOf(item.name)), new QStandardItem(textOf(item.key)),
        new QStandardItem(textOf(item.metric)), new QStandardItem(textOf(item.book))};
    row.first()->setData(textOf(item.code), ItemIdRole);
    // A view expanding the whole catalogue then passes over the standards instead of asking each
    // whether it has rows below it and remembering each as expanded.
    if (!mayHaveRows)
        row.first()->setFlags(row.first()->flags() | Qt::ItemNeverHasChildren);
    parent->appendRow(row);
    return row.first();
}
