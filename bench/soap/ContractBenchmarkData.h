#pragma once

#include <string>

namespace ContractBenchmark {

// A GetDataList reply in HTTP, as a service writes it: `count` standards, each with
// all eleven members and realistic Cyrillic texts. Typed out here, not produced by
// our own writers.
std::string standardsReply(int count);

// Just the XML document of that reply (what the XML floor reads).
std::string xmlOf(const std::string &httpReply);

} // namespace ContractBenchmark
