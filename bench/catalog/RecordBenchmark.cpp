// The read of 50,000 estimate records against the stand-in service, and the reconciliation of
// those records with host models of 25,000, 50,000 and 100,000 objects (walking the model
// through the host interface included). The reconciliation must grow linearly with the model.

#include "CatalogBenchmarkData.h"

#include "ComErrorHandler.h"
#include "CommandFactory.h"
#include "HostModelObjects.h"
#include "RecordReconciliation.h"
#include "ServiceRunner.h"
#include "VorinWebServiceRecords.h"

#include <StandInHost.h>
#include <model/ObjectTypes.h>

#include <benchmark/benchmark.h>

#include <comdef.h>

#include <memory>

namespace {

using CatalogBenchmark::recordCount;

// A single instance, created on first use, so every benchmark reads from the same service. runner
// is declared before factory, and members are initialized in declaration order, so runner has its
// url, user and password ready when factory is built.
struct RecordService
{
    static RecordService &instance()
    {
        static RecordService service;
        return service;
    }

    ServiceRunner runner{CatalogBenchmark::recordData()};
    WebService::CommandFactory factory{
        WebService::ConnectionInfo{runner.url(), runner.user(), runner.password()},
        std::string(CatalogBenchmark::projectId)};
};

VorinRecordTable readAllRecords()
{
    RecordService &service = RecordService::instance();
    auto result =
        WebService::getEstimateRecords(service.factory.proxy(), {}, {CatalogBenchmark::documentId},
                                       service.factory.buildingObject);
    // The pointer form of boost::get returns null when the result does not hold a
    // VorinRecordTable, and then an empty table is returned. BM_RecordRead reports that as a
    // failed load.
    auto *records = boost::get<VorinRecordTable>(&result);
    return records != nullptr ? std::move(*records) : VorinRecordTable();
}

Host::ModelData modelOf(int objectCount)
{
    Host::ModelData model;
    model.objects.reserve(static_cast<std::size_t>(objectCount));
    // Ids run from 1 to objectCount, and every object is a wall.
    for (int id = 1; id <= objectCount; ++id) {
        Host::ObjectData object;
        object.id = id;
        object.type = Host::ObjectTypes::wall;
        model.objects.push_back(std::move(object));
    }
    return model;
}

void BM_RecordRead(benchmark::State &state)
{
    for (auto _ : state) {
        const VorinRecordTable records = readAllRecords();
        if (records.size() != static_cast<std::size_t>(recordCount)) {
            state.SkipWithError("the records did not load");
            return;
        }
        benchmark::DoNotOptimize(records.size());
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}

void BM_Reconciliation(benchmark::State &state)
{
    // The handler is installed only for the length of this benchmark and removed at the end.
    _set_com_error_handler(comErrorHandler);
    const int objectCount = static_cast<int>(state.range(0));
    const VorinRecordTable records = readAllRecords();
    const Host::StandInHost host(modelOf(objectCount));
    for (auto _ : state) {
        // modelObjectIds() is called inside the timed loop, so every iteration pays for reading
        // the ids as well as for the reconciliation.
        ReconciledRecords reconciled = reconcileWithModel(records, modelObjectIds());
        benchmark::DoNotOptimize(reconciled.kept.size());
    }
    // Together with Complexity(oN), this lets the library fit the times against the object count.
    state.SetComplexityN(objectCount);
    state.counters["records"] = static_cast<double>(records.size());
    _set_com_error_handler(nullptr);
}

} // namespace

BENCHMARK(BM_RecordRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reconciliation)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
