#include "VorinDocument.h"

#include "ErrorText.h"
#include "EstimateDataCollector.h"
#include "HostModelObjects.h"
#include "PluginFunctors.h"
#include "PluginLog.h"
#include "RecordReconciliation.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <stdexcept>

namespace {

using RecordsResult = boost::variant<VorinRecordTable, ErrorCode>;

} // namespace

VorinDocument::VorinDocument(WebService::CommandFactory *commandFactory,
                             LoadAssignedStandardsPolicy policy, WebService::VorinDocumentInfo info,
                             QObject *parent)
    : QObject(parent)
    , m_info(std::move(info))
    , m_commandFactory(commandFactory)
{
    startRecordLoad(policy);
}

void VorinDocument::assign(TolvoObjectId object, const CatalogItemId &standard,
                           const std::string &attribute)
{
    const bool carried = assignedStandards(object).count(standard) != 0;
    const LocalChange change{m_nextChangeId++, true, object, VorinRecord{standard, attribute},
                             !carried};
    sendChange(change);
    insertRecord(object, change.record);
    if (m_recordsLoading)
        m_changesWhileLoading.push_back(change);
    emit standardAssignmentChanged(object, standard, true);
}

void VorinDocument::unassign(TolvoObjectId object, const CatalogItemId &standard)
{
    const std::set<VorinRecord> carried = records(object);
    const auto found = carried.find(VorinRecord{standard, {}});
    if (found == carried.end())
        throw std::runtime_error("invalid standard is tried to unassign");

    const LocalChange change{m_nextChangeId++, false, object, *found, true};
    sendChange(change);
    eraseRecord(object, standard);
    if (m_recordsLoading)
        m_changesWhileLoading.push_back(change);
    emit standardAssignmentChanged(object, standard, false);
}

void VorinDocument::createEstimate(
    QObject *context,
    std::function<void(boost::variant<WebService::VorinDocumentInfo, ErrorCode>)> callback)
{
    // The gathering reads its own copy of the records: the GUI thread may assign and unassign
    // meanwhile, and the document may be gone before the gathering ends.
    const QFuture<EstimateDataCollector::PreparedData> rows = QtConcurrent::run(
        QThreadPool::globalInstance(),
        [collector = EstimateDataCollector(m_records)] { return collector.exportEstimateData(); });
    m_commandFactory->createDocs(rows, VorinDocumentId{m_info.id}, context, std::move(callback))();
}

std::vector<TolvoObjectId> VorinDocument::estimatedObjectIds() const
{
    std::vector<TolvoObjectId> ids;
    ids.reserve(m_records.size());
    for (const auto &entry : m_records)
        ids.push_back(entry.first);
    return ids;
}

std::set<VorinRecord> VorinDocument::records(TolvoObjectId object) const
{
    const auto found = m_records.find(object);
    return found != m_records.end() ? found->second : std::set<VorinRecord>();
}

std::set<CatalogItemId> VorinDocument::assignedStandards(TolvoObjectId object) const
{
    std::set<CatalogItemId> standards;
    for (const VorinRecord &record : records(object))
        standards.insert(record.standard);
    return standards;
}

void VorinDocument::startRecordLoad(LoadAssignedStandardsPolicy policy)
{
    const VorinDocumentId document{m_info.id};
    const auto onRecords = [this](RecordsResult result) { onRecordsReceived(std::move(result)); };
    switch (policy) {
    case LoadAssignedStandardsPolicy::Off:
        return;
    case LoadAssignedStandardsPolicy::Visible: {
        qCInfo(pluginVorinLog)
            << "Skipping standards assignment loading for invisible objects (by settings)";
        std::vector<TolvoObjectId> visible = visibleModelObjectIds();
        // An empty id list would ask for the records of every object.
        if (visible.empty())
            return;
        m_recordsLoading = true;
        m_commandFactory->getEstimateRecords(std::move(visible), document, this, onRecords)();
        return;
    }
    case LoadAssignedStandardsPolicy::On:
        break;
    }
    m_recordsLoading = true;
    m_commandFactory->getAllEstimateRecords(document, this, onRecords)();
}

void VorinDocument::onRecordsReceived(RecordsResult result)
{
    if (boost::get<ErrorCode>(&result) != nullptr) {
        qCWarning(pluginVorinLog) << "Failed to get vorin records";
    } else {
        try {
            takeReceivedRecords(std::move(boost::get<VorinRecordTable>(result)));
        } catch (const std::exception &failure) {
            // A failed host call while the model is read; the document keeps what it has.
            qCWarning(pluginVorinLog) << "Failed to get vorin records" << failure.what();
        }
    }
    m_recordsLoading = false;
    m_changesWhileLoading.clear();
}

void VorinDocument::takeReceivedRecords(VorinRecordTable received)
{
    ReconciledRecords reconciled = reconcileWithModel(std::move(received), modelObjectIds());
    logMissingObjects(reconciled.missing);
    m_records = std::move(reconciled.kept);
    m_missingRecords = std::move(reconciled.missing);
    // The changes made while loading were sent after the load was asked for, so they stand
    // over what the service answered.
    for (const LocalChange &change : m_changesWhileLoading) {
        if (change.assigned)
            insertRecord(change.object, change.record);
        else
            eraseRecord(change.object, change.record.standard);
    }
}

void VorinDocument::logMissingObjects(const VorinRecordTable &missing) const
{
    if (missing.empty())
        return;
    qCInfo(pluginVorinLog).noquote()
        << "Objects Ids used by Z9, but missing in the model (document:"
        << QString::fromStdString(m_info.name) << "):";
    for (const auto &entry : missing)
        qCInfo(pluginVorinLog).nospace() << "  " << entry.first;
}

void VorinDocument::sendChange(const LocalChange &change)
{
    const auto operation =
        change.assigned ? WebService::CommandFactory::Add : WebService::CommandFactory::Remove;
    const auto command = m_commandFactory->estimateRecordOperation(
        operation, VorinDocumentId{m_info.id}, this,
        [this, change](boost::optional<ErrorCode> result) {
            onRecordOperationDone(change, std::move(result));
        });
    command({change.object, change.record.standard, change.record.parameter});
}

void VorinDocument::onRecordOperationDone(const LocalChange &change,
                                          boost::optional<ErrorCode> result)
{
    if (!result)
        return;
    const QString reason = errorMessage(*result);
    qCWarning(pluginVorinLog).noquote() << "Failed to assign standard. Error:" << reason;
    takeBack(change);
    const char *failure =
        change.assigned ? "Failed to assign standard: " : "Failed to unassign standard: ";
    showError(translate("VorinDocument", failure) + reason);
}

void VorinDocument::takeBack(const LocalChange &change)
{
    m_changesWhileLoading.erase(
        std::remove_if(m_changesWhileLoading.begin(), m_changesWhileLoading.end(),
                       [&change](const LocalChange &pending) { return pending.id == change.id; }),
        m_changesWhileLoading.end());
    if (change.assigned) {
        const std::set<VorinRecord> carried = records(change.object);
        const auto found = carried.find(change.record);
        // Only the record this assignment added goes, not one the object had before.
        if (!change.changedTable || found == carried.end() ||
            found->parameter != change.record.parameter)
            return;
        eraseRecord(change.object, change.record.standard);
        emit standardAssignmentChanged(change.object, change.record.standard, false);
    } else if (insertRecord(change.object, change.record)) {
        emit standardAssignmentChanged(change.object, change.record.standard, true);
    }
}

bool VorinDocument::insertRecord(TolvoObjectId object, const VorinRecord &record)
{
    return m_records[object].insert(record).second;
}

void VorinDocument::eraseRecord(TolvoObjectId object, const CatalogItemId &standard)
{
    const auto entry = m_records.find(object);
    if (entry == m_records.end())
        return;
    entry->second.erase(VorinRecord{standard, {}});
    if (entry->second.empty())
        m_records.erase(entry);
}
