#pragma once

#include <QObject>

#include <memory>

class QAbstractItemModel;

namespace CatalogProxy {

class SourceRows;

// Keeps the rows of one model (SourceRows) for the filters that read from it, as a child of the
// model, and forgets them as soon as the model announces any change of its rows, columns or data.
// Shared by every filter on the model, so a search switched off and on again does not walk the
// model anew.
class SourceRowsCache final : public QObject
{
    Q_OBJECT

public:
    // The model's rows as they are now, taken when the cache has none.
    static std::shared_ptr<const SourceRows> rowsOf(QAbstractItemModel &model);

private:
    explicit SourceRowsCache(QAbstractItemModel &model);
    static SourceRowsCache *of(const QAbstractItemModel &model);

    void forget() { m_rows.reset(); }

    std::shared_ptr<const SourceRows> m_rows;
};

} // namespace CatalogProxy
