// GetDocsByBuildingObject replies, read as the estimate documents of the construction project.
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
    WebService::getBuildingObjectDocuments(std::string("project"),
                                           reply.proxy(InMemoryReply::factory()));
    return 0;
}
