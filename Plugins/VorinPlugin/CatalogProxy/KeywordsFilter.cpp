#include "KeywordsFilter.h"

#include "SourceRows.h"
#include "SourceRowsCache.h"

#include <QRegExp>

namespace CatalogProxy {

void KeywordsFilter::setKeywords(const QString &keywords)
{
    // An invalid pattern matches no text, so a broken search shows nothing. The predicate keeps
    // a pattern of its own: a match records its position in the pattern.
    setRowPredicate([pattern = QRegExp(keywords, Qt::CaseInsensitive, QRegExp::RegExp)](
                        const SourceRows &rows, int slot) mutable {
        return pattern.indexIn(rows.text(slot, SourceRows::nameColumn)) != -1 ||
               pattern.indexIn(rows.text(slot, SourceRows::keyColumn)) != -1;
    });
}

void KeywordsFilter::prepareSearchIn(QAbstractItemModel &model)
{
    const std::shared_ptr<const SourceRows> rows = SourceRowsCache::rowsOf(model);
    for (int slot = 0; slot < rows->size(); ++slot) {
        rows->text(slot, SourceRows::nameColumn);
        rows->text(slot, SourceRows::keyColumn);
    }
}

} // namespace CatalogProxy
