/*
 * Reads and changes estimate documents and records on the service. Each public function first
 * checks its preconditions (a set construction project, a catalogue and a known standard) and
 * returns a plug-in failure when one is missing. It then builds the request from local
 * BimRequestDataItem objects whose addresses the SOAP structures hold, so those locals must
 * outlive the call. The call runs under the proxy's mutex, and the answer is converted or turned
 * into an ErrorCode. createDocuments first waits for the rows that another task prepares.
 */
#include "VorinWebServiceRecords.h"

#include "BimRequestDataItem.h"
#include "LargeReplies.h"
#include "LogText.h"
#include "PluginLog.h"
#include "RecordReplyReader.h"
#include "ReplyText.h"
#include "ServiceCheckFailure.h"
#include "ThreadHandOff.h"
#include "soap/TextHead.h"

#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <QMutexLocker>

namespace WebService {

namespace {

const char *const noProjectText = "Vorin project ID is not set";

// The one failure for every precondition that is not met: no project, no catalogue, an unknown
// standard or rows that could not be prepared. It carries no details.
ErrorCode preconditionFailure()
{
    return ErrorCode{ErrorCode::GeneralFailure, ErrorCode::Plugin, {}};
}

// The service's description is shown to the user: its head is enough, whatever it sent.
ErrorCode answerError(std::int32_t code, const std::string *description)
{
    // The description detail is added only when the service sent one.
    ErrorCode error{code, ErrorCode::WebServiceAnswer, {}};
    if (description != nullptr)
        error.details.emplace(ErrorCode::descriptionKey,
                              QString::fromStdString(textHead(*description)));
    return error;
}

// A text of the service's answer as the log shows it.
QString serviceText(const std::string *text)
{
    return QString::fromStdString(LogText::oneLine(replyText(text)));
}

void logDocument(const ns2__bimDocument &document)
{
    qCDebug(pluginVorinLog).noquote()
        << "Document #" << serviceText(document.Number) << "Name" << serviceText(document.Name)
        << "Code" << serviceText(document.Code) << "Id" << serviceText(document.Id);
}

// A missing list gives no documents, and null entries are skipped; each entry that remains is
// logged at debug level before it is converted.
std::vector<VorinDocumentInfo> readDocuments(const ns2__bimDocumentList *list)
{
    std::vector<VorinDocumentInfo> documents;
    if (list == nullptr)
        return documents;
    for (const ns2__bimDocument *document : list->bimDocument) {
        if (document == nullptr)
            continue;
        logDocument(*document);
        documents.push_back(toVorinDocumentInfo(*document));
    }
    return documents;
}

// A field the row lacks reads as empty; the gathered rows always carry the required ones.
const std::string &field(const EstimateRow &row, int number)
{
    // A static empty string, so the returned reference stays valid whichever branch is taken.
    static const std::string missing;
    const auto found = row.find(number);
    return found != row.end() ? found->second : missing;
}

// Adds an item only when the row has the field. Its third value is the object id from field 0, as
// for the required items.
void appendOptionalItem(std::vector<BimRequestDataItem> &items, const EstimateRow &row, int number,
                        const char *name)
{
    const auto found = row.find(number);
    if (found != row.end())
        items.emplace_back(name, found->second, field(row, 0));
}

// Every row yields three items, plus up to three optional ones. For example, a row with fields 0,
// 2, 3, 4, 5 and 7 gives Type, the attribute item, TYPE_ID and Mark, four in all.
void appendRowItems(std::vector<BimRequestDataItem> &items, const EstimateRow &row)
{
    const std::string &objectId = field(row, 0);
    items.emplace_back("Type", field(row, 2), objectId);
    // This item is named by the calculation attribute itself (field 3) and carries its quantity
    // (field 4).
    items.emplace_back(field(row, 3), field(row, 4), objectId);
    items.emplace_back("TYPE_ID", field(row, 7), objectId);
    appendOptionalItem(items, row, 1, "Level");
    appendOptionalItem(items, row, 5, "Mark");
    appendOptionalItem(items, row, 6, "Thickness");
}

// Gives the items' addresses as request pointers. The vector must not grow after this, and it must
// live through the call, or the pointers dangle.
template<class Item>
std::vector<ns2__bimRequest *> requestList(std::vector<Item> &items)
{
    std::vector<ns2__bimRequest *> list;
    list.reserve(items.size());
    for (Item &item : items)
        list.push_back(&item);
    return list;
}

// A missing answer or an answer with no non-null document is a general failure, and an answer
// flagged as an error carries the service's description. Otherwise the first non-null document is
// the result.
boost::variant<VorinDocumentInfo, ErrorCode>
createdDocument(const ns2__bimAnswerDocumentList *answer)
{
    if (answer == nullptr)
        return answerError(ErrorCode::GeneralFailure, nullptr);
    if (answer->IsError)
        return answerError(ErrorCode::ServiceAnswerError, answer->Description);
    if (answer->Value != nullptr) {
        for (const ns2__bimDocument *document : answer->Value->bimDocument) {
            if (document != nullptr)
                return toVorinDocumentInfo(*document);
        }
    }
    return answerError(ErrorCode::GeneralFailure, nullptr);
}

} // namespace

boost::variant<std::vector<VorinDocumentInfo>, ErrorCode>
getBuildingObjectDocuments(boost::optional<std::string> buildingObject, Proxy proxy)
{
    if (!buildingObject) {
        qCWarning(pluginVorinLog) << noProjectText;
        return preconditionFailure();
    }
    _ns1__GetDocsByBuildingObject req;
    // The request keeps its own copy of the project id.
    req.IdBuildingObject = *buildingObject;
    _ns1__GetDocsByBuildingObjectResponse resp;

    const QMutexLocker lock(proxy.mutex);
    if (const int err = proxy.ptr->GetDocsByBuildingObject(&req, resp))
        return failedServiceCall(*proxy.ptr, err,
                                 "err = proxy.ptr->GetDocsByBuildingObject(&req, resp) == 0 ",
                                 "ProxyError", "Get Bulding Object's documents", 800);
    // A missing answer counts as no documents, not as an error.
    if (resp.return_ == nullptr)
        return std::vector<VorinDocumentInfo>();
    if (resp.return_->IsError) {
        // Read in place: only its head goes on.
        static const std::string noDescription = "no description";
        // The reference points either into the answer or to the static text, and both stay valid
        // through the check below.
        const std::string &description =
            resp.return_->Description != nullptr ? *resp.return_->Description : noDescription;
        // The log gets the description on one line. The error returned holds only the
        // description's head, from answerError.
        return failedServiceCheck("resp.return_->IsError == false", "AnswerError",
                                  LogText::oneLine(description).c_str(), 804,
                                  answerError(ErrorCode::ServiceAnswerError, &description));
    }
    return readDocuments(resp.return_->Value);
}

// For example, {3, 17, 42} joins to "3%17%42"; the separator goes only between ids.
std::string joinObjectIds(const std::vector<int> &objectIds)
{
    std::string joined;
    for (const int id : objectIds) {
        if (!joined.empty())
            joined += '%';
        joined += std::to_string(id);
    }
    return joined;
}

boost::variant<VorinRecordTable, ErrorCode>
getEstimateRecords(Proxy proxy, std::vector<int> objectIds, VorinDocumentId document,
                   boost::optional<std::string> buildingObject)
{
    // Logged before the project check, so a missing project shows here as an empty id.
    qCDebug(pluginVorinLog).noquote()
        << "Get estimate records for objects. DocumentId:"
        << QString::fromStdString(LogText::oneLine(document.value)) << "VorinProjectId"
        << QString::fromStdString(LogText::oneLine(buildingObject.value_or(std::string())));
    if (!buildingObject) {
        qCWarning(pluginVorinLog) << noProjectText;
        return preconditionFailure();
    }
    // The single item of the request carries the project id and the joined object ids.
    BimRequestDataItem objects("obid", *buildingObject, joinObjectIds(objectIds));
    ns2__bimGetRequest data;
    // Points into the by-value parameters, which live until the function returns and so through
    // the call.
    data.BuildingObject = &*buildingObject;
    data.IdDocument = &document.value;
    data.bimRequestList = {&objects};
    _ns1__GetDataListById req;
    req.Data = &data;
    _ns1__GetDataListByIdResponse resp;

    // Set before the lock is taken, since the answer may list the records of every object.
    allowLargeLists(proxy.ptr->soap);
    const QMutexLocker lock(proxy.mutex);
    if (const int err = proxy.ptr->GetDataListById(&req, resp))
        return failedServiceCall(*proxy.ptr, err,
                                 "err = proxy.ptr->GetDataListById(&req, resp) == 0 ", "Error",
                                 "Unable to get estimate records for objects.", 373);
    // Still under the lock, so the answer is read while the proxy is held.
    return readEstimateRecords(resp.return_);
}

boost::optional<ErrorCode>
runEstimateRecordOperation(CommandFactory::EstimateOperation operation,
                           const std::shared_ptr<StandardsCatalog> &catalog,
                           std::tuple<CommandFactory::EstimateRecordOperationParams,
                                      boost::optional<std::string>, VorinDocumentId>
                               request,
                           Proxy proxy)
{
    // References into the request tuple, so the pointers placed in data below point into this
    // parameter.
    auto &[params, buildingObject, document] = request;
    if (!buildingObject || !catalog) {
        qCDebug(pluginVorinLog)
            << "Command factory parameters buildingObject and standardsCatalog is not set";
        return preconditionFailure();
    }
    const std::string objectId = std::to_string(params.modelObject);
    // Any operation other than Add is sent as a removal. The string is not const because the
    // request takes its address as a mutable pointer.
    std::string action = operation == CommandFactory::Add ? "SetPosition" : "DelPosition";
    // item() logs an unknown code at debug level and returns empty, which becomes the precondition
    // failure below.
    const std::shared_ptr<CatalogItem> standard = catalog->item(params.standard);
    if (!standard)
        return preconditionFailure();

    // Three items, each tagged with the object id. The vector is complete before requestList takes
    // its addresses.
    std::vector<BimRequestDataItem> items{{"Shifr", standard->key, objectId},
                                          {"Book", standard->book, objectId},
                                          {"CalcParam", params.parameter, objectId}};
    ns2__bimSetParam data;
    data.BuildingObject = &*buildingObject;
    data.IdDocument = &document.value;
    data.Action = &action;
    data.bimRequestList = requestList(items);
    _ns1__SetDataList req;
    req.Data = &data;
    _ns1__SetDataListResponse resp;

    const QMutexLocker lock(proxy.mutex);
    if (const int err = proxy.ptr->SetDataList(&req, resp))
        return failedServiceCall(*proxy.ptr, err, "err = proxy.ptr->SetDataList(&req, resp) == 0 ",
                                 "Error", "Unable to add/remove estimate record.", 587);
    return boost::none;
}

boost::variant<VorinDocumentInfo, ErrorCode>
createDocuments(QFuture<boost::optional<std::vector<EstimateRow>>> rows, VorinDocumentId document,
                boost::optional<std::string> buildingObject, Proxy proxy)
{
    // A cancelled preparation has no result: that counts as rows that could not be prepared.
    rows.waitForFinished();
    // In the ThreadSanitizer build this accepts the hand-off through the future's shared state, so
    // reading the result after the wait can be ordered after its writing. In other builds it does
    // nothing.
    acceptHandOff(resultHandOff(rows));
    // No result gives none, and a result may itself be an empty optional; both are caught by the
    // check below.
    const boost::optional<std::vector<EstimateRow>> prepared =
        rows.resultCount() > 0 ? rows.result() : boost::none;
    if (!prepared)
        return failedServiceCheck("bimPreparedParams", "BadParams",
                                  "Could not prepare BimRequestComfortInfo", 608,
                                  preconditionFailure());
    // Checked after the rows, so a run with neither reports only the rows.
    if (!buildingObject)
        return failedServiceCheck("vorinProject", "BadParams", "Vorin project id is not set", 609,
                                  preconditionFailure());

    std::vector<BimRequestDataItem> items;
    // Six is the most items appendRowItems adds for one row, so the vector does not grow while it
    // is filled. Its addresses are taken only after that.
    items.reserve(prepared->size() * 6);
    for (const EstimateRow &row : *prepared)
        appendRowItems(items, row);
    ns2__bimCreateRequest data;
    data.BuildingObject = &*buildingObject;
    data.IdDocument = &document.value;
    data.bimRequestList = requestList(items);
    _ns1__CreateDocs req;
    req.Data = &data;
    _ns1__CreateDocsResponse resp;

    {
        // The lock covers only the call; createdDocument reads the answer after it is released.
        const QMutexLocker lock(proxy.mutex);
        if (const int err = proxy.ptr->CreateDocs(&req, resp))
            return failedServiceCall(*proxy.ptr, err,
                                     "err = proxy.ptr->CreateDocs(&req, resp) == 0 ", "Error",
                                     "CreateDocs failed", 642);
    }
    return createdDocument(resp.return_);
}

} // namespace WebService
