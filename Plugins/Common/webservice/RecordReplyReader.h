#pragma once

#include "VorinDocumentInfo.h"
#include "VorinRecord.h"

class ns2__bimDocument;
class ns2__bimStandardList;

namespace WebService {

// The document as the service describes it; missing texts read as empty.
VorinDocumentInfo toVorinDocumentInfo(const ns2__bimDocument &document);

// The estimate records of an answer by host object id. A record is kept under the leading
// decimal number of its ParamId; records without such a number or without a standard code are
// logged and skipped, and the first record of a standard per object wins.
VorinRecordTable readEstimateRecords(const ns2__bimStandardList *answer);

} // namespace WebService
