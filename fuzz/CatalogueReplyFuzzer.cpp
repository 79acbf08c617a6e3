// GetDataList replies, read as the catalogue (both of its requests) and as the list of
// construction projects.
#include "InMemoryReply.h"

#include "VorinWebServiceCatalog.h"
#include "VorinWebServiceConnection.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silencePluginLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    InMemoryReply reply(data, size);
    WebService::CommandFactory &factory = InMemoryReply::factory();
    WebService::loadStandardsCatalog([&] { return reply.proxy(factory); });
    WebService::getBuildingObjects(reply.proxy(factory));
    return 0;
}
