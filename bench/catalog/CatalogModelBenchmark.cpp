// Building the catalogue model (the tree the main window shows) for 10,000 to 200,000 standards,
// twenty to a group, against the floor of filling a QStandardItemModel with the same rows as one
// flat list: four items of the same texts to a row, the id on the first, appended row by row in
// the order of the tree. The floor leaves out what the tree needs besides: finding each item's
// rows below it in the catalogue, the rows below their groups, and the rows the model keeps for
// the search. Both are measured alternately in the thread's CPU time; freeing the previous
// model, and giving the freed memory back, is not timed on either side.
// Targets: within 2x the floor at every size (modelBuild), and linear: a cost per row at every
// size within 1.5x of its cost at 10,000 standards, a size whose model still fits the
// processor's caches (modelGrowth; the floor's own growth is given beside it, floor_growth).

#include "CatalogBenchmarkData.h"
#include "RatioReport.h"

#include "StandardsCatalog.h"
#include "StandardsCatalogModel.h"

#include <benchmark/benchmark.h>

#include <QStandardItemModel>

#include <malloc.h>

#include <map>
#include <memory>
#include <unordered_set>

namespace {

using CatalogBenchmark::PairedTimes;

constexpr int smallestSize = 10000;

QString textOf(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

// The catalogue's items in the order of the tree's rows.
void appendTreeOrder(const WebService::StandardsCatalog &catalogue, const std::string &group,
                     std::vector<const CatalogItem *> &order)
{
    for (const auto &item : catalogue.children(group)) {
        order.push_back(item.get());
        appendTreeOrder(catalogue, item->code, order);
    }
}

std::unique_ptr<QStandardItemModel> flatFill(const std::vector<const CatalogItem *> &order)
{
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    for (const CatalogItem *item : order) {
        QList<QStandardItem *> row{
            new QStandardItem(textOf(item->name)), new QStandardItem(textOf(item->key)),
            new QStandardItem(textOf(item->metric)), new QStandardItem(textOf(item->book))};
        row.first()->setData(textOf(item->code), StandardsCatalogModel::ItemIdRole);
        model->appendRow(row);
    }
    return model;
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The medians per row at the smallest size, of the last run there: the base of the growth.
struct PerRow
{
    double floor = 0.0;
    double model = 0.0;
};
PerRow &perRowAtSmallestSize()
{
    static PerRow perRow;
    return perRow;
}

void modelBuild(benchmark::State &state)
{
    const int standards = static_cast<int>(state.range(0));
    const auto catalogue = CatalogBenchmark::productionCatalogue(standards);
    std::vector<const CatalogItem *> order;
    appendTreeOrder(*catalogue, rootCatalogItemId, order);
    const double rows = static_cast<double>(order.size());

    PairedTimes times;
    std::unique_ptr<QStandardItemModel> flat;
    std::unique_ptr<StandardsCatalogModel> tree;
    CatalogBenchmark::AlternatingOrder alternating;
    for (auto _ : state) {
        const auto timedFloor = [&] {
            state.PauseTiming();
            flat.reset();
            malloc_trim(0);
            state.ResumeTiming();
            times.floor.push_back(
                CatalogBenchmark::timedMilliseconds([&] { flat = flatFill(order); }));
        };
        const auto timedModel = [&] {
            state.PauseTiming();
            tree.reset();
            malloc_trim(0);
            state.ResumeTiming();
            times.subject.push_back(CatalogBenchmark::timedMilliseconds([&] {
                tree = std::make_unique<StandardsCatalogModel>(*catalogue, nullptr,
                                                               rootCatalogItemId, false);
            }));
        };
        alternating.run(timedFloor, timedModel);
    }
    if (tree->rowCount() != standards / CatalogBenchmark::standardsPerGroup)
        state.SkipWithError("the model does not hold every group");
    CatalogBenchmark::reportRatio(state, times, 2.0);

    const PerRow perRow{median(times.floor) / rows, median(times.subject) / rows};
    state.counters["floor_us_per_row"] = 1000.0 * perRow.floor;
    state.counters["subject_us_per_row"] = 1000.0 * perRow.model;
    if (standards == smallestSize)
        perRowAtSmallestSize() = perRow;
    const PerRow &base = perRowAtSmallestSize();
    if (base.model > 0.0 && standards != smallestSize) {
        const double growth = perRow.model / base.model;
        state.counters["floor_growth"] = perRow.floor / base.floor;
        CatalogBenchmark::reportRatio(state, growth, 1.5, "modelGrowth");
    }
}

// About as many rows built at every size, so that the small sizes are no less steady.
void registerSizes()
{
    for (const auto &[standards, iterations] :
         {std::pair<int, int>{smallestSize, 100}, {50000, 20}, {100000, 10}, {200000, 6}})
        benchmark::RegisterBenchmark("modelBuild", modelBuild)
            ->Arg(standards)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
}

const bool sizesRegistered = (registerSizes(), true);

} // namespace
