// Reading a large GetDataList reply from memory into the response object and freeing it, against
// a plain pass of libxml2's xmlTextReader over the same bytes, its reader freed, as the floor.
#include "ContractBenchmarkData.h"
#include "soapCM_USCOREBIMSoapBindingProxy.h"

#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <malloc.h>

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

std::size_t allocatedBytes()
{
    return mallinfo2().uordblks;
}

// Feeds the proxy's reader from memory instead of a socket. When asked, it also samples
// the heap at every buffer refill, so the figure is the peak during the read (the
// runtime's working blocks, the vector's growth) and not just what the response keeps.
struct MemoryInput
{
    const std::string &bytes;
    std::size_t offset = 0;
    bool samplesHeap = false;
    std::size_t heapPeak = 0;

    static size_t receive(struct soap *soap, char *buffer, size_t length)
    {
        auto *input = static_cast<MemoryInput *>(soap->user);
        if (input->samplesHeap)
            input->heapPeak = std::max(input->heapPeak, allocatedBytes());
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
// caller's and not counted). Measured in a read of its own, so sampling costs no time
// in the timed reads.
std::size_t peakHeapOfOneRead(CM_USCOREBIMSoapBindingProxy &proxy)
{
    MemoryInput input{reply()};
    input.samplesHeap = true;
    proxy.soap->user = &input;
    _ns1__GetDataListResponse response;
    const std::size_t before = allocatedBytes();
    input.heapPeak = before;
    readInto(proxy, response);
    const std::size_t peak = std::max(input.heapPeak, allocatedBytes()) - before;
    proxy.destroy();
    return peak;
}

void readStandardsReply(benchmark::State &state)
{
    CM_USCOREBIMSoapBindingProxy proxy(SOAP_C_UTFSTRING);
    proxy.soap->frecv = &MemoryInput::receive;
    const std::size_t peakBytes = peakHeapOfOneRead(proxy);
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
    state.counters["peak_bytes_per_record"] = static_cast<double>(peakBytes) / standardCount;
    state.counters["peak_to_reply_size"] = static_cast<double>(peakBytes) / reply().size();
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
