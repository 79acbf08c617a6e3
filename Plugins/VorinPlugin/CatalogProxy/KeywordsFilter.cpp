#include "KeywordsFilter.h"

#include <QRegExp>

namespace CatalogProxy {

namespace {

constexpr int nameColumn = 0;
constexpr int keyColumn = 1;

} // namespace

void KeywordsFilter::setKeywords(const QString &keywords)
{
    // An invalid pattern matches no text, so a broken search shows nothing.
    const QRegExp pattern(keywords, Qt::CaseInsensitive, QRegExp::RegExp);
    setPredicate([pattern](QAbstractItemModel *source, const QModelIndex &parent, int row) {
        return source->index(row, nameColumn, parent).data().toString().contains(pattern) ||
               source->index(row, keyColumn, parent).data().toString().contains(pattern);
    });
}

} // namespace CatalogProxy
