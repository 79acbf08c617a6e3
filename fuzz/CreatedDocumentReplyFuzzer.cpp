// CreateDocs replies, read as the document that the estimate created or updated.
#include "InMemoryReply.h"

#include "VorinWebServiceRecords.h"

#include <QFutureInterface>

namespace {

using Rows = boost::optional<std::vector<WebService::EstimateRow>>;

// Rows that are ready at once, as the gathering of one object's data delivers them.
QFuture<Rows> preparedRows()
{
    QFutureInterface<Rows> rows;
    rows.reportStarted();
    rows.reportResult(
        Rows(std::vector<WebService::EstimateRow>{{{0, "5"}, {3, "Volume"}, {4, "1.5"}}}));
    rows.reportFinished();
    return rows.future();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silencePluginLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    InMemoryReply reply(data, size);
    WebService::createDocuments(preparedRows(), VorinDocumentId{"document"}, std::string("project"),
                                reply.proxy(InMemoryReply::factory()));
    return 0;
}
