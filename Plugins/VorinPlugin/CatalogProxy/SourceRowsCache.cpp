#include "SourceRowsCache.h"

#include "SourceRows.h"

#include <QAbstractItemModel>

namespace CatalogProxy {

SourceRowsCache::SourceRowsCache(QAbstractItemModel &model)
    : QObject(&model)
{
    using Model = QAbstractItemModel;
    const auto forgetRows = [this] { forget(); };
    for (const auto signal : {&Model::rowsAboutToBeInserted, &Model::rowsAboutToBeRemoved,
                              &Model::columnsAboutToBeInserted, &Model::columnsAboutToBeRemoved})
        connect(&model, signal, this, forgetRows);
    connect(&model, &Model::rowsAboutToBeMoved, this, forgetRows);
    connect(&model, &Model::columnsAboutToBeMoved, this, forgetRows);
    connect(&model, &Model::layoutAboutToBeChanged, this, forgetRows);
    connect(&model, &Model::modelAboutToBeReset, this, forgetRows);
    connect(&model, &Model::dataChanged, this, forgetRows);
}

std::shared_ptr<const SourceRows> SourceRowsCache::rowsOf(QAbstractItemModel &model)
{
    SourceRowsCache *cache = of(model);
    if (!cache)
        cache = new SourceRowsCache(model);
    if (!cache->m_rows)
        cache->m_rows = std::make_shared<const SourceRows>(model);
    return cache->m_rows;
}

SourceRowsCache *SourceRowsCache::of(const QAbstractItemModel &model)
{
    return model.findChild<SourceRowsCache *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace CatalogProxy
