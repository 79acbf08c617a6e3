#pragma once

#include "CatalogItem.h"
#include "CommandFactory.h"
#include "ErrorCode.h"
#include "LoadAssignedStandardsPolicy.h"
#include "VorinDocumentInfo.h"
#include "VorinRecord.h"

#include <Tolvo.h>

#include <QObject>

#include <boost/optional.hpp>
#include <boost/variant.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

// One estimate document of the service with the standards assigned to the host model's objects.
// Assignments change the local table at once and are sent to the service in the background; a
// change that the service rejects is taken back and shown to the user. Lives on the GUI thread.
class VorinDocument final : public QObject
{
    Q_OBJECT

public:
    // Starts loading the records that the policy asks for. Throws std::exception when the
    // visible objects cannot be read from the host's active view.
    VorinDocument(WebService::CommandFactory *commandFactory, LoadAssignedStandardsPolicy policy,
                  WebService::VorinDocumentInfo info, QObject *parent = nullptr);

    const WebService::VorinDocumentInfo &info() const { return m_info; }

    // An object keeps one record per standard: assigning a standard it already carries keeps
    // the former attribute locally.
    void assign(TolvoObjectId object, const CatalogItemId &standard, const std::string &attribute);
    // Throws std::exception "invalid standard is tried to unassign" when the object does not
    // carry the standard; nothing is sent then.
    void unassign(TolvoObjectId object, const CatalogItemId &standard);

    // Gathers the object data of every record on a pool thread and has the service create or
    // update the estimate document from it; the callback receives the document or the error in
    // the thread of the context. Returns at once.
    void createEstimate(
        QObject *context,
        std::function<void(boost::variant<WebService::VorinDocumentInfo, ErrorCode>)> callback);

    // The objects with at least one record.
    std::vector<TolvoObjectId> estimatedObjectIds() const;
    std::set<VorinRecord> records(TolvoObjectId object) const;
    std::set<CatalogItemId> assignedStandards(TolvoObjectId object) const;

signals:
    // After every local change of an assignment: true when assigned, false when removed.
    void standardAssignmentChanged(TolvoObjectId object, CatalogItemId standard, bool assigned);

private:
    // One assignment or removal made here, kept until the service has answered it.
    struct LocalChange
    {
        std::uint64_t id = 0;
        bool assigned = false;
        TolvoObjectId object = 0;
        VorinRecord record;
        // False for an assignment of a standard the object already carried.
        bool changedTable = false;
    };

    void startRecordLoad(LoadAssignedStandardsPolicy policy);
    void onRecordsReceived(boost::variant<VorinRecordTable, ErrorCode> result);
    void takeReceivedRecords(VorinRecordTable received);
    void logMissingObjects(const VorinRecordTable &missing) const;
    void sendChange(const LocalChange &change);
    void onRecordOperationDone(const LocalChange &change, boost::optional<ErrorCode> result);
    void takeBack(const LocalChange &change);
    bool insertRecord(TolvoObjectId object, const VorinRecord &record);
    void eraseRecord(TolvoObjectId object, const CatalogItemId &standard);

    const WebService::VorinDocumentInfo m_info;
    WebService::CommandFactory *const m_commandFactory;
    VorinRecordTable m_records;
    VorinRecordTable m_missingRecords;
    // While the records load, the changes made meanwhile, to be applied over the loaded table.
    bool m_recordsLoading = false;
    std::vector<LocalChange> m_changesWhileLoading;
    std::uint64_t m_nextChangeId = 0;
};
