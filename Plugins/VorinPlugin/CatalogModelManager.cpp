#include "CatalogModelManager.h"

#include "CatalogProxy/AssignedFilter.h"
#include "CatalogProxy/Highlight.h"
#include "CatalogProxy/KeywordsFilter.h"
#include "CatalogProxy/RecommendedStandardsFilter.h"
#include "StandardsCatalog.h"
#include "StandardsCatalogModel.h"
#include "VorinDocument.h"

#include <QTimer>

#include <algorithm>

namespace {

constexpr int minimumKeywordsLength = 3;

} // namespace

CatalogModelManager::CatalogModelManager(VorinDocument *document,
                                         std::shared_ptr<WebService::StandardsCatalog> catalogue,
                                         QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_catalogue(std::move(catalogue))
    , m_treeModel(
          std::make_unique<StandardsCatalogModel>(*m_catalogue, nullptr, rootCatalogItemId, false))
{
    auto highlight = std::make_unique<CatalogProxy::Highlight>(document);
    connect(this, &CatalogModelManager::tolvoSelectionChanged, highlight.get(),
            &CatalogProxy::Highlight::onObjectSelectionChanged);
    highlight->setSourceModel(m_treeModel.get());
    m_chain.push_back({EntryKind::Highlight, std::move(highlight)});
    prepareSearch();
}

// The proxies go from the last to the first, so none outlives the model it reads.
CatalogModelManager::~CatalogModelManager()
{
    while (!m_chain.empty())
        m_chain.pop_back();
}

void CatalogModelManager::setVorinDocument(VorinDocument *document)
{
    m_document = document;
    highlight().setVorinDocument(document);
    followAssignments();
    emit vorinDocumentChanged();
}

QAbstractItemModel *CatalogModelManager::topModel() const
{
    return m_chain.back().proxy.get();
}

void CatalogModelManager::onTolvoObjectsSelectionChanged(const Plugin::ObjectIdCollection &ids)
{
    emit tolvoSelectionChanged(ids);
}

void CatalogModelManager::onKeywordsChanged(const QString &keywords)
{
    if (keywords.length() < minimumKeywordsLength) {
        removeFilter(EntryKind::Keywords);
        return;
    }
    if (!hasFilter(EntryKind::Keywords)) {
        auto filter = std::make_unique<CatalogProxy::KeywordsFilter>();
        connect(this, &CatalogModelManager::keywordsEntered, filter.get(),
                &CatalogProxy::KeywordsFilter::setKeywords);
        addFilter(EntryKind::Keywords, std::move(filter));
    }
    emit keywordsEntered(keywords);
}

void CatalogModelManager::onEnableAssignedStandardsFilter(const Plugin::ObjectIdCollection &ids)
{
    // The document is read when the filter asks, so a change of document reaches it.
    auto filter = std::make_unique<CatalogProxy::AssignedFilter>([this](TolvoObjectId object) {
        return m_document ? m_document->assignedStandards(object) : std::set<std::string>();
    });
    connect(this, &CatalogModelManager::tolvoSelectionChanged, filter.get(),
            &CatalogProxy::AssignedFilter::setObjects);
    addFilter(EntryKind::Assigned, std::move(filter));
    followAssignments();
    emit tolvoSelectionChanged(ids);
}

// The assigned filter follows every change of the current document's records, as the highlight
// does.
void CatalogModelManager::followAssignments()
{
    disconnect(m_assignmentsFollowed);
    const auto entry = std::find_if(m_chain.begin(), m_chain.end(), [](const Entry &chained) {
        return chained.kind == EntryKind::Assigned;
    });
    if (entry == m_chain.end() || !m_document)
        return;
    m_assignmentsFollowed = connect(m_document.data(), &VorinDocument::standardAssignmentChanged,
                                    static_cast<CatalogProxy::AssignedFilter *>(entry->proxy.get()),
                                    &CatalogProxy::AssignedFilter::onAssignmentChanged);
}

void CatalogModelManager::onDisableAssignedStandardsFilter()
{
    removeFilter(EntryKind::Assigned);
}

void CatalogModelManager::onEnableFlatCatalog(const CatalogItemId &newRootItem)
{
    auto flatModel =
        std::make_unique<StandardsCatalogModel>(*m_catalogue, nullptr, newRootItem, true);
    showCatalogueModel(*flatModel);
    m_flatModel = std::move(flatModel);
}

void CatalogModelManager::onDisableFlatCatalog()
{
    showCatalogueModel(*m_treeModel);
}

// The filters chose among the rows shown before: each chooses again among the new ones, as it
// would alone.
void CatalogModelManager::showCatalogueModel(StandardsCatalogModel &model)
{
    highlight().setSourceModel(&model);
    for (auto entry = std::next(m_chain.begin()); entry != m_chain.end(); ++entry)
        static_cast<CatalogProxy::PrivateIdFilter &>(*entry->proxy).updateFilter();
    prepareSearch();
}

// Once the event loop is idle, the rows that the first keystroke of a search walks are read, so
// that the keystroke itself only matches the texts.
void CatalogModelManager::prepareSearch()
{
    QTimer::singleShot(0, &highlight(), [highlight = &highlight()] {
        CatalogProxy::KeywordsFilter::prepareSearchIn(*highlight);
    });
}

void CatalogModelManager::onEnableRecommendedStandardsFilter(const Plugin::ObjectIdCollection &ids)
{
    using CatalogProxy::RecommendedStandardsFilter;
    auto filter = std::make_unique<RecommendedStandardsFilter>(
        [catalogue = m_catalogue](const CatalogItemId &standard) {
            const std::shared_ptr<CatalogItem> item = catalogue->item(standard);
            return item ? item->recommendedTypes : RecommendedStandardsFilter::ObjectTypes();
        });
    connect(this, &CatalogModelManager::tolvoSelectionChanged, filter.get(),
            &RecommendedStandardsFilter::setObjects);
    addFilter(EntryKind::Recommended, std::move(filter));
    emit tolvoSelectionChanged(ids);
}

void CatalogModelManager::onDisableRecommendedStandardsFilter()
{
    removeFilter(EntryKind::Recommended);
}

void CatalogModelManager::addFilter(EntryKind kind,
                                    std::unique_ptr<CatalogProxy::PrivateIdFilter> filter)
{
    filter->setChoiceSource(&highlight());
    filter->setSourceModel(topModel());
    connect(filter.get(), &CatalogProxy::PrivateIdFilter::filtered, this,
            &CatalogModelManager::filterSet);
    m_chain.push_back({kind, std::move(filter)});
    emit modelChanged(true);
}

// The highlight stays for the life of the manager; only filters are removed.
void CatalogModelManager::removeFilter(EntryKind kind)
{
    const auto entry = std::find_if(std::next(m_chain.begin()), m_chain.end(),
                                    [kind](const Entry &chained) { return chained.kind == kind; });
    if (entry == m_chain.end())
        return;
    const auto next = std::next(entry);
    // The next proxy reads from the previous one before the removed one goes, so it never
    // reads from a deleted model.
    if (next != m_chain.end())
        next->proxy->setSourceModel(std::prev(entry)->proxy.get());
    m_chain.erase(entry);
    emit modelChanged(m_chain.size() >= 2);
}

bool CatalogModelManager::hasFilter(EntryKind kind) const
{
    return std::any_of(m_chain.begin(), m_chain.end(),
                       [kind](const Entry &chained) { return chained.kind == kind; });
}

CatalogProxy::Highlight &CatalogModelManager::highlight() const
{
    return static_cast<CatalogProxy::Highlight &>(*m_chain.front().proxy);
}
