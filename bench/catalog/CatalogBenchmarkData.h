#pragma once

#include "ServiceData.h"

#include <cstddef>
#include <memory>

namespace WebService {
struct StandardsCatalog;
}

// Service data at production sizes, built in code.
namespace CatalogBenchmark {

constexpr int standardCount = 100000;
// Twenty standards to a group, at every size.
constexpr int standardsPerGroup = 20;
constexpr int groupCount = standardCount / standardsPerGroup;
constexpr int typesPerStandard = 2;
constexpr int recordCount = 50000;

extern const char projectId[];
extern const char documentId[];

// The production-size catalogue, or one of the given number of standards: groups and standards
// with realistic texts, each standard with two recommended types.
VorinService::ServiceData catalogueData(int standards = standardCount);

// The catalogue as the client holds it once loaded, built without the service.
std::shared_ptr<WebService::StandardsCatalog> productionCatalogue(int standards = standardCount);

// One document whose records name every second object id from 2 on, over a small catalogue: the
// stand-in looks each record's standard up by a linear search of its catalogue, which would
// otherwise measure the stand-in instead of the client.
VorinService::ServiceData recordData();

// The process's resident memory in MiB now.
double residentMiB();
// Starts the count of the peak resident memory afresh.
void resetPeakResident();
// The process's peak resident memory in MiB since the last reset.
double peakResidentMiB();

} // namespace CatalogBenchmark
