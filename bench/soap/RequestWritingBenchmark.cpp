// Writing a large CreateDocs request as the proxy does (counting pass, then sending
// pass) into memory, against appending the same bytes to one string as the floor.
#include "soapH.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each item adds four strings and one ns2__bimRequest that points at them.
const int itemCount = 300000;

// One estimate document's rows: numbered fields with object and standard ids.
struct CreateDocsRequest
{
    CreateDocsRequest()
    {
        // All texts are pushed before any pointer is taken. Interleaving the two loops would let
        // vector growth move the strings and leave the ParamName and other pointers dangling.
        for (int item = 0; item < itemCount; ++item) {
            // Every 12th item, where field is 0, carries the long name. The others get item *
            // 0.25, so item 5 gets 1.250000. ParamId is 1000 + item / 12, so items 0 to 11 share
            // 1000, and the material suffix cycles from 1 to 7.
            const int field = item % 12;
            texts.push_back(std::to_string(field + 1));
            texts.push_back(field == 0 ? "Стена наружная кирпичная, толщина 510 мм"
                                       : std::to_string(item * 0.25));
            texts.push_back(std::to_string(1000 + item / 12));
            texts.push_back("ГЭСН08-02-001-0" + std::to_string(1 + item % 7));
        }
        for (int item = 0; item < itemCount; ++item) {
            // parameters owns each object; bimRequestList holds only raw pointers to them.
            auto parameter = std::make_unique<ns2__bimRequest>();
            parameter->ParamName = &texts[4 * item];
            parameter->ParamValue = &texts[4 * item + 1];
            parameter->ParamId = &texts[4 * item + 2];
            parameter->ParamMaterialId = &texts[4 * item + 3];
            data.bimRequestList.push_back(parameter.get());
            parameters.push_back(std::move(parameter));
        }
        // data and request point into this object's own members, so an instance must not be copied
        // or moved. request() keeps a single one in place.
        data.BuildingObject = &building;
        data.IdDocument = &document;
        request.Data = &data;
    }

    std::string building = "8d1c7a52-3e0b-4f7e-9c55-0a4b2c6d9e11";
    std::string document = "Смета №17";
    std::vector<std::string> texts;
    std::vector<std::unique_ptr<ns2__bimRequest>> parameters;
    ns2__bimCreateRequest data;
    _ns1__CreateDocs request;
};

// The send callback: soap->user must point to a std::string, which writeCreateDocs sets before
// each write.
int appendToOutput(struct soap *soap, const char *bytes, size_t length)
{
    static_cast<std::string *>(soap->user)->append(bytes, length);
    return SOAP_OK;
}

bool writeMessage(struct soap *soap, __ns1__CreateDocs *wrapper)
{
    // Each soap_* call returns 0 on success. The chain stops at the first nonzero result, and both
    // passes run the same chain.
    return !soap_envelope_begin_out(soap) && !soap_putheader(soap) && !soap_body_begin_out(soap) &&
           !soap_put___ns1__CreateDocs(soap, wrapper, "-ns1:CreateDocs", "") &&
           !soap_body_end_out(soap) && !soap_envelope_end_out(soap);
}

// The proxy's two passes without the HTTP head: measure, then write for real.
std::string writeCreateDocs(struct soap *soap, _ns1__CreateDocs *request)
{
    std::string output;
    soap->user = &output;
    __ns1__CreateDocs wrapper;
    wrapper.ns1__CreateDocs = request;
    // soap_begin restarts the reused context for each message. Serializing the header and body
    // before either pass walks the data once, ahead of writing.
    soap_begin(soap);
    soap->encodingStyle = nullptr;
    soap_serializeheader(soap);
    soap_serialize___ns1__CreateDocs(soap, &wrapper);
    // The counting pass must really run in SOAP_IO_LENGTH mode. It totals the bytes in soap->count
    // without calling fsend.
    if (soap_begin_count(soap) || !(soap->mode & SOAP_IO_LENGTH) || !writeMessage(soap, &wrapper) ||
        soap_end_count(soap))
        throw std::runtime_error("counting pass failed");
    const ULONG64 counted = soap->count;
    // The sending pass appends through appendToOutput. If its size differs from the count, the two
    // passes did not write the same bytes.
    if (soap_begin_send(soap) || !writeMessage(soap, &wrapper) || soap_end_send(soap) ||
        counted != output.size())
        throw std::runtime_error("sending pass failed");
    return output;
}

struct Soap
{
    Soap()
    {
        soap_set_mode(soap, SOAP_C_UTFSTRING);
        soap_set_namespaces(soap, namespaces);
        soap->fsend = &appendToOutput;
    }
    ~Soap()
    {
        soap_end(soap);
        soap_free(soap);
    }
    // Initialized before the constructor body runs, so soap is ready when soap_set_mode is called.
    // The destructor frees the runtime's data, then the context.
    struct soap *const soap = soap_new();
};

CreateDocsRequest &request()
{
    // Built on first use and shared by both benchmarks.
    static CreateDocsRequest instance;
    return instance;
}

void writeCreateDocsRequest(benchmark::State &state)
{
    // One context serves every iteration, since writeCreateDocs restarts it with soap_begin.
    Soap context;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string output = writeCreateDocs(context.soap, &request().request);
        bytes = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
    // Each iteration writes the same request, so the last size stands for all of them.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

// The written request cut into its item elements, to be appended one by one.
std::vector<std::string> requestPieces()
{
    Soap context;
    const std::string message = writeCreateDocs(context.soap, &request().request);
    const std::string itemStart = "<ns2:bimRequestList>";
    std::vector<std::string> pieces;
    std::size_t from = 0;
    // Each piece ends just before the next item start, and searching from at + 1 moves past the
    // match just found. The first piece holds the envelope up to the first item, and the last
    // holds the final item with the closing tags. With 300000 items this gives 300001 pieces,
    // whose concatenation is the message.
    for (std::size_t at = message.find(itemStart); at != std::string::npos;
         at = message.find(itemStart, at + 1)) {
        pieces.push_back(message.substr(from, at - from));
        from = at;
    }
    pieces.push_back(message.substr(from));
    return pieces;
}

void appendingFloor(benchmark::State &state)
{
    // The pieces are made before timing. The timed loop only appends into an empty string that
    // grows the way the proxy's output does.
    const std::vector<std::string> pieces = requestPieces();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string output;
        for (const std::string &piece : pieces)
            output += piece;
        bytes = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

} // namespace

BENCHMARK(writeCreateDocsRequest)->Unit(benchmark::kMillisecond);
BENCHMARK(appendingFloor)->Unit(benchmark::kMillisecond);
