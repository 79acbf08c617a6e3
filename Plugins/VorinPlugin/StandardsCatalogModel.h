#pragma once

#include "CatalogItem.h"

#include <QStandardItemModel>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace WebService {
struct StandardsCatalog;
}

// The id of the catalogue's invisible root: the group of every top-level item.
inline const CatalogItemId rootCatalogItemId = "00000000-0000-0000-0000-000000000000";

// The standards catalogue as rows of name, key, unit and book, either the whole tree below an
// item or the standards below it as one flat list under the item's path. Built once; it never
// follows later changes of the catalogue. Every item the catalogue lists gets one row; a code
// listed more than once has its rows below it only once, below its first row, so the rows are
// never more than the items listed.
class StandardsCatalogModel final : public QStandardItemModel
{
    Q_OBJECT

public:
    // The column-0 item of every row carries the row's CatalogItemId as text under this role.
    static constexpr int ItemIdRole = Qt::UserRole + 1;
    // The most levels of rows the model holds. Real catalogues are a handful of levels deep;
    // the views and filters walk the rows recursively, and the items delete their children
    // recursively, so deeper levels of a service's data are left out (with a warning).
    static constexpr std::size_t maximumDepth = 100;

    StandardsCatalogModel(const WebService::StandardsCatalog &catalogue, QObject *parent,
                          const CatalogItemId &rootItem, bool list);

    // The catalogue id of the index's row, read from the row's column 0.
    static QString itemIdOf(const QModelIndex &index);

    // The rows in the order the model appended them, every row before the rows below it, with
    // the texts a search reads: all in a few arrays, where the items lie scattered in memory.
    struct AppendedRows
    {
        // The row's parent as a position in these arrays; -1 for a top-level row.
        std::vector<int> parents;
        // The row's number below its parent.
        std::vector<int> rowNumbers;
        std::vector<QString> ids;
        std::vector<QString> names;
        std::vector<QString> keys;
        // Whether the row's column-0 item says it never has rows below it.
        std::vector<char> neverHasRows;
        // The positions of the rows whose id another row may carry as well: their code is
        // listed more than once, or is not plain ASCII, whose ill-formed bytes the conversion to
        // text could make equal to another code. No other row shares its id with any row.
        std::vector<int> sharableIds;
        // The flags of every row's column-0 item, but for Qt::ItemNeverHasChildren.
        Qt::ItemFlags flags;

        void reserve(std::size_t rows);
    };

    // The rows as built; null once any row, column or text of the model changed.
    std::shared_ptr<const AppendedRows> appendedRows() const { return m_appendedRows; }

private:
    using ItemList = std::vector<std::shared_ptr<CatalogItem>>;

    // The rows as a walk of the catalogue lists them, before their items are made: the texts of
    // every row that a search does not read, and how many rows are listed below each row and at
    // the top level.
    struct Listing
    {
        std::vector<QString> metrics;
        std::vector<QString> books;
        std::vector<int> rowsBelow;
        int topLevelRows = 0;

        void reserve(std::size_t rows);
    };

    void buildTree(const CatalogItemId &rootItem, Listing &listing);
    void buildList(const CatalogItemId &rootItem, Listing &listing);
    int listPath(const CatalogItemId &rootItem, Listing &listing);
    void listLeaves(const CatalogItemId &rootItem, int listParent, Listing &listing);
    // Lists the item's row below the row at `parent` (-1: the top level) with the texts a search
    // reads, and returns its position; a row that never gets rows below it says so in its flags.
    int listRow(const CatalogItem &item, int parent, bool mayHaveRows, Listing &listing);
    // Makes and appends the items of the listed rows, after their texts, so that the texts a
    // search reads lie together in memory instead of among the items.
    void appendListedRows(const Listing &listing);
    bool mayShareId(const CatalogItemId &code) const;
    void forgetAppendedRowsOnChange();

    const WebService::StandardsCatalog &m_catalogue;
    std::shared_ptr<AppendedRows> m_appendedRows = std::make_shared<AppendedRows>();
};
