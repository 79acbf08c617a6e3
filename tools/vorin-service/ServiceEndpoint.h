#pragma once

#include "ClientConnection.h"
#include "RequestIntake.h"
#include "ServerLimits.h"
#include "soapCM_USCOREBIMSoapBindingService.h"

#include <QJsonObject>

#include <functional>
#include <string>

namespace VorinService {

struct Fault;
class StandInService;
class StopSignal;

// Serves the requests of one connection whose heads have arrived: checks the credentials from
// the HTTP head before the body is read, refuses what is not a well-formed SOAP 1.2 request of
// the contract with a fault, records the call, applies an injected fault and otherwise answers
// from the data store.
class ServiceEndpoint final : public CM_USCOREBIMSoapBindingService
{
public:
    // The client's socket is the context's; the head of its next request has arrived.
    ServiceEndpoint(struct soap *context, ClientConnection client, StandInService &service,
                    const StopSignal &stop, const ServerLimits &limits);

    // Answers the request whose head has arrived and those that follow it whose heads have
    // arrived too, in order; every request that arrives whole or goes wrong gets an HTTP
    // response.
    int serve() override;
    // True when the connection stays open for the client's next request.
    bool keepsConnection() const;
    // The connection between requests, with what was read of the next one.
    ClientConnection takeConnection();

    int GetDataList(_ns1__GetDataList *request, _ns1__GetDataListResponse &response) override;
    int GetDataListById(_ns1__GetDataListById *request,
                        _ns1__GetDataListByIdResponse &response) override;
    int SetDataList(_ns1__SetDataList *request, _ns1__SetDataListResponse &response) override;
    int CreateDocs(_ns1__CreateDocs *request, _ns1__CreateDocsResponse &response) override;
    int GetVersion(_ns1__GetVersion *request, _ns1__GetVersionResponse &response) override;
    int SetBuildingObject(_ns1__SetBuildingObject *request,
                          _ns1__SetBuildingObjectResponse &response) override;
    int GetUOM(_ns1__GetUOM *request, _ns1__GetUOMResponse &response) override;
    int GetGR(_ns1__GetGR *request, _ns1__GetGRResponse &response) override;
    int GetRES(_ns1__GetRES *request, _ns1__GetRESResponse &response) override;
    int GetWGP(_ns1__GetWGP *request, _ns1__GetWGPResponse &response) override;
    int GetWP(_ns1__GetWP *request, _ns1__GetWPResponse &response) override;
    int GetWPR(_ns1__GetWPR *request, _ns1__GetWPRResponse &response) override;
    int SetModelFile(_ns1__SetModelFile *request, _ns1__SetModelFileResponse &response) override;
    int SetModelObj(_ns1__SetModelObj *request, _ns1__SetModelObjResponse &response) override;
    int GetDocsByBuildingObject(_ns1__GetDocsByBuildingObject *request,
                                _ns1__GetDocsByBuildingObjectResponse &response) override;

private:
    using Answer = std::function<void()>;
    using ErrorAnswer = std::function<void(const Fault &)>;
    using RequestRecord = std::function<QJsonObject()>;

    int handle(const char *operation, const RequestRecord &request, const std::string &paramName,
               const Answer &answer, const ErrorAnswer &errorAnswer = {});
    int applyFault(const Fault &fault, const Answer &answer, const ErrorAnswer &errorAnswer);
    int answerFromStore(const Answer &answer);

    int checkHead();
    bool authorised() const;
    int answerFailure();
    std::string bodyRefusal() const;
    int senderFault(const std::string &reason);
    void answerAsSoap12();
    int replyWithStatus(int status);
    int reply(const std::string &httpReply);
    int dropConnection();

    StandInService &m_service;
    const StopSignal &m_stop;
    const ServerLimits m_limits;
    RequestIntake m_intake;
    int m_requestsAnswered;
    bool m_answered = false;
};

} // namespace VorinService
