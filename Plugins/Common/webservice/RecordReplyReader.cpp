/*
 * Turns service answers into plug-in values: a document description field by field, and a list of
 * estimate records into a table keyed by the host object id read from each ParamId; unusable
 * records are logged and skipped.
 */
#include "RecordReplyReader.h"

#include "LogText.h"
#include "PluginLog.h"
#include "ReplyText.h"

#include "soapStub.h"

#include <limits>

namespace WebService {

namespace {

// The leading decimal number of a text, or 0 when it does not begin with one that fits.
int leadingObjectId(const std::string &text)
{
    // Stops at the first non-digit: "123abc" gives 123, while "abc" and an empty text give 0. Once
    // the value passes the int range, the result is 0, so "3000000000" gives 0.
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return static_cast<int>(value);
}

void addRecord(VorinRecordTable &records, const ns2__bimStandard &answerRecord)
{
    const std::string &objectText = replyText(answerRecord.ParamId);
    const int objectId = leadingObjectId(objectText);
    // Id 0 counts as no id, so a ParamId of "0" is skipped as well. Both checks come before the
    // table is indexed, so a skipped record adds nothing for its object.
    if (objectId == 0) {
        qCWarning(pluginVorinLog)
            << "Invalid responce from service function GetDataList ParamName=obid: ParamId="
            << LogText::oneLine(objectText).c_str();
        return;
    }
    if (answerRecord.Code == nullptr) {
        qCWarning(pluginVorinLog) << "Estimate record without standard code skipped: ParamId="
                                  << LogText::oneLine(objectText).c_str();
        return;
    }
    records[objectId].insert(VorinRecord{*answerRecord.Code, replyText(answerRecord.TypeLink)});
}

} // namespace

VorinDocumentInfo toVorinDocumentInfo(const ns2__bimDocument &document)
{
    return {replyText(document.Id), replyText(document.Name), replyText(document.Number),
            replyText(document.Code)};
}

VorinRecordTable readEstimateRecords(const ns2__bimStandardList *answer)
{
    VorinRecordTable records;
    // A missing answer gives an empty table, and null items in the list are passed over.
    if (answer == nullptr)
        return records;
    for (const ns2__bimStandard *answerRecord : answer->bimStandard) {
        if (answerRecord != nullptr)
            addRecord(records, *answerRecord);
    }
    return records;
}

} // namespace WebService
