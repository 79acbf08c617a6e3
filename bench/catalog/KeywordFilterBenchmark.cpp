// The keyword search over the catalogue model at production size (100,000 standards in 5,000
// groups), through the catalogue model manager as the main window drives it, against the floor
// of ScannedTexts: the same matching call on the same texts, in the same order. Every case is its
// own benchmark, the floor and the search measured alternately in each iteration with the same
// keyword, in the thread's CPU time, and reports floor_ms and subject_ms (the medians of its
// iterations), their ratio and whether the ratio is within the target; the summary after the
// run gives every case and the worst of each kind. The floor leaves out the row index, the
// marks of the accepted rows and their groups, and the proxy's mapping.
//   recompute: a new keyword while the search is on, after the text before it (not timed);
//   recomputeExpanded: the same with every row of the result visited afterwards, as a view
//     expanding the whole result does;
//   firstKeystroke: the third character typed, which puts the filter into the chain and applies
//     the keyword, in a window that searched before (the search switched off again is not timed);
//   firstKeystrokeAtOnce, firstKeystrokeAfterIdle: the same in a window that has not searched
//     before, typed at once after it opened and after it was idle (opening it is not timed);
//   rowIndex: what a search waits for when it comes before the window was idle, the rows the
//     filters walk taken from a new catalogue model, against the cheapest scan of the cases.
// Targets: within 2x the floor; recomputeExpanded within 3x; rowIndex within 1x.

#include "CatalogBenchmarkData.h"
#include "KeywordCases.h"
#include "RatioReport.h"
#include "ScannedTexts.h"

#include "CatalogModelManager.h"
#include "CatalogProxy/KeywordsFilter.h"
#include "CatalogProxy/SourceRows.h"
#include "StandardsCatalog.h"
#include "StandardsCatalogModel.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QString>

#include <memory>

namespace {

using CatalogBenchmark::PairedTimes;

const std::shared_ptr<WebService::StandardsCatalog> &catalogue()
{
    static const auto catalogue = CatalogBenchmark::productionCatalogue();
    return catalogue;
}

const CatalogBenchmark::ScannedTexts &scannedTexts()
{
    static const CatalogBenchmark::ScannedTexts texts(*catalogue());
    return texts;
}

// Visits every row of the model as a view expanding all of it does: it asks every row for its
// flags, and a row that may have rows below it for those.
int visitAll(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    int rows = model.rowCount(parent);
    for (int row = 0, count = rows; row < count; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (!index.flags().testFlag(Qt::ItemNeverHasChildren))
            rows += visitAll(model, index);
    }
    return rows;
}

// Runs the case's iterations: `before` not timed, then the floor with the keyword and `search`
// with it, the floor first in every other iteration, so that neither always finds the caches
// the other left.
template<typename Before, typename Search>
PairedTimes alternateWithFloor(benchmark::State &state, const QString &keyword, Before before,
                               Search search)
{
    PairedTimes times;
    scannedTexts();
    CatalogBenchmark::AlternatingOrder alternating;
    for (auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        const auto timedFloor = [&] {
            times.floor.push_back(CatalogBenchmark::timedMilliseconds(
                [&] { benchmark::DoNotOptimize(scannedTexts().matches(keyword)); }));
        };
        const auto timedSearch = [&] {
            times.subject.push_back(CatalogBenchmark::timedMilliseconds(search));
        };
        alternating.run(timedFloor, timedSearch);
    }
    return times;
}

void recompute(benchmark::State &state, const KeywordCases::Recompute &typed, bool expanded)
{
    CatalogModelManager manager(nullptr, catalogue());
    const QString before = QString::fromUtf8(typed.before);
    const QString keyword = QString::fromUtf8(typed.keyword);
    const PairedTimes times = alternateWithFloor(
        state, keyword,
        [&] {
            manager.onKeywordsChanged(before);
            if (expanded)
                visitAll(*manager.topModel());
        },
        [&] {
            manager.onKeywordsChanged(keyword);
            benchmark::DoNotOptimize(expanded ? visitAll(*manager.topModel())
                                              : manager.topModel()->rowCount());
        });
    CatalogBenchmark::reportRatio(state, times, expanded ? 3.0 : 2.0);
}

void firstKeystroke(benchmark::State &state, const char *typed)
{
    CatalogModelManager manager(nullptr, catalogue());
    manager.onKeywordsChanged(QStringLiteral("начало поиска"));
    const QString keyword = QString::fromUtf8(typed);
    const PairedTimes times = alternateWithFloor(
        state, keyword, [&] { manager.onKeywordsChanged(QString()); },
        [&] {
            manager.onKeywordsChanged(keyword);
            benchmark::DoNotOptimize(manager.topModel()->rowCount());
        });
    CatalogBenchmark::reportRatio(state, times, 2.0);
}

// The first keystroke in a window that has not searched before. Opening the window (building the
// model) and closing it are not timed. At once after opening, the search finds nothing taken
// ahead; once the window has been idle, it finds what the idle time took ahead.
void firstKeystrokeOfTheWindow(benchmark::State &state, const char *typed, bool idleBefore)
{
    std::unique_ptr<CatalogModelManager> manager;
    const QString keyword = QString::fromUtf8(typed);
    const PairedTimes times = alternateWithFloor(
        state, keyword,
        [&] {
            manager.reset();
            manager = std::make_unique<CatalogModelManager>(nullptr, catalogue());
            if (idleBefore)
                CatalogProxy::KeywordsFilter::prepareSearchIn(*manager->topModel());
        },
        [&] {
            manager->onKeywordsChanged(keyword);
            benchmark::DoNotOptimize(manager->topModel()->rowCount());
        });
    manager.reset();
    CatalogBenchmark::reportRatio(state, times, 2.0);
}

// The rows the filters walk, taken from a catalogue model that nothing has read yet, against the
// cheapest scan of the cases.
void rowIndex(benchmark::State &state)
{
    std::unique_ptr<CatalogModelManager> manager;
    const QString keyword = QString::fromUtf8(KeywordCases::cheapestScan);
    const PairedTimes times = alternateWithFloor(
        state, keyword,
        [&] {
            manager.reset();
            manager = std::make_unique<CatalogModelManager>(nullptr, catalogue());
        },
        [&] {
            const CatalogProxy::SourceRows rows(*manager->topModel());
            benchmark::DoNotOptimize(rows.size());
        });
    manager.reset();
    CatalogBenchmark::reportRatio(state, times, 1.0);
}

void registerCases()
{
    for (const KeywordCases::Recompute &typed : KeywordCases::recompute) {
        for (const bool expanded : {false, true})
            benchmark::RegisterBenchmark(
                (std::string(expanded ? "recomputeExpanded/" : "recompute/") + typed.name).c_str(),
                [typed, expanded](benchmark::State &state) { recompute(state, typed, expanded); })
                ->Unit(benchmark::kMillisecond);
    }
    for (const char *typed : KeywordCases::firstKeystrokes) {
        benchmark::RegisterBenchmark(
            (std::string("firstKeystroke/") + typed).c_str(),
            [typed](benchmark::State &state) { firstKeystroke(state, typed); })
            ->Unit(benchmark::kMillisecond);
        for (const bool idleBefore : {false, true})
            benchmark::RegisterBenchmark(
                (std::string(idleBefore ? "firstKeystrokeAfterIdle/" : "firstKeystrokeAtOnce/") +
                 typed)
                    .c_str(),
                [typed, idleBefore](benchmark::State &state) {
                    firstKeystrokeOfTheWindow(state, typed, idleBefore);
                })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
    }
    benchmark::RegisterBenchmark((std::string("rowIndex/") + KeywordCases::cheapestScan).c_str(),
                                 rowIndex)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
}

const bool casesRegistered = (registerCases(), true);

} // namespace
