#pragma once

#include "CatalogItem.h"
#include "ObjectIdCollection.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QAbstractItemModel;
class QAbstractProxyModel;
class StandardsCatalogModel;
class VorinDocument;

namespace WebService {
struct StandardsCatalog;
}

namespace CatalogProxy {
class Highlight;
class PrivateIdFilter;
} // namespace CatalogProxy

// Owns the catalogue models and the chain of proxies that the catalogue view shows: first the
// highlight of the selection's standards, then the filters in the order they were switched on,
// each reading from the one before. Every filter chooses among the rows of the highlight, the
// catalogue as shown (tree or flat list), as it would alone, and chooses again when those rows
// change; so the view shows the rows that every filter chose, in whatever order the filters
// were switched on and off. The view shows topModel(), which changes with every filter
// switched on or off (modelChanged). Lives on the GUI thread.
class CatalogModelManager final : public QObject
{
    Q_OBJECT

public:
    CatalogModelManager(VorinDocument *document,
                        std::shared_ptr<WebService::StandardsCatalog> catalogue,
                        QObject *parent = nullptr);
    ~CatalogModelManager() override;

    // The filters and the highlight are recomputed with the next tolvoSelectionChanged.
    void setVorinDocument(VorinDocument *document);

    // The last proxy of the chain.
    QAbstractItemModel *topModel() const;

signals:
    // After a filter was switched on or off; filtered tells whether any filter is left.
    void modelChanged(bool filtered);
    void tolvoSelectionChanged(const Plugin::ObjectIdCollection &ids);
    void keywordsEntered(const QString &keywords);
    void vorinDocumentChanged();
    // After any filter applied a new rule.
    void filterSet();

public slots:
    void onTolvoObjectsSelectionChanged(const Plugin::ObjectIdCollection &ids);
    // Searches for texts of three characters or more; a shorter text ends the search.
    void onKeywordsChanged(const QString &keywords);
    void onEnableAssignedStandardsFilter(const Plugin::ObjectIdCollection &ids);
    void onDisableAssignedStandardsFilter();
    // Shows the standards below the item as one list under the item's path.
    void onEnableFlatCatalog(const CatalogItemId &newRootItem);
    void onDisableFlatCatalog();
    // Raises the host's COM error when the host model cannot be reached.
    void onEnableRecommendedStandardsFilter(const Plugin::ObjectIdCollection &ids);
    void onDisableRecommendedStandardsFilter();

private:
    enum class EntryKind { Highlight, Assigned, Keywords, Recommended };

    struct Entry
    {
        EntryKind kind;
        std::unique_ptr<QAbstractProxyModel> proxy;
    };

    void addFilter(EntryKind kind, std::unique_ptr<CatalogProxy::PrivateIdFilter> filter);
    void removeFilter(EntryKind kind);
    void showCatalogueModel(StandardsCatalogModel &model);
    void followAssignments();
    bool hasFilter(EntryKind kind) const;
    void prepareSearch();
    CatalogProxy::Highlight &highlight() const;

    QPointer<VorinDocument> m_document;
    std::shared_ptr<WebService::StandardsCatalog> m_catalogue;
    std::unique_ptr<StandardsCatalogModel> m_flatModel;
    std::unique_ptr<StandardsCatalogModel> m_treeModel;
    std::vector<Entry> m_chain;
    QMetaObject::Connection m_assignmentsFollowed;
};
