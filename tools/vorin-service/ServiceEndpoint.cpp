#include "ServiceEndpoint.h"

#include "Fault.h"
#include "HttpReplies.h"
#include "RejectedRequest.h"
#include "RequestDecoder.h"
#include "ResponseBuilder.h"
#include "StandInService.h"
#include "StopSignal.h"
#include "TextPrefix.h"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <cstring>

namespace VorinService {
namespace {

const std::chrono::seconds kDrainTime(1);
const int kDrainPollMilliseconds = 100;
// The runtime's fault texts are a sentence and perhaps a quoted name.
const std::size_t kRuntimeFaultTextBytes = 160;

const std::array<const char *, 15> kOperations = {
    "GetDataList",  "GetDataListById", "SetDataList",
    "CreateDocs",   "GetVersion",      "SetBuildingObject",
    "GetUOM",       "GetGR",           "GetRES",
    "GetWGP",       "GetWP",           "GetWPR",
    "SetModelFile", "SetModelObj",     "GetDocsByBuildingObject"};

std::string orEmpty(const char *text)
{
    return text ? std::string(text) : std::string();
}

std::string paramNameOf(const ns2__bimRequest *data)
{
    return data && data->ParamName ? *data->ParamName : std::string();
}

// The operation a SOAP action names ("CM_BIM#CM_BIM:GetVersion"), empty for any other action.
std::string operationOfAction(const char *action)
{
    if (!action)
        return {};
    const char *separator = std::strrchr(action, ':');
    const std::string name = separator ? separator + 1 : action;
    for (const char *operation : kOperations) {
        if (name == operation)
            return name;
    }
    return {};
}

// After a refusal the client may still be sending the body: the service stops writing, then
// reads and drops what comes for a short while, so that closing the socket does not reset the
// connection and take the refusal with it before the client has read it.
void finishSending(int socket)
{
    if (::shutdown(socket, SHUT_WR) != 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + kDrainTime;
    std::array<char, 65536> ignored;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{socket, POLLIN, 0};
        if (::poll(&readable, 1, kDrainPollMilliseconds) < 0)
            return;
        if (readable.revents == 0)
            continue;
        if (::recv(socket, ignored.data(), ignored.size(), MSG_DONTWAIT) <= 0)
            return;
    }
}

} // namespace

ServiceEndpoint::ServiceEndpoint(struct soap *context, ClientConnection client,
                                 StandInService &service, const StopSignal &stop,
                                 const ServerLimits &limits)
    : CM_USCOREBIMSoapBindingService(context)
    , m_service(service)
    , m_stop(stop)
    , m_limits(limits)
    , m_intake(
          context, limits.maxRequestBytes, [this] { return checkHead(); },
          std::move(client.received))
    , m_requestsAnswered(client.requestsAnswered)
{}

int ServiceEndpoint::serve()
{
    // The runtime counts the requests a connection may still carry down to 0, announces the
    // count in each answer and closes the connection after the last.
    soap->keep_alive = soap->max_keep_alive + 1 - m_requestsAnswered;
    do {
        if (soap->keep_alive > 0 && soap->max_keep_alive > 0)
            soap->keep_alive--;
        m_answered = false;
        m_intake.beginRequest();
        // The steps of the runtime's soap_begin_serve, whose own failure handling would answer
        // some failures itself, close the connection on others and answer SOAP 1.1 in a mix.
        if (soap_begin_recv(soap) != SOAP_OK || soap_envelope_begin_in(soap) != SOAP_OK ||
            soap_recv_header(soap) != SOAP_OK || soap_body_begin_in(soap) != SOAP_OK)
            return answerFailure();
        if (soap->version == 1)
            return reply(HttpReplies::soap11VersionMismatch());
        if (dispatch() != SOAP_OK)
            return answerFailure();
        ++m_requestsAnswered;
        // What the request and its answer took is freed before the next request.
        soap_destroy(soap);
        soap_end(soap);
    } while (keepsConnection() && m_intake.nextHeadArrived());
    return SOAP_OK;
}

bool ServiceEndpoint::keepsConnection() const
{
    return soap->keep_alive != 0 && m_intake.requestEnded() && !m_stop.raised();
}

ClientConnection ServiceEndpoint::takeConnection()
{
    return {soap->socket, m_intake.takeReceived(), m_requestsAnswered};
}

int ServiceEndpoint::GetDataList(_ns1__GetDataList *request, _ns1__GetDataListResponse &response)
{
    const ns2__bimRequest *data = request ? request->Data : nullptr;
    const std::string paramName = paramNameOf(data);
    return handle(
        "GetDataList", [&] { return RequestDecoder::message("Data", data); }, paramName,
        [&] {
            response.return_ =
                ResponseBuilder(soap).standardList(m_service.store().dataList(paramName));
        });
}

int ServiceEndpoint::GetDataListById(_ns1__GetDataListById *request,
                                     _ns1__GetDataListByIdResponse &response)
{
    const ns2__bimGetRequest *data = request ? request->Data : nullptr;
    return handle(
        "GetDataListById", [&] { return RequestDecoder::message("Data", data); }, {},
        [&] {
            const auto rows = m_service.store().records(RequestDecoder::documentRequest(data));
            response.return_ = ResponseBuilder(soap).standardList(rows);
        });
}

int ServiceEndpoint::SetDataList(_ns1__SetDataList *request, _ns1__SetDataListResponse &response)
{
    const ns2__bimSetParam *data = request ? request->Data : nullptr;
    return handle(
        "SetDataList", [&] { return RequestDecoder::message("Data", data); }, {},
        [&] {
            response.return_ =
                m_service.store().changePosition(RequestDecoder::documentRequest(data));
        });
}

int ServiceEndpoint::CreateDocs(_ns1__CreateDocs *request, _ns1__CreateDocsResponse &response)
{
    const ns2__bimCreateRequest *data = request ? request->Data : nullptr;
    const ResponseBuilder builder(soap);
    return handle(
        "CreateDocs", [&] { return RequestDecoder::message("Data", data); }, {},
        [&] {
            try {
                const auto request = RequestDecoder::documentRequest(data);
                response.return_ = builder.documents({m_service.store().createEstimate(request)});
            } catch (const RejectedRequest &rejected) {
                response.return_ = builder.error(std::string(rejected.what()));
            }
        },
        [&](const Fault &fault) { response.return_ = builder.error(fault.errorDescription); });
}

int ServiceEndpoint::GetVersion(_ns1__GetVersion *, _ns1__GetVersionResponse &response)
{
    return handle("GetVersion", {}, {}, [&] { response.return_ = m_service.store().version(); });
}

int ServiceEndpoint::SetBuildingObject(_ns1__SetBuildingObject *request,
                                       _ns1__SetBuildingObjectResponse &response)
{
    const ns2__bimRequest *data = request ? request->Data : nullptr;
    return handle(
        "SetBuildingObject", [&] { return RequestDecoder::message("Data", data); }, {},
        [&] {
            response.return_ = m_service.store().setBuildingObject(RequestDecoder::item(data));
        });
}

int ServiceEndpoint::GetUOM(_ns1__GetUOM *, _ns1__GetUOMResponse &response)
{
    return handle("GetUOM", {}, {}, [&] {
        response.return_ = ResponseBuilder(soap).uomList(m_service.store().referenceTable("UOM"));
    });
}

int ServiceEndpoint::GetGR(_ns1__GetGR *, _ns1__GetGRResponse &response)
{
    return handle("GetGR", {}, {}, [&] {
        response.return_ = ResponseBuilder(soap).grList(m_service.store().referenceTable("GR"));
    });
}

int ServiceEndpoint::GetRES(_ns1__GetRES *request, _ns1__GetRESResponse &response)
{
    const ns2__bimSetParam *data = request ? request->Data : nullptr;
    return handle(
        "GetRES", [&] { return RequestDecoder::message("Data", data); }, {},
        [&] {
            response.return_ =
                ResponseBuilder(soap).resList(m_service.store().referenceTable("RES"));
        });
}

int ServiceEndpoint::GetWGP(_ns1__GetWGP *, _ns1__GetWGPResponse &response)
{
    return handle("GetWGP", {}, {}, [&] {
        response.return_ = ResponseBuilder(soap).wgpList(m_service.store().referenceTable("WGP"));
    });
}

int ServiceEndpoint::GetWP(_ns1__GetWP *request, _ns1__GetWPResponse &response)
{
    const ns2__bimSetParam *data = request ? request->Data : nullptr;
    return handle(
        "GetWP", [&] { return RequestDecoder::message("Data", data); }, {},
        [&] {
            response.return_ = ResponseBuilder(soap).wpList(m_service.store().referenceTable("WP"));
        });
}

int ServiceEndpoint::GetWPR(_ns1__GetWPR *request, _ns1__GetWPRResponse &response)
{
    const ns2__bimSetParam *data = request ? request->Data : nullptr;
    return handle(
        "GetWPR", [&] { return RequestDecoder::message("Data", data); }, {},
        [&] {
            response.return_ =
                ResponseBuilder(soap).wprList(m_service.store().referenceTable("WPR"));
        });
}

// The model uploads are kept in the record only; the answer names the model received.
int ServiceEndpoint::SetModelFile(_ns1__SetModelFile *request, _ns1__SetModelFileResponse &response)
{
    const ns2__bimModelFile *model = request ? request->bimModelFile : nullptr;
    return handle(
        "SetModelFile", [&] { return RequestDecoder::message("bimModelFile", model); }, {},
        [&] { response.return_ = ResponseBuilder(soap).text(model ? model->Id : std::string()); });
}

int ServiceEndpoint::SetModelObj(_ns1__SetModelObj *request, _ns1__SetModelObjResponse &response)
{
    const ns2__bimModelObj *model = request ? request->bimModelObj : nullptr;
    return handle(
        "SetModelObj", [&] { return RequestDecoder::message("bimModelObj", model); }, {},
        [&] { response.return_ = model ? model->Id : std::string(); });
}

int ServiceEndpoint::GetDocsByBuildingObject(_ns1__GetDocsByBuildingObject *request,
                                             _ns1__GetDocsByBuildingObjectResponse &response)
{
    const std::string project = request ? request->IdBuildingObject : std::string();
    const ResponseBuilder builder(soap);
    return handle(
        "GetDocsByBuildingObject",
        [&] { return RequestDecoder::message("IdBuildingObject", project); }, {},
        [&] {
            try {
                response.return_ = builder.documents(m_service.store().documents(project));
            } catch (const RejectedRequest &rejected) {
                response.return_ = builder.error(std::string(rejected.what()));
            }
        },
        [&](const Fault &fault) { response.return_ = builder.error(fault.errorDescription); });
}

int ServiceEndpoint::handle(const char *operation, const RequestRecord &request,
                            const std::string &paramName, const Answer &answer,
                            const ErrorAnswer &errorAnswer)
{
    if (!m_intake.bodyIsWellFormed())
        return senderFault(bodyRefusal());
    const InFlightCounter::Scope inFlight(m_service.inFlight());
    CallRecorder &recorder = m_service.recorder();
    if (recorder.isRecording())
        recorder.record(
            {operation, orEmpty(soap->userid), true, request ? request() : QJsonObject()});
    if (const std::optional<Fault> fault = m_service.faults().faultFor(operation, paramName))
        return applyFault(*fault, answer, errorAnswer);
    return answerFromStore(answer);
}

int ServiceEndpoint::applyFault(const Fault &fault, const Answer &answer,
                                const ErrorAnswer &errorAnswer)
{
    if (m_stop.waitFor(fault.wait))
        return dropConnection();
    switch (fault.kind) {
    case Fault::Kind::HttpStatus:
        return replyWithStatus(fault.status);
    case Fault::Kind::SoapFault:
        return soap_receiverfault(soap_strdup(soap, fault.faultString.c_str()),
                                  soap_strdup(soap, fault.faultDetail.c_str()));
    case Fault::Kind::DropConnection:
        return dropConnection();
    case Fault::Kind::ErrorAnswer:
        if (errorAnswer) {
            errorAnswer(fault);
            return SOAP_OK;
        }
        return answerFromStore(answer);
    case Fault::Kind::None:
        break;
    }
    return answerFromStore(answer);
}

int ServiceEndpoint::answerFromStore(const Answer &answer)
{
    try {
        answer();
        return SOAP_OK;
    } catch (const RejectedRequest &rejected) {
        return soap_senderfault(soap_strdup(soap, rejected.what()), nullptr);
    }
}

// Runs once a request's HTTP head is read, before its body: wrong credentials and bodies
// announced over the limit are answered here, and the body is never read.
int ServiceEndpoint::checkHead()
{
    if (!authorised()) {
        // A refused call is recorded from its head: nothing of its body is read.
        m_service.recorder().record(
            {operationOfAction(soap->action), orEmpty(soap->userid), false, {}});
        return replyWithStatus(401);
    }
    if (soap->length > m_limits.maxRequestBytes)
        return replyWithStatus(413);
    return SOAP_OK;
}

bool ServiceEndpoint::authorised() const
{
    const Credentials expected = m_service.store().credentials();
    return soap->userid && soap->passwd && expected.user == soap->userid &&
           expected.password == soap->passwd;
}

// A request that could not be served: answered with the fault that says why, unless it was
// answered already or the client is gone. The connection is closed after it.
int ServiceEndpoint::answerFailure()
{
    soap->keep_alive = 0;
    if (m_answered)
        return SOAP_OK;
    if (m_intake.inputEnd() == RequestIntake::InputEnd::Closed)
        return SOAP_OK;
    // Whatever else went wrong, a SOAP 1.1 message is answered as one.
    if (soap->version == 1)
        return reply(HttpReplies::soap11VersionMismatch());
    switch (m_intake.inputEnd()) {
    case RequestIntake::InputEnd::TooLarge:
        return replyWithStatus(413);
    case RequestIntake::InputEnd::Refused:
        return senderFault(bodyRefusal());
    case RequestIntake::InputEnd::TimedOut:
        return senderFault("The request did not arrive whole: nothing was received for " +
                           std::to_string(m_limits.receiveTimeout.count()) + " s");
    case RequestIntake::InputEnd::Closed:
    case RequestIntake::InputEnd::BodyComplete:
    case RequestIntake::InputEnd::None:
        break;
    }
    if (soap->error == SOAP_STOP)
        return SOAP_OK;
    if (m_intake.bodyMalformed())
        return senderFault(bodyRefusal());
    if (soap->error == SOAP_EOF)
        return senderFault("The request ends before its SOAP envelope is complete");
    // Well-formed XML whose root is not a SOAP 1.2 envelope: the runtime leaves it to the
    // program, as plain XML content.
    if (soap->error >= SOAP_STOP)
        soap->error = SOAP_VERSIONMISMATCH;
    // The runtime's text may name an element of the request ("Method '...' not implemented"):
    // only its start is sent back.
    answerAsSoap12();
    soap_set_fault(soap);
    if (const char **text = soap_faultstring(soap); text && *text)
        *text = soap_strdup(soap, textPrefix(*text, kRuntimeFaultTextBytes).c_str());
    return soap_send_fault(soap);
}

std::string ServiceEndpoint::bodyRefusal() const
{
    if (m_intake.declaresDocumentType())
        return "The request has a document type declaration, which a SOAP message must not have";
    return "The request is not well-formed XML: " + m_intake.malformation();
}

int ServiceEndpoint::senderFault(const std::string &reason)
{
    soap->keep_alive = 0;
    answerAsSoap12();
    soap_senderfault(soap_strdup(soap, reason.c_str()), nullptr);
    soap_send_fault(soap);
    m_answered = true;
    // The client may still be sending the rest of a refused request.
    if (!m_intake.requestEnded())
        finishSending(soap->socket);
    return SOAP_STOP;
}

// The runtime builds a fault in the form of the SOAP version of the envelope it read. Before it
// read one the version is unknown, and the fault would mix the elements of both versions.
void ServiceEndpoint::answerAsSoap12()
{
    soap->version = 2;
}

int ServiceEndpoint::replyWithStatus(int status)
{
    return reply(HttpReplies::status(status));
}

int ServiceEndpoint::reply(const std::string &httpReply)
{
    soap->fsend(soap, httpReply.data(), httpReply.size());
    m_answered = true;
    finishSending(soap->socket);
    return dropConnection();
}

// Ends the exchange without (further) answer; the connection's owner closes the socket.
int ServiceEndpoint::dropConnection()
{
    soap->keep_alive = 0;
    return SOAP_STOP;
}

} // namespace VorinService
