#pragma once

#include "PrivateIdFilter.h"

namespace CatalogProxy {

// The standards whose name or key matches the search text, taken whole as one
// case-insensitive regular expression.
class KeywordsFilter final : public PrivateIdFilter
{
    Q_OBJECT

public:
    using PrivateIdFilter::PrivateIdFilter;

    void setKeywords(const QString &keywords);

    // Reads ahead what a search of the model's rows reads: the rows and their names and keys.
    static void prepareSearchIn(QAbstractItemModel &model);
};

} // namespace CatalogProxy
