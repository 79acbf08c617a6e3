/*
 * Keeps the two project ids read from the plug-in settings and loads the project's documents from
 * the service, keeping them as child objects for later calls. The constructor throws when either
 * id is empty. loadDocuments answers from the kept list or queues the callback, and only the first
 * queued request calls getDocuments. onDocumentsReceived turns the reply into one result, through
 * createDocuments on success, and answerWaitingRequests hands that result to every queued request.
 */
#include "VorinProject.h"

#include "LogText.h"
#include "PluginLog.h"
#include "PluginSettings.h"
#include "VorinDocument.h"

#include <stdexcept>

namespace {

// The stored id of a project; throws with `missingText` when it is empty.
std::string requiredProjectId(const PluginSettings &settings, PluginSettings::Key key,
                              const char *missingText)
{
    const QString id = settings.value(key);
    if (id.isEmpty()) {
        qCCritical(pluginVorinLog) << missingText;
        throw std::runtime_error(missingText);
    }
    return id.toStdString();
}

} // namespace

VorinProject::VorinProject(WebService::CommandFactory *commandFactory,
                           const PluginSettings &settings, LoadAssignedStandardsPolicy policy,
                           QObject *parent)
    : QObject(parent)
    , m_commandFactory(commandFactory)
    , m_policy(policy)
{
    // The tolvo id is read first, so when both ids are missing the exception names the tolvo one.
    m_tolvoProjectUuid = requiredProjectId(settings, PluginSettings::TolvoProjectUuid,
                                           "tolvo project UUID is not specified");
    m_vorinProjectUuid = requiredProjectId(settings, PluginSettings::VorinProjectUuid,
                                           "vorin project UUID is not specified");
    qCInfo(pluginVorinLog).noquote()
        << "Loading assigned standards by vorin project descriptor:"
        << QString::fromStdString(LogText::oneLine(m_vorinProjectUuid))
        << "tolvo project descriptor:"
        << QString::fromStdString(LogText::oneLine(m_tolvoProjectUuid));
    if (m_policy == LoadAssignedStandardsPolicy::Off)
        qCWarning(pluginVorinLog) << "Skipping standards assignment loading (by settings)";
}

void VorinProject::loadDocuments(QObject *context, std::function<void(DocumentsResult)> callback)
{
    if (!m_documents.empty()) {
        callback(m_documents);
        return;
    }
    // hasContext tells a call without a context apart from one whose context has since been
    // destroyed, because the QPointer is null in both cases.
    m_waitingRequests.push_back({context, context != nullptr, std::move(callback)});
    // A request already under way answers this one too, so the documents are made once.
    if (m_waitingRequests.size() > 1)
        return;
    // getDocuments returns a callable that the trailing call runs at once, with this project
    // passed as its first argument.
    m_commandFactory->getDocuments(
        this, [this](boost::variant<std::vector<WebService::VorinDocumentInfo>, ErrorCode> result) {
            onDocumentsReceived(std::move(result));
        })();
}

void VorinProject::onDocumentsReceived(
    boost::variant<std::vector<WebService::VorinDocumentInfo>, ErrorCode> result)
{
    if (const ErrorCode *error = boost::get<ErrorCode>(&result)) {
        answerWaitingRequests(*error);
        return;
    }
    answerWaitingRequests(
        createDocuments(boost::get<std::vector<WebService::VorinDocumentInfo>>(result)));
}

VorinProject::DocumentsResult
VorinProject::createDocuments(const std::vector<WebService::VorinDocumentInfo> &infos)
{
    std::vector<VorinDocument *> documents;
    try {
        // Each document is parented to the project; if one constructor throws, qDeleteAll frees
        // those made before it.
        for (const WebService::VorinDocumentInfo &info : infos)
            documents.push_back(new VorinDocument(m_commandFactory, m_policy, info, this));
    } catch (const std::exception &failure) {
        // A document could not read the host's view: the load fails as a whole and the next
        // request tries again.
        qDeleteAll(documents);
        return ErrorCode{ErrorCode::GeneralFailure,
                         ErrorCode::Host,
                         {{ErrorCode::descriptionKey, QString::fromUtf8(failure.what())}}};
    }
    // The list is kept only once every document was made; a reply with no documents leaves it
    // empty, so the next call asks the service again.
    m_documents = documents;
    return documents;
}

void VorinProject::answerWaitingRequests(const DocumentsResult &result)
{
    // The queue is taken before any callback runs, so a callback that calls loadDocuments again is
    // answered from the kept list or starts a new request instead of joining the list being
    // answered.
    const std::vector<WaitingRequest> waiting = std::move(m_waitingRequests);
    m_waitingRequests.clear();
    for (const WaitingRequest &request : waiting) {
        // A requester that is gone must not be called back.
        if (request.hasContext && request.context.isNull())
            continue;
        request.callback(result);
    }
}
