// GetDataListById replies, read as the estimate records of a document.
#include "InMemoryReply.h"

#include "VorinWebServiceRecords.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silencePluginLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    InMemoryReply reply(data, size);
    WebService::getEstimateRecords(reply.proxy(InMemoryReply::factory()), {5, 17},
                                   VorinDocumentId{"document"}, std::string("project"));
    return 0;
}
