/*
 * Builds a small fixed catalogue for the catalogue tests and reads back what a Qt item model shows
 * of it. catalogItem fills one item, and sampleCatalogue adds nine of them to a
 * WebService::StandardsCatalog in a fixed order. findRow and shownRows both walk the model depth
 * first from the top level and read each row's catalogue id from its column-0 index through
 * StandardsCatalogModel::itemIdOf.
 */
#include "CatalogTestData.h"

#include "StandardsCatalogModel.h"

namespace {

// A pre-order walk: each row's path is added before its children's paths, and the children get
// that path plus '/' as their prefix. This gives "G1", then "G1/G11", then "G1/G11/S2".
void appendShownRows(const QAbstractItemModel &model, const QModelIndex &parent,
                     const QString &path, QStringList &rows)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const QString rowPath = path + StandardsCatalogModel::itemIdOf(index);
        rows << rowPath;
        appendShownRows(model, index, rowPath + QLatin1Char('/'), rows);
    }
}

} // namespace

std::shared_ptr<CatalogItem> catalogItem(const std::string &code, const std::string &group,
                                         const std::string &name, const std::string &key)
{
    auto item = std::make_shared<CatalogItem>();
    item->code = code;
    item->group = group;
    item->name = name;
    item->key = key;
    // Codes starting with 'S' get the unit "м3" and the G codes get an empty unit; the book is the
    // same for every item.
    item->metric = code.front() == 'S' ? "м3" : "";
    item->book = "ГЭСН";
    return item;
}

std::shared_ptr<WebService::StandardsCatalog> sampleCatalogue()
{
    auto catalogue = std::make_shared<WebService::StandardsCatalog>();
    // Each group is added before the items that name it as their group.
    for (auto item : {
             catalogItem("G1", rootCatalogItemId, "Бетонные работы", "06"),
             catalogItem("S1", "G1", "Бетонирование стен", "06-01-001"),
             catalogItem("G11", "G1", "Перекрытия", "06-02"),
             catalogItem("S2", "G11", "Бетонирование плит", "06-02-001"),
             catalogItem("S3", "G11", "Опалубка", "06-02-002"),
             catalogItem("G2", rootCatalogItemId, "Отделочные работы", "15"),
             catalogItem("S4", "G2", "Штукатурка", "15-02-001"),
             catalogItem("S5", "G2", "Штукатурка", "15-02-002"),
             catalogItem("G3", rootCatalogItemId, "Кровля", "12"),
         })
        catalogue->add(item);
    return catalogue;
}

QModelIndex findRow(const QAbstractItemModel &model, const QString &id, const QModelIndex &parent)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (StandardsCatalogModel::itemIdOf(index) == id)
            return index;
        // The walk descends into a row before it moves on to the row's next sibling, so when ids
        // repeat, the first match in pre-order is returned.
        const QModelIndex below = findRow(model, id, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

QStringList shownRows(const QAbstractItemModel &model)
{
    QStringList rows;
    appendShownRows(model, QModelIndex(), QString(), rows);
    return rows;
}
