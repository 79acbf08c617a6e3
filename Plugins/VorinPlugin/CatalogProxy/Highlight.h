#pragma once

#include "CatalogItem.h"
#include "ObjectIdCollection.h"
#include "SelectionStandards.h"

#include <QIdentityProxyModel>
#include <QPointer>

#include <set>
#include <string>

class VorinDocument;

namespace CatalogProxy {

// Shows the standards of the selected host objects in the document: bold when every selected
// object carries the standard, bold italic when only some do.
class Highlight final : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit Highlight(VorinDocument *document, QObject *parent = nullptr);

    // The sets are recomputed with the next selection, which the caller sends after a change.
    void setVorinDocument(VorinDocument *document);

    QVariant data(const QModelIndex &index, int role) const override;

public slots:
    void onAssignmentChanged(TolvoObjectId object, const CatalogItemId &standard, bool assigned);
    void onObjectSelectionChanged(const Plugin::ObjectIdCollection &ids);

private:
    void connectDocument(VorinDocument *document);
    std::set<std::string> assignedStandards(TolvoObjectId object) const;
    // Puts the standard into the set that the number of its carriers calls for.
    void classify(const CatalogItemId &standard);

    QPointer<VorinDocument> m_document;
    SelectionStandards m_selection;
    std::set<std::string> m_assignedToAll;
    std::set<std::string> m_assignedToSome;
    QMetaObject::Connection m_assignmentConnection;
};

} // namespace CatalogProxy
