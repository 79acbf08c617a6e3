#include "StandardsCatalogModel.h"

#include "CatalogChildLists.h"
#include "ModelChanges.h"
#include "PluginLog.h"
#include "StandardsCatalog.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstddef>
#include <unordered_set>

namespace {

QString textOf(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

// A group whose children are being walked: the rows go under `row` (the model's AppendedRow),
// `next` is the next child. The walks keep these on a stack of their own instead of recursing
// once per level.
template<typename Row>
struct OpenGroup
{
    const std::vector<std::shared_ptr<CatalogItem>> *children;
    std::size_t next;
    Row row;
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

    m_appendedRows->flags = QStandardItem().flags();
    QElapsedTimer timer;
    timer.restart();
    if (list)
        buildList(rootItem);
    else
        buildTree(rootItem);
    forgetAppendedRowsOnChange();
    qCDebug(pluginVorinLog) << "creating standards catalog model (" << (list ? "list" : "tree")
                            << ") takes" << timer.elapsed() << "ms";
}

QString StandardsCatalogModel::itemIdOf(const QModelIndex &index)
{
    return index.siblingAtColumn(0).data(ItemIdRole).toString();
}

// The rows below a code are walked once, below the first row of that code: the service's data
// may list a code many times, in one group or in several, and may list a group inside itself.
// Every listed item still gets its row, so the rows are as many as the items listed, however
// their codes and groups repeat; a code listed again is a row without rows below it.
void StandardsCatalogModel::buildTree(const CatalogItemId &rootItem)
{
    m_appendedRows->reserve(m_catalogue.items.size());
    const CatalogChildLists childLists(m_catalogue);
    std::unordered_set<CatalogItemId> walkedIds{rootItem};
    std::vector<OpenGroup<AppendedRow>> open{
        {&childLists.of(rootItem), 0, {invisibleRootItem(), -1}}};
    bool leftOut = false;
    while (!open.empty()) {
        auto &group = open.back();
        if (group.next == group.children->size()) {
            open.pop_back();
            continue;
        }
        const CatalogItem &item = *(*group.children)[group.next++];
        const ItemList &children = childLists.of(item.code);
        const bool atMaximumDepth = open.size() >= maximumDepth;
        leftOut = leftOut || (!children.empty() && atMaximumDepth);
        const bool walkBelow =
            !children.empty() && !atMaximumDepth && walkedIds.insert(item.code).second;
        const AppendedRow row = appendRow(item, group.row, walkBelow);
        if (walkBelow)
            open.push_back({&children, 0, row});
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
StandardsCatalogModel::AppendedRow StandardsCatalogModel::appendPath(const CatalogItemId &rootItem)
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
    AppendedRow parent{invisibleRootItem(), -1};
    std::for_each(chain.rbegin(), chain.rend(),
                  [this, &parent](const std::shared_ptr<CatalogItem> &item) {
                      parent = appendRow(*item, parent, true);
                  });
    return parent;
}

// Lists the leaves below rootItem in depth-first catalogue order; an item with children stands
// for its children, which are listed once however often its code is listed. The list is one
// level, however deep the leaves lie.
void StandardsCatalogModel::appendLeaves(const CatalogItemId &rootItem,
                                         const AppendedRow &listParent)
{
    const CatalogChildLists childLists(m_catalogue);
    std::unordered_set<CatalogItemId> walkedIds{rootItem};
    std::vector<OpenGroup<AppendedRow>> open{{&childLists.of(rootItem), 0, listParent}};
    while (!open.empty()) {
        auto &group = open.back();
        if (group.next == group.children->size()) {
            open.pop_back();
            continue;
        }
        const CatalogItem &item = *(*group.children)[group.next++];
        const ItemList &children = childLists.of(item.code);
        if (children.empty())
            appendRow(item, listParent, false);
        else if (walkedIds.insert(item.code).second)
            open.push_back({&children, 0, listParent});
    }
}

StandardsCatalogModel::AppendedRow StandardsCatalogModel::appendRow(const CatalogItem &item,
                                                                    const AppendedRow &parent,
                                                                    bool mayHaveRows)
{
    const QString id = textOf(item.code);
    const QString name = textOf(item.name);
    const QString key = textOf(item.key);
    // The model takes the items over when the row is appended.
    QList<QStandardItem *> row{new QStandardItem(name), new QStandardItem(key),
                               new QStandardItem(textOf(item.metric)),
                               new QStandardItem(textOf(item.book))};
    row.first()->setData(id, ItemIdRole);
    // A view expanding the whole catalogue then passes over the standards instead of asking each
    // whether it has rows below it and remembering each as expanded.
    if (!mayHaveRows)
        row.first()->setFlags(m_appendedRows->flags | Qt::ItemNeverHasChildren);

    AppendedRows &appended = *m_appendedRows;
    const int position = static_cast<int>(appended.ids.size());
    appended.parents.push_back(parent.position);
    appended.rowNumbers.push_back(parent.item->rowCount());
    appended.ids.push_back(id);
    appended.names.push_back(name);
    appended.keys.push_back(key);
    appended.neverHasRows.push_back(mayHaveRows ? 0 : 1);
    if (mayShareId(item.code))
        appended.sharableIds.push_back(position);
    parent.item->appendRow(row);
    return {row.first(), position};
}

bool StandardsCatalogModel::mayShareId(const CatalogItemId &code) const
{
    const bool plainAscii = std::all_of(code.begin(), code.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0x80) == 0;
    });
    return !plainAscii ||
           (!m_catalogue.repeatedCodes.empty() && m_catalogue.repeatedCodes.count(code) != 0);
}

void StandardsCatalogModel::AppendedRows::reserve(std::size_t rows)
{
    parents.reserve(rows);
    rowNumbers.reserve(rows);
    ids.reserve(rows);
    names.reserve(rows);
    keys.reserve(rows);
    neverHasRows.reserve(rows);
}

// The appended rows describe the model only as it was built.
void StandardsCatalogModel::forgetAppendedRowsOnChange()
{
    onAnyModelChange(*this, this, [this] { m_appendedRows.reset(); });
}
