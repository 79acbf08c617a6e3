#pragma once

#include "CatalogItem.h"
#include "CommandFactory.h"
#include "ErrorCode.h"
#include "LoadAssignedStandardsPolicy.h"
#include "UnansweredChanges.h"
#include "VorinDocumentInfo.h"
#include "VorinRecord.h"

#include <Tolvo.h>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <boost/optional.hpp>
#include <boost/variant.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// One estimate document of the service with the standards assigned to the host model's objects.
// Assignments change the local table at once and are sent to the service in the background; a
// change that the service rejects is taken back and shown to the user, and after a change whose
// outcome is unknown (no answer came) the object's records are read from the service again. Once
// every change has been answered, the local table is what the service holds. Lives on the GUI
// thread.
class VorinDocument final : public QObject
{
    Q_OBJECT

public:
    // Makes the changes sent while it lives one user action: the changes of the action that the
    // service rejects are shown in one message, once the service has answered all of them. A
    // change made outside of any action is an action of its own.
    class UserAction final
    {
    public:
        explicit UserAction(VorinDocument &document);
        ~UserAction();
        UserAction(const UserAction &) = delete;
        UserAction &operator=(const UserAction &) = delete;

    private:
        VorinDocument &m_document;
    };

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
    // the thread of the context. Returns at once. The estimate never leaves out what the service
    // holds: under the policy that loads every record it waits until they have arrived (loading
    // them again when an earlier load failed); under a policy that loads some or none it reads
    // them all from the service first, without showing them. A failed load ends it with the
    // load's error.
    void createEstimate(
        QObject *context,
        std::function<void(boost::variant<WebService::VorinDocumentInfo, ErrorCode>)> callback);

    // Whether the records loaded from the service have arrived; at once under a policy that
    // loads none. Until then the document knows only the changes made since it was made.
    bool recordsArrived() const { return m_recordsArrived; }
    // Loads the records again when an earlier load failed and none is under way.
    void loadRecords();

    // The objects with at least one record.
    std::vector<TolvoObjectId> estimatedObjectIds() const;
    std::set<VorinRecord> records(TolvoObjectId object) const;
    std::set<CatalogItemId> assignedStandards(TolvoObjectId object) const;
    // Whether the object has a record of the standard.
    bool carries(TolvoObjectId object, const CatalogItemId &standard) const;

signals:
    // After every local change of an assignment: true when assigned, false when removed.
    void standardAssignmentChanged(TolvoObjectId object, CatalogItemId standard, bool assigned);
    // After the records loaded from the service have replaced the local table.
    void recordsReceived();
    // After a load of the records failed; the document still lacks what the service holds.
    void recordsLoadFailed(const ErrorCode &error);

private:
    // The changes of one user action still to be answered, and the texts of those rejected.
    struct ActionReport
    {
        int unanswered = 0;
        bool open = true;
        QStringList failures;
    };

    using EstimateCallback =
        std::function<void(boost::variant<WebService::VorinDocumentInfo, ErrorCode>)>;

    // An estimate asked for before the records arrived.
    struct WaitingEstimate
    {
        QPointer<QObject> context;
        EstimateCallback callback;
    };

    void startRecordLoad();
    void onRecordsReceived(boost::variant<VorinRecordTable, ErrorCode> result);
    void onRecordsLoadFailed(const ErrorCode &error);
    void startEstimate(QObject *context, EstimateCallback callback, VorinRecordTable records);
    void startWaitingEstimate(const WaitingEstimate &estimate, VorinRecordTable records);
    // Reads every record of the document from the service for the estimate.
    void readRecordsForEstimate(const WaitingEstimate &estimate);
    void onRecordsReadForEstimate(const WaitingEstimate &estimate,
                                  boost::variant<VorinRecordTable, ErrorCode> result);
    void takeReceivedRecords(VorinRecordTable received);
    void logMissingObjects(const VorinRecordTable &missing) const;
    void send(LocalChange change);
    void onRecordOperationDone(const LocalChange &change, boost::optional<ErrorCode> result);
    // Reads the object's records after a change whose outcome is unknown.
    void readBack(const LocalChange &change, const ErrorCode &error);
    void onChangeReadBack(const LocalChange &change, const ErrorCode &error,
                          boost::variant<VorinRecordTable, ErrorCode> result);
    void readAgainLater(const LocalChange &change, int reads);
    void takeServiceRecords(TolvoObjectId object, const VorinRecordTable &held);
    bool isCarriedOut(const LocalChange &change) const;
    // Counts the change as answered in its user action, with its failure if it has one.
    void finishChange(const LocalChange &change, const QString &failure);
    QString failureText(const LocalChange &change, const ErrorCode &error) const;
    // Makes the object's records those the service holds with the unanswered changes applied
    // over them in the order they were sent, and announces every standard that changed.
    void refreshRecords(TolvoObjectId object);
    void openAction();
    void closeAction();
    void reportIfAnswered(std::uint64_t action);

    const WebService::VorinDocumentInfo m_info;
    WebService::CommandFactory *const m_commandFactory;
    const LoadAssignedStandardsPolicy m_policy;
    bool m_recordsArrived = false;
    bool m_recordsLoading = false;
    std::vector<WaitingEstimate> m_waitingEstimates;
    VorinRecordTable m_records;
    VorinRecordTable m_missingRecords;
    // What the service holds, as the record load and the answers to the changes tell.
    VorinRecordTable m_serviceRecords;
    UnansweredChanges m_unanswered;
    std::map<std::uint64_t, ActionReport> m_actions;
    std::uint64_t m_currentAction = 0;
    int m_actionDepth = 0;
    std::uint64_t m_nextId = 1;
};
