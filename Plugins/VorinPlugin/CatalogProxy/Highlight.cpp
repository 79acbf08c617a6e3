#include "Highlight.h"

#include "StandardsCatalogModel.h"
#include "VorinDocument.h"

#include <QFont>

#include <algorithm>
#include <iterator>

namespace CatalogProxy {

Highlight::Highlight(VorinDocument *document, QObject *parent)
    : QIdentityProxyModel(parent)
{
    connectDocument(document);
}

void Highlight::setVorinDocument(VorinDocument *document)
{
    disconnect(m_assignmentConnection);
    connectDocument(document);
}

QVariant Highlight::data(const QModelIndex &index, int role) const
{
    if (role != Qt::FontRole)
        return QIdentityProxyModel::data(index, role);

    const std::string id = StandardsCatalogModel::itemIdOf(index).toStdString();
    QFont font;
    if (m_assignedToAll.count(id) != 0) {
        font.setBold(true);
        return font;
    }
    if (m_assignedToSome.count(id) != 0) {
        font.setBold(true);
        font.setItalic(true);
        return font;
    }
    return QIdentityProxyModel::data(index, role);
}

// The change may concern an object outside the selection (a change taken back after the
// selection moved on) or leave other selected objects with the standard (an unassignment that
// stopped half-way), so the standard is classified again from the document.
void Highlight::onAssignmentChanged(TolvoObjectId object, const CatalogItemId &standard,
                                    bool /*assigned*/)
{
    if (m_selectedObjects.count(object) == 0)
        return;
    const auto carriers = std::count_if(
        m_selectedObjects.begin(), m_selectedObjects.end(),
        [&](TolvoObjectId selected) { return assignedStandards(selected).count(standard) != 0; });
    m_assignedToAll.erase(standard);
    m_assignedToSome.erase(standard);
    if (carriers == static_cast<std::ptrdiff_t>(m_selectedObjects.size()))
        m_assignedToAll.insert(standard);
    else if (carriers > 0)
        m_assignedToSome.insert(standard);
}

void Highlight::onObjectSelectionChanged(const Plugin::ObjectIdCollection &ids)
{
    m_selectedObjects = std::set<TolvoObjectId>(ids.begin(), ids.end());
    m_assignedToAll.clear();
    m_assignedToSome.clear();
    if (ids.empty())
        return;

    std::set<std::string> all = assignedStandards(ids.front());
    std::set<std::string> someOrAll = all;
    for (auto object = std::next(ids.begin()); object != ids.end(); ++object) {
        const std::set<std::string> assigned = assignedStandards(*object);
        std::set<std::string> common;
        std::set_intersection(all.begin(), all.end(), assigned.begin(), assigned.end(),
                              std::inserter(common, common.end()));
        all = std::move(common);
        someOrAll.insert(assigned.begin(), assigned.end());
    }
    std::set_difference(someOrAll.begin(), someOrAll.end(), all.begin(), all.end(),
                        std::inserter(m_assignedToSome, m_assignedToSome.end()));
    m_assignedToAll = std::move(all);
}

void Highlight::connectDocument(VorinDocument *document)
{
    m_document = document;
    if (document)
        m_assignmentConnection = connect(document, &VorinDocument::standardAssignmentChanged, this,
                                         &Highlight::onAssignmentChanged);
}

std::set<std::string> Highlight::assignedStandards(TolvoObjectId object) const
{
    return m_document ? m_document->assignedStandards(object) : std::set<std::string>();
}

} // namespace CatalogProxy
