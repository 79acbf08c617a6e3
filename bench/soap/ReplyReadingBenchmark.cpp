// Reading a large GetDataList reply from memory into the response object and freeing it, against
// a plain pass of libxml2's xmlTextReader over the same bytes, its reader freed, as the floor.
#include "ContractBenchmarkData.h"
#include "CountedHeap.h"
#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

const int standardCount = 100000;

const std::string &reply()
{
    static const std::string bytes = ContractBenchmark::standardsReply(standardCount);
    return bytes;
}

// Feeds the proxy's reader from memory instead of a socket.
struct MemoryInput
{
    const std::string &bytes;
    std::size_t offset = 0;

    static size_t receive(struct soap *soap, char *buffer, size_t length)
    {
        auto *input = static_cast<MemoryInput *>(soap->user);
        const std::size_t count = std::min(length, input->bytes.size() - input->offset);
        std::memcpy(buffer, input->bytes.data() + input->offset, count);
        input->offset += count;
        return count;
    }
};

void readInto(CM_USCOREBIMSoapBindingProxy &proxy, _ns1__GetDataListResponse &response)
{
    if (proxy.recv_GetDataList(response) != SOAP_OK || !response.return_ ||
        response.return_->bimStandard.size() != standardCount)
        throw std::runtime_error("the reply was not read");
}

// Peak heap of one read above what was allocated before it (the reply bytes are the
// caller's and not counted): the runtime's working blocks and the vector's growth, not just what
// the response keeps. Measured in a read of its own, outside the timed reads.
std::size_t peakHeapOfOneRead(CM_USCOREBIMSoapBindingProxy &proxy)
{
    MemoryInput input{reply()};
    proxy.soap->user = &input;
    _ns1__GetDataListResponse response;
    const std::size_t before = CountedHeap::bytesInUse();
    CountedHeap::resetPeak();
    readInto(proxy, response);
    const std::size_t peak = CountedHeap::peakBytes() - before;
    proxy.destroy();
    return peak;
}

void readStandardsReply(benchmark::State &state)
{
    CM_USCOREBIMSoapBindingProxy proxy(SOAP_C_UTFSTRING);
    proxy.soap->frecv = &MemoryInput::receive;
    // A sanitizer's build does not count the heap.
    const bool counted = CountedHeap::counts();
    const std::size_t peakBytes = counted ? peakHeapOfOneRead(proxy) : 0;
    for (auto _ : state) {
        MemoryInput input{reply()};
        proxy.soap->user = &input;
        _ns1__GetDataListResponse response;
        readInto(proxy, response);
        benchmark::DoNotOptimize(response.return_);
        // Freeing the reply is part of reading it, as the floor's reader is freed in its time.
        proxy.destroy();
    }
    state.SetItemsProcessed(state.iterations() * standardCount);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(reply().size()));
    if (counted) {
        state.counters["peak_bytes_per_record"] = static_cast<double>(peakBytes) / standardCount;
        state.counters["peak_to_reply_size"] = static_cast<double>(peakBytes) / reply().size();
    }
}

void xmlTextReaderFloor(benchmark::State &state)
{
    const std::string xml = ContractBenchmark::xmlOf(reply());
    for (auto _ : state) {
        xmlTextReaderPtr reader =
            xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", 0);
        std::size_t textBytes = 0;
        while (xmlTextReaderRead(reader) == 1)
            if (xmlTextReaderNodeType(reader) == XML_READER_TYPE_TEXT)
                textBytes +=
                    std::strlen(reinterpret_cast<const char *>(xmlTextReaderConstValue(reader)));
        xmlFreeTextReader(reader);
        benchmark::DoNotOptimize(textBytes);
    }
    state.SetItemsProcessed(state.iterations() * standardCount);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(xml.size()));
}

} // namespace

BENCHMARK(readStandardsReply)->Unit(benchmark::kMillisecond);
BENCHMARK(xmlTextReaderFloor)->Unit(benchmark::kMillisecond);
