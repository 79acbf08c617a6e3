/*
 * Keeps one SourceRows snapshot per model in a child QObject, which findChild finds again.
 * rowsOf() builds the snapshot lazily, and any model change drops it.
 */
#include "SourceRowsCache.h"

#include "ModelChanges.h"
#include "SourceRows.h"

#include <QAbstractItemModel>

namespace CatalogProxy {

SourceRowsCache::SourceRowsCache(QAbstractItemModel &model)
    : QObject(&model)
{
    onAnyModelChange(model, this, [this] { forget(); });
}

std::shared_ptr<const SourceRows> SourceRowsCache::rowsOf(QAbstractItemModel &model)
{
    SourceRowsCache *cache = of(model);
    if (!cache)
        cache = new SourceRowsCache(model);
    // After forget() the pointer is empty, so this walks the model again; earlier holders keep
    // their own shared copy.
    if (!cache->m_rows)
        cache->m_rows = std::make_shared<const SourceRows>(model);
    return cache->m_rows;
}

SourceRowsCache *SourceRowsCache::of(const QAbstractItemModel &model)
{
    return model.findChild<SourceRowsCache *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace CatalogProxy
