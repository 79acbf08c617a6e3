// The main window's catalogue search and filters as the user meets them: actions on the shown
// window, with everything the GUI thread does before it takes the next action (the view laid out
// and expanded, deferred deletions, posted events).
//   searchInWindow: a new keyword while the search is on, over 100,000 standards, with a
//     selective keyword (one standard) and one that every row matches, next to a linear scan
//     of the same name and key texts with the same pattern (target: within 3x the scan);
//   firstKeystrokeInWindow: the third character typed, which switches the search on (the
//     search cancelled again is not timed);
//   longSession: 20,000 filter and search actions on the sample catalogue in one window;
//     counters give the time of five keystrokes and a cancel and of a filter switched on and
//     off over the first and the last 1,000 actions, and the heap's growth per action
//     (target: the same times at the end as at the start, no growth).

#include "CatalogBenchmarkData.h"
#include "MainWindowRig.h"
#include "ScannedTexts.h"

#include "ComErrorHandler.h"
#include "ModelExplorerWidget.h"
#include "PluginFunctors.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <comdef.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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

double mean(const std::vector<double> &values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The window over the production-size catalogue, opened once for all the search benchmarks and
// closed before the application ends.
std::unique_ptr<MainWindowRig> openProductionWindow;

MainWindowRig &productionWindow()
{
    if (!openProductionWindow)
        openProductionWindow =
            std::make_unique<MainWindowRig>(withDocument(CatalogBenchmark::catalogueData()));
    return *openProductionWindow;
}

const CatalogBenchmark::ScannedTexts &productionTexts()
{
    static const CatalogBenchmark::ScannedTexts texts(CatalogBenchmark::catalogueData());
    return texts;
}

using KeywordPair = std::array<const char *, 2>;

// Times the scan of the keyword, then the user's action with it; `untimed` runs after each.
void alternateWithScan(benchmark::State &state, const KeywordPair &keywords,
                       const std::function<void(const QString &)> &action,
                       const std::function<void()> &untimed = {})
{
    if (!productionWindow().ready()) {
        state.SkipWithError("the main window did not become ready");
        return;
    }
    std::vector<double> scan;
    std::vector<double> search;
    std::size_t turn = 0;
    for (auto _ : state) {
        const QString keyword = QString::fromUtf8(keywords[turn++ % keywords.size()]);
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(productionTexts().matches(keyword));
        const Clock::time_point scanned = Clock::now();
        action(keyword);
        finishPendingEvents();
        scan.push_back(milliseconds(scanned - start));
        search.push_back(milliseconds(Clock::now() - scanned));
        if (untimed) {
            state.PauseTiming();
            untimed();
            state.ResumeTiming();
        }
    }
    state.counters["scan_ms"] = median(scan);
    state.counters["search_ms"] = median(search);
    state.counters["ratio"] = median(search) / median(scan);
}

void searchInWindow(benchmark::State &state)
{
    QLineEdit &search = productionWindow().searchField();
    search.setText(QStringLiteral("начало поиска"));
    finishPendingEvents();
    const KeywordPair keywords = state.range(0) == 0 ? KeywordPair{"вариант 12345", "вариант 54321"}
                                                     : KeywordPair{"железобетон", "железобетонн"};
    alternateWithScan(state, keywords,
                      [&search](const QString &keyword) { search.setText(keyword); });
    search.clear();
    finishPendingEvents();
}

void firstKeystrokeInWindow(benchmark::State &state)
{
    QLineEdit &search = productionWindow().searchField();
    search.clear();
    finishPendingEvents();
    alternateWithScan(
        state, {"жел", "вар"}, [&search](const QString &keyword) { search.setText(keyword); },
        [&search] {
            search.clear();
            finishPendingEvents();
        });
}

// The sample service data with the first sample project, as a person running the plug-in meets
// it.
VorinService::ServiceData sampleData()
{
    VorinService::ServiceData data = ServiceRunner::sampleData();
    data.constructionProjects.erase(data.constructionProjects.begin() + 1,
                                    data.constructionProjects.end());
    return data;
}

std::size_t heapBytesInUse()
{
    return mallinfo2().uordblks;
}

// The milliseconds of each repetition of `actions`, run `repetitions` times.
std::vector<double> timedRepetitions(const std::vector<std::function<void()>> &actions,
                                     int repetitions)
{
    std::vector<double> times;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        const Clock::time_point start = Clock::now();
        for (const auto &action : actions) {
            action();
            finishPendingEvents();
        }
        times.push_back(milliseconds(Clock::now() - start));
    }
    return times;
}

void longSession(benchmark::State &state)
{
    // One stand-in host at a time: the production window closes first.
    openProductionWindow.reset();
    MainWindowRig rig(sampleData());
    if (!rig.ready()) {
        state.SkipWithError("the main window did not become ready");
        return;
    }
    rig.window().onTolvoObjectsSelected({5});
    QLineEdit &search = rig.searchField();
    QPushButton &cancel = rig.button(QStringLiteral("propertyView/CancelSearch"));
    QPushButton &assigned = rig.button(QStringLiteral("propertyView/Filter assigned standards"));
    QPushButton &recommended = rig.button(QStringLiteral("Показывать только рекомендуемые"));
    // Six actions: five keystrokes and a cancel.
    const std::vector<std::function<void()>> searching{[&] { search.setText(QStringLiteral("б")); },
                                                       [&] { search.setText(QStringLiteral("бе")); },
                                                       [&] { search.setText(QStringLiteral("бет")); },
                                                       [&] { search.setText(QStringLiteral("бето")); },
                                                       [&] { search.setText(QStringLiteral("бетон")); },
                                                       [&] { cancel.click(); }};
    // Four actions: each filter switched on and off.
    const std::vector<std::function<void()>> toggling{
        [&] { assigned.setChecked(true); }, [&] { assigned.setChecked(false); },
        [&] { recommended.setChecked(true); }, [&] { recommended.setChecked(false); }};
    constexpr int actionsPerRound = 10;
    constexpr int measuredRounds = 100;
    constexpr int totalRounds = 2000;

    for (auto _ : state) {
        const std::vector<double> firstSearch = timedRepetitions(searching, measuredRounds);
        const std::vector<double> firstToggle = timedRepetitions(toggling, measuredRounds);
        // From here on the caches that the first actions fill (patterns, fonts) are full.
        const std::size_t heapBefore = heapBytesInUse();
        for (int round = 2 * measuredRounds; round < totalRounds - 2 * measuredRounds; ++round) {
            timedRepetitions(searching, 1);
            timedRepetitions(toggling, 1);
        }
        const std::size_t heapAfter = heapBytesInUse();
        const std::vector<double> lastSearch = timedRepetitions(searching, measuredRounds);
        const std::vector<double> lastToggle = timedRepetitions(toggling, measuredRounds);

        state.counters["search_ms_first"] = mean(firstSearch);
        state.counters["search_ms_last"] = mean(lastSearch);
        state.counters["toggles_ms_first"] = mean(firstToggle);
        state.counters["toggles_ms_last"] = mean(lastToggle);
        state.counters["heap_bytes_per_action"] =
            (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) /
            ((totalRounds - 4 * measuredRounds) * actionsPerRound);
    }
}

void discardLog(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

BENCHMARK(searchInWindow)->ArgName("everyRow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(firstKeystrokeInWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(longSession)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    qInstallMessageHandler(discardLog);
    _set_com_error_handler(comErrorHandler);
    translate = [](const char *context, const char *sourceText) {
        return QString::fromUtf8(context) + QLatin1Char('/') + QString::fromUtf8(sourceText);
    };
    showError = [](const QString &) {};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    openProductionWindow.reset();
    return 0;
}
