// The keyword search over the catalogue model at production size (100,000 standards in 5,000
// groups), through the catalogue model manager as the main window drives it, next to a linear
// scan of the same name and key texts with the same pattern, measured alternately in one run.
// Counters: scan_ms and search_ms, the medians, and ratio, their quotient.
//   recompute: a new keyword while the search is on (the filter applies it and filters again);
//   recomputeExpanded: the same with every row of the result visited afterwards, as expanding
//     the whole result in a view does, so the filter keeps the mappings of every group;
//   firstKeystroke: the third character typed, which puts the filter into the chain and
//     applies the keyword (the search switched off again is not timed);
//   firstKeystrokeOfTheWindow: the same in a window that has not searched before, typed at once
//     after opening it and after the window was idle (target: within 2x the scan).
// Each runs with a selective keyword (one standard) and with one that every row matches.
// Targets: recompute and firstKeystroke within 2x the scan, recomputeExpanded within 3x.

#include "CatalogBenchmarkData.h"
#include "ScannedTexts.h"

#include "CatalogModelManager.h"
#include "CatalogProxy/KeywordsFilter.h"
#include "StandardsCatalog.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QString>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Two keywords of each kind, used in turn so that every search is a new one.
using KeywordPair = std::array<const char *, 2>;
const KeywordPair selectiveKeywords{"вариант 12345", "вариант 54321"};
const KeywordPair everyRowKeywords{"железобетон", "железобетонн"};
const KeywordPair firstKeystrokes{"жел", "вар"};

const KeywordPair &keywordsOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? selectiveKeywords : everyRowKeywords;
}

const std::shared_ptr<WebService::StandardsCatalog> &catalogue()
{
    static const auto catalogue = CatalogBenchmark::productionCatalogue();
    return catalogue;
}

const CatalogBenchmark::ScannedTexts &scannedTexts()
{
    static const CatalogBenchmark::ScannedTexts texts(CatalogBenchmark::catalogueData());
    return texts;
}

// Visits every row of the model, as a view expanding all of it asks for them.
int visitAll(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    int rows = model.rowCount(parent);
    for (int row = 0, count = rows; row < count; ++row)
        rows += visitAll(model, model.index(row, 0, parent));
    return rows;
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct PairedTimes
{
    std::vector<double> scan;
    std::vector<double> search;

    void report(benchmark::State &state) const
    {
        state.counters["scan_ms"] = median(scan);
        state.counters["search_ms"] = median(search);
        state.counters["ratio"] = median(search) / median(scan);
    }
};

// Times the scan and then `search` for the next keyword of the pair in every iteration.
template<typename Search>
PairedTimes alternateWithScan(benchmark::State &state, const KeywordPair &keywords, Search search)
{
    PairedTimes times;
    std::size_t turn = 0;
    for (auto _ : state) {
        const QString keyword = QString::fromUtf8(keywords[turn++ % keywords.size()]);
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(scannedTexts().matches(keyword));
        const Clock::time_point scanned = Clock::now();
        search(keyword);
        times.scan.push_back(milliseconds(scanned - start));
        times.search.push_back(milliseconds(Clock::now() - scanned));
    }
    return times;
}

void recompute(benchmark::State &state)
{
    CatalogModelManager manager(nullptr, catalogue());
    manager.onKeywordsChanged(QStringLiteral("начало поиска"));
    alternateWithScan(state, keywordsOf(state), [&](const QString &keyword) {
        manager.onKeywordsChanged(keyword);
        benchmark::DoNotOptimize(manager.topModel()->rowCount());
    }).report(state);
}

void recomputeExpanded(benchmark::State &state)
{
    CatalogModelManager manager(nullptr, catalogue());
    manager.onKeywordsChanged(QString::fromUtf8(everyRowKeywords[0]));
    visitAll(*manager.topModel());
    alternateWithScan(state, keywordsOf(state), [&](const QString &keyword) {
        manager.onKeywordsChanged(keyword);
        benchmark::DoNotOptimize(visitAll(*manager.topModel()));
    }).report(state);
}

void firstKeystroke(benchmark::State &state)
{
    CatalogModelManager manager(nullptr, catalogue());
    PairedTimes times;
    std::size_t turn = 0;
    for (auto _ : state) {
        const QString keyword = QString::fromUtf8(firstKeystrokes[turn++ % 2]);
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(scannedTexts().matches(keyword));
        const Clock::time_point scanned = Clock::now();
        manager.onKeywordsChanged(keyword);
        benchmark::DoNotOptimize(manager.topModel()->rowCount());
        times.scan.push_back(milliseconds(scanned - start));
        times.search.push_back(milliseconds(Clock::now() - scanned));
        state.PauseTiming();
        manager.onKeywordsChanged(QString());
        state.ResumeTiming();
    }
    times.report(state);
}

// The first keystroke in a window that has not searched before. Opening the window (building the
// model) is not timed. At once after opening the filter takes the rows the model kept as it was
// built; once the window has been idle (range 1) it finds them taken ahead.
void firstKeystrokeOfTheWindow(benchmark::State &state)
{
    PairedTimes times;
    std::size_t turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto manager = std::make_unique<CatalogModelManager>(nullptr, catalogue());
        if (state.range(0) == 1)
            CatalogProxy::KeywordsFilter::prepareSearchIn(*manager->topModel());
        state.ResumeTiming();
        const QString keyword = QString::fromUtf8(firstKeystrokes[turn++ % 2]);
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(scannedTexts().matches(keyword));
        const Clock::time_point scanned = Clock::now();
        manager->onKeywordsChanged(keyword);
        benchmark::DoNotOptimize(manager->topModel()->rowCount());
        times.scan.push_back(milliseconds(scanned - start));
        times.search.push_back(milliseconds(Clock::now() - scanned));
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    times.report(state);
}

} // namespace

BENCHMARK(recompute)->ArgName("everyRow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(recomputeExpanded)->ArgName("everyRow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(firstKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(firstKeystrokeOfTheWindow)
    ->ArgName("idleBefore")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
