#include "Highlight.h"

#include "StandardsCatalogModel.h"
#include "VorinDocument.h"

#include <QFont>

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
// stopped half-way), so what the object carries now is asked of the document. Only that object
// and that standard are looked at.
void Highlight::onAssignmentChanged(TolvoObjectId object, const CatalogItemId &standard,
                                    bool /*assigned*/)
{
    const bool carried = m_document && m_document->carries(object, standard);
    if (m_selection.update(object, standard, carried))
        classify(standard);
}

void Highlight::onObjectSelectionChanged(const Plugin::ObjectIdCollection &ids)
{
    m_selection.select(ids, [this](TolvoObjectId object) { return assignedStandards(object); });
    m_assignedToAll.clear();
    m_assignedToSome.clear();
    for (const auto &[standard, carriers] : m_selection.carrierCounts()) {
        if (carriers == m_selection.objectCount())
            m_assignedToAll.insert(standard);
        else
            m_assignedToSome.insert(standard);
    }
}

void Highlight::classify(const CatalogItemId &standard)
{
    const std::size_t carriers = m_selection.carrierCount(standard);
    m_assignedToAll.erase(standard);
    m_assignedToSome.erase(standard);
    if (carriers == 0)
        return;
    if (carriers == m_selection.objectCount())
        m_assignedToAll.insert(standard);
    else
        m_assignedToSome.insert(standard);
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
