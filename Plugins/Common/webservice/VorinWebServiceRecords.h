#pragma once

#include "CommandFactory.h"
#include "ErrorCode.h"
#include "StandardsCatalog.h"
#include "VorinDocumentId.h"
#include "VorinDocumentInfo.h"
#include "VorinRecord.h"
#include "WebServiceProxy.h"

#include <QFuture>

#include <boost/optional.hpp>
#include <boost/variant.hpp>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// The service functions that read and change the estimate of the chosen construction project;
// they run on pool threads.
namespace WebService {

// One prepared estimate row: object data by field number (0 object id, 1 level, 2 name,
// 3 calculation attribute, 4 its quantity, 5 mark, 6 thickness, 7 object id string).
using EstimateRow = std::map<int, std::string>;

// The estimate documents of the construction project.
boost::variant<std::vector<VorinDocumentInfo>, ErrorCode>
getBuildingObjectDocuments(boost::optional<std::string> buildingObject, Proxy proxy);

// The ids joined with '%' as the records request names its objects; no ids give an empty text,
// which asks for the records of every object.
std::string joinObjectIds(const std::vector<int> &objectIds);

// The estimate records of the document for the given objects, or for all objects when the list
// is empty.
boost::variant<VorinRecordTable, ErrorCode>
getEstimateRecords(Proxy proxy, std::vector<int> objectIds, VorinDocumentId document,
                   boost::optional<std::string> buildingObject);

// Adds or removes one estimate record of the document on the service. The standard is sent by
// its catalogue key and book, so an unknown standard is not sent at all.
boost::optional<ErrorCode>
runEstimateRecordOperation(CommandFactory::EstimateOperation operation,
                           const std::shared_ptr<StandardsCatalog> &catalog,
                           std::tuple<CommandFactory::EstimateRecordOperationParams,
                                      boost::optional<std::string>, VorinDocumentId>
                               request,
                           Proxy proxy);

// Creates or updates the estimate document from the rows, once the rows are ready.
boost::variant<VorinDocumentInfo, ErrorCode>
createDocuments(QFuture<boost::optional<std::vector<EstimateRow>>> rows, VorinDocumentId document,
                boost::optional<std::string> buildingObject, Proxy proxy);

} // namespace WebService
