#include "StandardsCatalogModel.h"

#include "CatalogChildLists.h"
#include "ModelChanges.h"
#include "PluginLog.h"
#include "StandardsCatalog.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

QString textOf(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

// A group whose children are being walked: the rows go under the row at `row`, `next` is the
// next child. The walks keep these on a stack of their own instead of recursing once per level.
struct OpenGroup
{
    const std::vector<std::shared_ptr<CatalogItem>> *children;
    std::size_t next;
    int row;
};

// The groups whose rows a walk went through, by their numbers in the child lists: an array
// instead of a set of codes, which would copy and hash every group's code once more.
class WalkedGroups
{
public:
    explicit WalkedGroups(const CatalogChildLists &lists)
        : m_walked(static_cast<std::size_t>(lists.groupCount()), 0)
    {}

    // Marks the group walked; true when it was not before. An id that lists nothing has no rows
    // to walk.
    bool firstWalk(int group)
    {
        return group >= 0 && !std::exchange(m_walked[static_cast<std::size_t>(group)], 1);
    }

private:
    std::vector<char> m_walked;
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
    Listing listing;
    if (list)
        buildList(rootItem, listing);
    else
        buildTree(rootItem, listing);
    appendListedRows(listing);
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
void StandardsCatalogModel::buildTree(const CatalogItemId &rootItem, Listing &listing)
{
    m_appendedRows->reserve(m_catalogue.items.size());
    listing.reserve(m_catalogue.items.size());
    const CatalogChildLists childLists(m_catalogue);
    WalkedGroups walked(childLists);
    const CatalogChildLists::Listed root = childLists.listed(rootItem);
    walked.firstWalk(root.group);
    std::vector<OpenGroup> open{{&root.items, 0, -1}};
    bool leftOut = false;
    while (!open.empty()) {
        auto &group = open.back();
        if (group.next == group.children->size()) {
            open.pop_back();
            continue;
        }
        const CatalogItem &item = *(*group.children)[group.next++];
        const CatalogChildLists::Listed children = childLists.listed(item.code);
        const bool atMaximumDepth = open.size() >= maximumDepth;
        leftOut = leftOut || (!children.items.empty() && atMaximumDepth);
        const bool walkBelow =
            !children.items.empty() && !atMaximumDepth && walked.firstWalk(children.group);
        const int row = listRow(item, group.row, walkBelow, listing);
        if (walkBelow)
            open.push_back({&children.items, 0, row});
    }
    if (leftOut)
        warnOfLeftOutLevels();
}

void StandardsCatalogModel::buildList(const CatalogItemId &rootItem, Listing &listing)
{
    listLeaves(rootItem, listPath(rootItem, listing), listing);
}

// Lists the rows from the top-level ancestor of rootItem down to rootItem itself, each under
// the one before, and returns the position of the last (-1, the top level, for the catalogue's
// root). The chain ends early at an id the catalogue does not know or at one met before, so
// broken group links in the service's data still give a finite path; a path deeper than the
// model holds keeps its upper levels, and the list goes under the deepest of them.
int StandardsCatalogModel::listPath(const CatalogItemId &rootItem, Listing &listing)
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
    int parent = -1;
    std::for_each(chain.rbegin(), chain.rend(),
                  [this, &parent, &listing](const std::shared_ptr<CatalogItem> &item) {
                      parent = listRow(*item, parent, true, listing);
                  });
    return parent;
}

// Lists the leaves below rootItem in depth-first catalogue order; an item with children stands
// for its children, which are listed once however often its code is listed. The list is one
// level, however deep the leaves lie.
void StandardsCatalogModel::listLeaves(const CatalogItemId &rootItem, int listParent,
                                       Listing &listing)
{
    const CatalogChildLists childLists(m_catalogue);
    WalkedGroups walked(childLists);
    const CatalogChildLists::Listed root = childLists.listed(rootItem);
    walked.firstWalk(root.group);
    std::vector<OpenGroup> open{{&root.items, 0, listParent}};
    while (!open.empty()) {
        auto &group = open.back();
        if (group.next == group.children->size()) {
            open.pop_back();
            continue;
        }
        const CatalogItem &item = *(*group.children)[group.next++];
        const CatalogChildLists::Listed children = childLists.listed(item.code);
        if (children.items.empty())
            listRow(item, listParent, false, listing);
        else if (walked.firstWalk(children.group))
            open.push_back({&children.items, 0, listParent});
    }
}

int StandardsCatalogModel::listRow(const CatalogItem &item, int parent, bool mayHaveRows,
                                   Listing &listing)
{
    AppendedRows &appended = *m_appendedRows;
    const int position = static_cast<int>(appended.ids.size());
    int &rowsBelowParent =
        parent < 0 ? listing.topLevelRows : listing.rowsBelow[static_cast<std::size_t>(parent)];
    appended.parents.push_back(parent);
    appended.rowNumbers.push_back(rowsBelowParent++);
    appended.ids.push_back(textOf(item.code));
    appended.names.push_back(textOf(item.name));
    appended.keys.push_back(textOf(item.key));
    appended.neverHasRows.push_back(mayHaveRows ? 0 : 1);
    if (mayShareId(item.code))
        appended.sharableIds.push_back(position);
    listing.metrics.push_back(textOf(item.metric));
    listing.books.push_back(textOf(item.book));
    listing.rowsBelow.push_back(0);
    return position;
}

void StandardsCatalogModel::appendListedRows(const Listing &listing)
{
    const AppendedRows &appended = *m_appendedRows;
    const std::size_t count = appended.ids.size();
    std::vector<QStandardItem *> firstColumn(count);
    for (std::size_t position = 0; position < count; ++position) {
        // The model takes the items over when the row is appended.
        QList<QStandardItem *> row{new QStandardItem(appended.names[position]),
                                   new QStandardItem(appended.keys[position]),
                                   new QStandardItem(listing.metrics[position]),
                                   new QStandardItem(listing.books[position])};
        row.first()->setData(appended.ids[position], ItemIdRole);
        // A view expanding the whole catalogue then passes over the standards instead of asking
        // each whether it has rows below it and remembering each as expanded.
        if (appended.neverHasRows[position])
            row.first()->setFlags(appended.flags | Qt::ItemNeverHasChildren);
        const int parent = appended.parents[position];
        QStandardItem *const parentItem =
            parent < 0 ? invisibleRootItem() : firstColumn[static_cast<std::size_t>(parent)];
        parentItem->appendRow(row);
        firstColumn[position] = row.first();
    }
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

void StandardsCatalogModel::Listing::reserve(std::size_t rows)
{
    metrics.reserve(rows);
    books.reserve(rows);
    rowsBelow.reserve(rows);
}

// The appended rows describe the model only as it was built.
void StandardsCatalogModel::forgetAppendedRowsOnChange()
{
    onAnyModelChange(*this, this, [this] { m_appendedRows.reset(); });
}
