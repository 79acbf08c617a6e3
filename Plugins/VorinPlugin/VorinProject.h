#pragma once

#include "CommandFactory.h"
#include "ErrorCode.h"
#include "LoadAssignedStandardsPolicy.h"
#include "VorinDocumentInfo.h"

#include <QObject>
#include <QPointer>

#include <boost/variant.hpp>

#include <functional>
#include <string>
#include <vector>

class PluginSettings;
class VorinDocument;

// The construction project chosen on the service, as the plug-in sees it: the two project ids
// kept in the host model and the service's estimate documents of the project, loaded once and
// kept as children. Lives on the GUI thread.
class VorinProject final : public QObject
{
    Q_OBJECT

public:
    using DocumentsResult = boost::variant<std::vector<VorinDocument *>, ErrorCode>;

    // Throws std::exception when the host project's or the service project's id is not stored.
    VorinProject(WebService::CommandFactory *commandFactory, const PluginSettings &settings,
                 LoadAssignedStandardsPolicy policy, QObject *parent = nullptr);

    // Hands the documents to the callback: at once when they are loaded, else once the service
    // has answered. The callback is not called when `context` is destroyed before the answer.
    void loadDocuments(QObject *context, std::function<void(DocumentsResult)> callback);

    const std::string &vorinProjectUuid() const { return m_vorinProjectUuid; }
    const std::string &tolvoProjectUuid() const { return m_tolvoProjectUuid; }

private:
    struct WaitingRequest
    {
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void(DocumentsResult)> callback;
    };

    void onDocumentsReceived(
        boost::variant<std::vector<WebService::VorinDocumentInfo>, ErrorCode> result);
    DocumentsResult createDocuments(const std::vector<WebService::VorinDocumentInfo> &infos);
    void answerWaitingRequests(const DocumentsResult &result);

    std::string m_vorinProjectUuid;
    std::string m_tolvoProjectUuid;
    std::vector<VorinDocument *> m_documents;
    WebService::CommandFactory *const m_commandFactory;
    const LoadAssignedStandardsPolicy m_policy;
    // Requests that wait for the one document request under way.
    std::vector<WaitingRequest> m_waitingRequests;
};
