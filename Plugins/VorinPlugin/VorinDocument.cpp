#include "VorinDocument.h"

#include "ErrorText.h"
#include "EstimateDataCollector.h"
#include "HostModelObjects.h"
#include "LogText.h"
#include "PluginFunctors.h"
#include "PluginLog.h"
#include "RecordReconciliation.h"
#include "StandardsCatalog.h"

#include <BackgroundWork.h>
#include <HostBoundary.h>
#include <PoolTask.h>
#include <SoapTimeouts.h>

#include <QTimer>

#include <stdexcept>
#include <utility>

namespace {

using RecordsResult = boost::variant<VorinRecordTable, ErrorCode>;

// How many more times the records of an object are read while they do not show a change whose
// outcome was unknown.
constexpr int followUpReads = 3;

// Whether the service may have carried out a change although its call failed: no answer came
// (the receive time-out fired, or the connection closed first), or a gateway gave up waiting for
// the service. An answer that refuses the change, or a call that never reached the service, says
// that it was not carried out.
bool outcomeUnknown(const ErrorCode &error)
{
    constexpr std::int32_t noAnswer = -1;
    constexpr std::int32_t gatewayTimeout = 504;
    return error.source == ErrorCode::WebServiceTransport &&
           (error.code == noAnswer || error.code == gatewayTimeout);
}

// A failed host call while the model is read for the records, logged and kept with the host's
// text cut to its head.
ErrorCode hostFailure(const std::exception &failure)
{
    const QString text = LogText::bounded(QString::fromUtf8(failure.what()));
    qCWarning(pluginVorinLog).noquote() << "Failed to get vorin records" << LogText::oneLine(text);
    return ErrorCode{
        ErrorCode::GeneralFailure, ErrorCode::Host, {{ErrorCode::descriptionKey, text}}};
}

void eraseRecord(VorinRecordTable &table, TolvoObjectId object, const CatalogItemId &standard)
{
    const auto entry = table.find(object);
    if (entry == table.end())
        return;
    entry->second.erase(VorinRecord{standard, {}});
    if (entry->second.empty())
        table.erase(entry);
}

} // namespace

VorinDocument::VorinDocument(WebService::CommandFactory *commandFactory,
                             LoadAssignedStandardsPolicy policy, WebService::VorinDocumentInfo info,
                             QObject *parent)
    : QObject(parent)
    , m_info(std::move(info))
    , m_commandFactory(commandFactory)
    , m_policy(policy)
{
    startRecordLoad();
}

VorinDocument::UserAction::UserAction(VorinDocument &document)
    : m_document(document)
{
    m_document.openAction();
}

VorinDocument::UserAction::~UserAction()
{
    // The action ends also when one of its steps throws; nothing may leave the destructor.
    try {
        m_document.closeAction();
    } catch (const std::exception &failure) {
        qCWarning(pluginVorinLog).noquote() << "Failed to report the user action:"
                                            << LogText::oneLine(QString::fromUtf8(failure.what()));
    }
}

void VorinDocument::assign(TolvoObjectId object, const CatalogItemId &standard,
                           const std::string &attribute)
{
    LocalChange change;
    change.assigned = true;
    change.object = object;
    change.record = VorinRecord{standard, attribute};
    send(std::move(change));
    // A record of the standard that the object already carries keeps its attribute.
    m_records[object].insert(VorinRecord{standard, attribute});
    emit standardAssignmentChanged(object, standard, true);
}

void VorinDocument::unassign(TolvoObjectId object, const CatalogItemId &standard)
{
    const std::set<VorinRecord> carried = records(object);
    const auto found = carried.find(VorinRecord{standard, {}});
    if (found == carried.end())
        throw std::runtime_error("invalid standard is tried to unassign");

    LocalChange change;
    change.object = object;
    change.record = *found;
    send(std::move(change));
    eraseRecord(m_records, object, standard);
    emit standardAssignmentChanged(object, standard, false);
}

void VorinDocument::createEstimate(QObject *context, EstimateCallback callback)
{
    // The records that such a policy loaded are not all that the service holds, and the service
    // replaces its estimate with the one it is sent.
    if (m_policy != LoadAssignedStandardsPolicy::On) {
        readRecordsForEstimate({context, std::move(callback)});
        return;
    }
    if (m_recordsArrived) {
        startEstimate(context, std::move(callback), m_records);
        return;
    }
    m_waitingEstimates.push_back({context, std::move(callback)});
    loadRecords();
}

void VorinDocument::startEstimate(QObject *context, EstimateCallback callback,
                                  VorinRecordTable records)
{
    // The gathering reads its own copy of the records: the GUI thread may assign and unassign
    // meanwhile, and the document may be gone before the gathering ends.
    const QFuture<EstimateDataCollector::PreparedData> rows = WebService::runOnPool(
        WebService::backgroundTaskPool(), [collector = EstimateDataCollector(std::move(records))] {
            return collector.exportEstimateData();
        });
    m_commandFactory->createDocs(rows, VorinDocumentId{m_info.id}, context, std::move(callback))();
}

void VorinDocument::readRecordsForEstimate(const WaitingEstimate &estimate)
{
    m_commandFactory->getAllEstimateRecords(
        VorinDocumentId{m_info.id}, this, [this, estimate](RecordsResult result) {
            onRecordsReadForEstimate(estimate, std::move(result));
        })();
}

// The service answers one call after the other, in the order they were made: the records read
// are what it holds after every change sent before them. The changes still unanswered when they
// arrive, those sent since and those whose outcome is unknown, go over them as the user made
// them; the table that the window shows stays as the policy loaded it.
void VorinDocument::onRecordsReadForEstimate(const WaitingEstimate &estimate, RecordsResult result)
{
    boost::optional<ErrorCode> failure;
    VorinRecordTable records;
    if (const auto *error = boost::get<ErrorCode>(&result)) {
        qCWarning(pluginVorinLog) << "Failed to get vorin records";
        failure = *error;
    } else {
        try {
            ReconciledRecords reconciled = reconcileWithModel(
                std::move(boost::get<VorinRecordTable>(result)), modelObjectIds());
            logMissingObjects(reconciled.missing);
            records = m_unanswered.appliedTo(std::move(reconciled.kept));
        } catch (const std::exception &hostError) {
            failure = hostFailure(hostError);
        }
    }
    if (failure) {
        if (estimate.context)
            estimate.callback(*failure);
        return;
    }
    startWaitingEstimate(estimate, std::move(records));
}

// The user asked for the estimate: it is made also when its caller is gone, unheard.
void VorinDocument::startWaitingEstimate(const WaitingEstimate &estimate, VorinRecordTable records)
{
    if (estimate.context)
        startEstimate(estimate.context, estimate.callback, std::move(records));
    else
        startEstimate(this, EstimateCallback([](auto) {}), std::move(records));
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

bool VorinDocument::carries(TolvoObjectId object, const CatalogItemId &standard) const
{
    const auto found = m_records.find(object);
    return found != m_records.end() && found->second.count(VorinRecord{standard, {}}) != 0;
}

void VorinDocument::loadRecords()
{
    if (m_recordsArrived || m_recordsLoading)
        return;
    try {
        startRecordLoad();
    } catch (const std::exception &failure) {
        // The visible objects could not be read from the host's view.
        onRecordsLoadFailed(hostFailure(failure));
    }
}

void VorinDocument::startRecordLoad()
{
    const VorinDocumentId document{m_info.id};
    const auto onRecords = [this](RecordsResult result) { onRecordsReceived(std::move(result)); };
    switch (m_policy) {
    case LoadAssignedStandardsPolicy::Off:
        m_recordsArrived = true;
        return;
    case LoadAssignedStandardsPolicy::Visible: {
        qCInfo(pluginVorinLog)
            << "Skipping standards assignment loading for invisible objects (by settings)";
        std::vector<TolvoObjectId> visible = visibleModelObjectIds();
        // An empty id list would ask for the records of every object.
        if (visible.empty()) {
            m_recordsArrived = true;
            return;
        }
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
    m_recordsLoading = false;
    if (const auto *error = boost::get<ErrorCode>(&result)) {
        qCWarning(pluginVorinLog) << "Failed to get vorin records";
        onRecordsLoadFailed(*error);
        return;
    }
    try {
        takeReceivedRecords(std::move(boost::get<VorinRecordTable>(result)));
    } catch (const std::exception &failure) {
        // A failed host call while the model is read; the document keeps what it has.
        onRecordsLoadFailed(hostFailure(failure));
        return;
    }
    m_recordsArrived = true;
    // The estimates start before anyone hears of the records, which may show a box and with
    // its event loop see this document go.
    for (const WaitingEstimate &waiting : std::exchange(m_waitingEstimates, {}))
        startWaitingEstimate(waiting, m_records);
    emit recordsReceived();
}

// Each of the signal's receivers and the waiting estimates' callbacks may show a box, in whose
// event loop this document may go: nothing of it is used after the first of them.
void VorinDocument::onRecordsLoadFailed(const ErrorCode &error)
{
    const std::vector<WaitingEstimate> waiting = std::exchange(m_waitingEstimates, {});
    emit recordsLoadFailed(error);
    for (const WaitingEstimate &estimate : waiting) {
        if (estimate.context)
            estimate.callback(error);
    }
}

// The service answers one call after the other, in the order they were made: the loaded
// table is what the service held before every change still unanswered, which go over it.
void VorinDocument::takeReceivedRecords(VorinRecordTable received)
{
    ReconciledRecords reconciled = reconcileWithModel(std::move(received), modelObjectIds());
    logMissingObjects(reconciled.missing);
    m_serviceRecords = std::move(reconciled.kept);
    m_missingRecords = std::move(reconciled.missing);
    m_records = m_unanswered.appliedTo(m_serviceRecords);
}

void VorinDocument::logMissingObjects(const VorinRecordTable &missing) const
{
    if (missing.empty())
        return;
    qCInfo(pluginVorinLog).noquote()
        << "Objects Ids used by Z9, but missing in the model (document:"
        << QString::fromStdString(LogText::oneLine(m_info.name)) << "):";
    for (const auto &entry : missing)
        qCInfo(pluginVorinLog).nospace() << "  " << entry.first;
}

void VorinDocument::send(LocalChange change)
{
    change.id = m_nextId++;
    change.action = m_actionDepth > 0 ? m_currentAction : m_nextId++;
    ActionReport &report = m_actions[change.action];
    ++report.unanswered;
    if (m_actionDepth == 0)
        report.open = false;
    m_unanswered.add(change);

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
    if (result) {
        qCWarning(pluginVorinLog).noquote()
            << "Failed to assign standard. Error:" << LogText::oneLine(errorMessage(*result));
        // The change stays as sent until the service's records tell what became of it.
        if (outcomeUnknown(*result)) {
            readBack(change, *result);
            return;
        }
    }
    m_unanswered.forget(change);
    if (!result) {
        if (change.assigned)
            m_serviceRecords[change.object].insert(change.record);
        else
            eraseRecord(m_serviceRecords, change.object, change.record.standard);
    }
    refreshRecords(change.object);
    finishChange(change, result ? failureText(change, *result) : QString());
}

void VorinDocument::readBack(const LocalChange &change, const ErrorCode &error)
{
    m_commandFactory->getEstimateRecords({change.object}, VorinDocumentId{m_info.id}, this,
                                         [this, change, error](RecordsResult result) {
                                             onChangeReadBack(change, error, std::move(result));
                                         })();
}

// Every call made before the read has answered by now, so the records read are what the service
// holds with the changes still unanswered to come, unless it carries out the change later still.
// Until the records show the change, they are read again a few times, a receive time-out apart.
// A failed read leaves the change not carried out, as a refusal does.
void VorinDocument::onChangeReadBack(const LocalChange &change, const ErrorCode &error,
                                     RecordsResult result)
{
    m_unanswered.forget(change);
    const auto *held = boost::get<VorinRecordTable>(&result);
    if (held)
        takeServiceRecords(change.object, *held);
    refreshRecords(change.object);
    const bool carriedOut = held && isCarriedOut(change);
    if (held && !carriedOut)
        readAgainLater(change, followUpReads);
    finishChange(change, carriedOut ? QString() : failureText(change, error));
}

void VorinDocument::readAgainLater(const LocalChange &change, int reads)
{
    auto *const wait = new QTimer(this);
    wait->setSingleShot(true);
    // Stopping the plug-in ends the wait together with the rest of its background work.
    WebService::trackResultWatcher(wait);
    connect(wait, &QTimer::timeout, this, [this, wait, change, reads] {
        wait->deleteLater();
        m_commandFactory->getEstimateRecords({change.object}, VorinDocumentId{m_info.id}, this,
                                             [this, change, reads](RecordsResult result) {
                                                 const auto *held =
                                                     boost::get<VorinRecordTable>(&result);
                                                 if (!held)
                                                     return;
                                                 takeServiceRecords(change.object, *held);
                                                 refreshRecords(change.object);
                                                 if (!isCarriedOut(change) && reads > 1)
                                                     readAgainLater(change, reads - 1);
                                             })();
    });
    wait->start(WebService::soapTimeouts().receive);
}

void VorinDocument::takeServiceRecords(TolvoObjectId object, const VorinRecordTable &held)
{
    const auto records = held.find(object);
    if (records != held.end() && !records->second.empty())
        m_serviceRecords[object] = records->second;
    else
        m_serviceRecords.erase(object);
}

bool VorinDocument::isCarriedOut(const LocalChange &change) const
{
    const auto held = m_serviceRecords.find(change.object);
    const bool carried = held != m_serviceRecords.end() && held->second.count(change.record) != 0;
    return carried == change.assigned;
}

void VorinDocument::finishChange(const LocalChange &change, const QString &failure)
{
    const auto report = m_actions.find(change.action);
    if (report == m_actions.end())
        return;
    if (!failure.isEmpty())
        report->second.failures << failure;
    --report->second.unanswered;
    reportIfAnswered(change.action);
}

QString VorinDocument::failureText(const LocalChange &change, const ErrorCode &error) const
{
    QString standard = QString::fromStdString(change.record.standard);
    const std::shared_ptr<WebService::StandardsCatalog> catalogue =
        m_commandFactory->standardsCatalog;
    if (const std::shared_ptr<CatalogItem> item =
            catalogue ? catalogue->item(change.record.standard) : nullptr)
        standard = QStringLiteral("%1 \"%2\"")
                       .arg(QString::fromStdString(item->key), QString::fromStdString(item->name));
    const char *failure = change.assigned ? "Failed to assign standard %1 to object %2: %3"
                                          : "Failed to unassign standard %1 from object %2: %3";
    return translate("VorinDocument", failure)
        .arg(standard, QString::number(change.object), errorMessage(error));
}

void VorinDocument::refreshRecords(TolvoObjectId object)
{
    const std::set<VorinRecord> before = records(object);
    const auto held = m_serviceRecords.find(object);
    std::set<VorinRecord> after = m_unanswered.appliedTo(
        object, held != m_serviceRecords.end() ? held->second : std::set<VorinRecord>());
    if (after.empty())
        m_records.erase(object);
    else
        m_records[object] = after;

    for (const VorinRecord &record : before)
        if (after.count(record) == 0)
            emit standardAssignmentChanged(object, record.standard, false);
    for (const VorinRecord &record : after) {
        const auto former = before.find(record);
        if (former == before.end() || former->parameter != record.parameter)
            emit standardAssignmentChanged(object, record.standard, true);
    }
}

void VorinDocument::openAction()
{
    if (m_actionDepth++ == 0) {
        m_currentAction = m_nextId++;
        m_actions[m_currentAction];
    }
}

void VorinDocument::closeAction()
{
    if (--m_actionDepth > 0)
        return;
    const auto report = m_actions.find(m_currentAction);
    if (report != m_actions.end())
        report->second.open = false;
    reportIfAnswered(m_currentAction);
}

void VorinDocument::reportIfAnswered(std::uint64_t action)
{
    const auto report = m_actions.find(action);
    if (report == m_actions.end() || report->second.open || report->second.unanswered > 0)
        return;
    const QStringList failures = std::move(report->second.failures);
    m_actions.erase(report);
    if (!failures.isEmpty())
        showErrorAtBoundary("Record operation", failures.join(QLatin1Char('\n')));
}
