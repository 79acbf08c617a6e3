#include "ServiceEndpoint.h"

#include "Fault.h"
#include "RejectedRequest.h"
#include "RequestDecoder.h"
#include "ResponseBuilder.h"
#include "StandInService.h"
#include "StopSignal.h"

namespace VorinService {
namespace {

const char kRealm[] = "CM_BIM";

std::string orEmpty(const char *text)
{
    return text ? std::string(text) : std::string();
}

std::string paramNameOf(const ns2__bimRequest *data)
{
    return data && data->ParamName ? *data->ParamName : std::string();
}

const char *reasonPhrase(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

} // namespace

ServiceEndpoint::ServiceEndpoint(struct soap *connection, StandInService &service,
                                 const StopSignal &stop)
    : CM_USCOREBIMSoapBindingService(connection)
    , m_service(service)
    , m_stop(stop)
{}

int ServiceEndpoint::GetDataList(_ns1__GetDataList *request, _ns1__GetDataListResponse &response)
{
    const ns2__bimRequest *data = request ? request->Data : nullptr;
    const std::string paramName = paramNameOf(data);
    return handle("GetDataList", RequestDecoder::message("Data", data), paramName, [&] {
        response.return_ =
            ResponseBuilder(soap).standardList(m_service.store().dataList(paramName));
    });
}

int ServiceEndpoint::GetDataListById(_ns1__GetDataListById *request,
                                     _ns1__GetDataListByIdResponse &response)
{
    const ns2__bimGetRequest *data = request ? request->Data : nullptr;
    return handle("GetDataListById", RequestDecoder::message("Data", data), {}, [&] {
        const auto rows = m_service.store().records(RequestDecoder::documentRequest(data));
        response.return_ = ResponseBuilder(soap).standardList(rows);
    });
}

int ServiceEndpoint::SetDataList(_ns1__SetDataList *request, _ns1__SetDataListResponse &response)
{
    const ns2__bimSetParam *data = request ? request->Data : nullptr;
    return handle("SetDataList", RequestDecoder::message("Data", data), {}, [&] {
        response.return_ = m_service.store().changePosition(RequestDecoder::documentRequest(data));
    });
}

int ServiceEndpoint::CreateDocs(_ns1__CreateDocs *request, _ns1__CreateDocsResponse &response)
{
    const ns2__bimCreateRequest *data = request ? request->Data : nullptr;
    const ResponseBuilder builder(soap);
    return handle(
        "CreateDocs", RequestDecoder::message("Data", data), {},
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
    return handle("SetBuildingObject", RequestDecoder::message("Data", data), {}, [&] {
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
    return handle("GetRES", RequestDecoder::message("Data", data), {}, [&] {
        response.return_ = ResponseBuilder(soap).resList(m_service.store().referenceTable("RES"));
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
    return handle("GetWP", RequestDecoder::message("Data", data), {}, [&] {
        response.return_ = ResponseBuilder(soap).wpList(m_service.store().referenceTable("WP"));
    });
}

int ServiceEndpoint::GetWPR(_ns1__GetWPR *request, _ns1__GetWPRResponse &response)
{
    const ns2__bimSetParam *data = request ? request->Data : nullptr;
    return handle("GetWPR", RequestDecoder::message("Data", data), {}, [&] {
        response.return_ = ResponseBuilder(soap).wprList(m_service.store().referenceTable("WPR"));
    });
}

// The model uploads are kept in the record only; the answer names the model received.
int ServiceEndpoint::SetModelFile(_ns1__SetModelFile *request, _ns1__SetModelFileResponse &response)
{
    const ns2__bimModelFile *model = request ? request->bimModelFile : nullptr;
    return handle("SetModelFile", RequestDecoder::message("bimModelFile", model), {}, [&] {
        response.return_ = ResponseBuilder(soap).text(model ? model->Id : std::string());
    });
}

int ServiceEndpoint::SetModelObj(_ns1__SetModelObj *request, _ns1__SetModelObjResponse &response)
{
    const ns2__bimModelObj *model = request ? request->bimModelObj : nullptr;
    return handle("SetModelObj", RequestDecoder::message("bimModelObj", model), {},
                  [&] { response.return_ = model ? model->Id : std::string(); });
}

int ServiceEndpoint::GetDocsByBuildingObject(_ns1__GetDocsByBuildingObject *request,
                                             _ns1__GetDocsByBuildingObjectResponse &response)
{
    const std::string project = request ? request->IdBuildingObject : std::string();
    const ResponseBuilder builder(soap);
    return handle(
        "GetDocsByBuildingObject", RequestDecoder::message("IdBuildingObject", project), {},
        [&] {
            try {
                response.return_ = builder.documents(m_service.store().documents(project));
            } catch (const RejectedRequest &rejected) {
                response.return_ = builder.error(std::string(rejected.what()));
            }
        },
        [&](const Fault &fault) { response.return_ = builder.error(fault.errorDescription); });
}

int ServiceEndpoint::handle(const char *operation, QJsonObject request,
                            const std::string &paramName, const Answer &answer,
                            const ErrorAnswer &errorAnswer)
{
    const InFlightCounter::Scope inFlight(m_service.inFlight());
    m_service.recorder().record(
        {operation, orEmpty(soap->userid), orEmpty(soap->passwd), std::move(request)});
    if (!authorised())
        return replyWithStatus(401);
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

bool ServiceEndpoint::authorised() const
{
    const Credentials expected = m_service.store().credentials();
    return soap->userid && soap->passwd && expected.user == soap->userid &&
           expected.password == soap->passwd;
}

// A bare HTTP error without a SOAP body, as a front server or a failing service sends it.
int ServiceEndpoint::replyWithStatus(int status)
{
    const std::string body = std::to_string(status) + " " + reasonPhrase(status) + "\n";
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
    if (status == 401)
        reply += std::string("WWW-Authenticate: Basic realm=\"") + kRealm + "\"\r\n";
    reply += "Content-Type: text/plain; charset=utf-8\r\n";
    reply += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n" + body;
    soap->fsend(soap, reply.data(), reply.size());
    return dropConnection();
}

// Ends the exchange without (further) answer; the connection's owner closes the socket.
int ServiceEndpoint::dropConnection()
{
    soap->keep_alive = 0;
    return SOAP_STOP;
}

} // namespace VorinService
