// The main window's catalogue search and filters as the user meets them: actions on the shown
// window, timed until the GUI thread has done everything the action left before the next one
// (the view laid out, expanded and painted, deferred deletions, posted events). Every search case
// is its own benchmark against the floor of ScannedTexts (the same matching call on the same
// texts, in the same order), the two measured alternately in each iteration in the GUI thread's
// CPU time, and reports floor_ms and subject_ms (medians), their ratio, whether it is within the
// target, and the share of actions that painted the view; the summary after the run gives every
// case and the worst of each kind. The floor leaves out everything but matching: the row index,
// the marks of the accepted rows, the proxies' mappings, and the view's layout and painting.
//   searchInWindow: a new keyword while the search is on, after the text before it (not timed),
//     over 100,000 standards (the keyword cases of KeywordCases.h);
//   firstKeystrokeInWindow: the third character typed, which switches the search on, in a window
//     that searched before and has been idle since (the search cancelled again is not timed);
//   firstKeystrokeAtOnceInWindow, firstKeystrokeAfterIdleInWindow: the same in a window that has
//     not searched yet, typed at once after it opened and after it was idle (reopening the
//     window is not timed);
//   longSession: 20,000 filter and search actions on the sample catalogue in one window;
//     counters give the time of five keystrokes and a cancel and of a filter switched on and
//     off over the first and the last 1,000 actions, and the heap's growth per action
//     (target: the same times at the end as at the start, no growth).
// Target of the search cases: within 3x the floor.

#include "CatalogBenchmarkData.h"
#include "KeywordCases.h"
#include "MainWindowRig.h"
#include "RatioReport.h"
#include "ScannedTexts.h"

#include "ComErrorHandler.h"
#include "ModelExplorerWidget.h"
#include "PluginFunctors.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <comdef.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using CatalogBenchmark::PairedTimes;
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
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
    static const CatalogBenchmark::ScannedTexts texts(*CatalogBenchmark::productionCatalogue());
    return texts;
}

// Counts the paintings of a widget, so that a case can tell that its action was painted.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget &widget)
        : QObject(&widget)
    {
        widget.installEventFilter(this);
    }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

// What the GUI thread does before an action: everything it was left (the window idle), or nothing
// more (the action comes at once).
enum class Before { Idle, AtOnce };

// Runs the case's iterations on the shown window: `prepare` and, unless the action comes at once,
// what it leaves (not timed), then the floor with the keyword and the action with it until the
// GUI thread is done, the floor first in every other iteration. Counts the iterations whose
// action painted the catalogue view.
void alternateWithFloor(benchmark::State &state, const QString &keyword,
                        const std::function<void()> &prepare, const std::function<void()> &action,
                        Before before = Before::Idle)
{
    if (!productionWindow().ready()) {
        state.SkipWithError("the main window did not become ready");
        return;
    }
    productionTexts();
    PairedTimes times;
    int paintedActions = 0;
    CatalogBenchmark::AlternatingOrder alternating;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        if (before == Before::Idle)
            finishPendingEvents();
        const PaintCounter paints(*productionWindow().catalogView().viewport());
        state.ResumeTiming();
        const auto timedFloor = [&] {
            times.floor.push_back(CatalogBenchmark::timedMilliseconds(
                [&] { benchmark::DoNotOptimize(productionTexts().matches(keyword)); }));
        };
        const auto timedAction = [&] {
            times.subject.push_back(CatalogBenchmark::timedMilliseconds([&] {
                action();
                finishPendingEvents();
            }));
            paintedActions += paints.count() > 0 ? 1 : 0;
        };
        alternating.run(timedFloor, timedAction);
    }
    state.counters["painted"] = static_cast<double>(paintedActions) /
                                static_cast<double>(std::max<std::size_t>(times.subject.size(), 1));
    CatalogBenchmark::reportRatio(state, times, 3.0);
}

void searchInWindow(benchmark::State &state, const KeywordCases::Recompute &typed)
{
    const QString before = QString::fromUtf8(typed.before);
    const QString keyword = QString::fromUtf8(typed.keyword);
    alternateWithFloor(
        state, keyword, [before] { productionWindow().searchField().setText(before); },
        [keyword] { productionWindow().searchField().setText(keyword); });
    productionWindow().searchField().clear();
    finishPendingEvents();
}

// Typed in a window that has not searched yet, at once after it opened, before it was ever
// idle, or after it was: reopening the window is not timed, nor is anything the window left to
// do when the floor runs first.
void firstKeystrokeOfTheWindow(benchmark::State &state, const char *typed, Before before)
{
    const QString keyword = QString::fromUtf8(typed);
    alternateWithFloor(
        state, keyword, [] { productionWindow().reopen(); },
        [keyword] { productionWindow().searchField().setText(keyword); }, before);
}

void firstKeystrokeInWindow(benchmark::State &state, const char *typed)
{
    const QString keyword = QString::fromUtf8(typed);
    alternateWithFloor(
        state, keyword, [] { productionWindow().searchField().clear(); },
        [keyword] { productionWindow().searchField().setText(keyword); });
    productionWindow().searchField().clear();
    finishPendingEvents();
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

void registerCases()
{
    for (const KeywordCases::Recompute &typed : KeywordCases::recompute)
        benchmark::RegisterBenchmark(
            (std::string("searchInWindow/") + typed.name).c_str(),
            [typed](benchmark::State &state) { searchInWindow(state, typed); })
            ->Unit(benchmark::kMillisecond);
    for (const char *typed : KeywordCases::firstKeystrokes) {
        benchmark::RegisterBenchmark(
            (std::string("firstKeystrokeInWindow/") + typed).c_str(),
            [typed](benchmark::State &state) { firstKeystrokeInWindow(state, typed); })
            ->Unit(benchmark::kMillisecond);
        for (const Before before : {Before::AtOnce, Before::Idle})
            benchmark::RegisterBenchmark(
                (std::string(before == Before::AtOnce ? "firstKeystrokeAtOnceInWindow/"
                                                      : "firstKeystrokeAfterIdleInWindow/") +
                 typed)
                    .c_str(),
                [typed, before](benchmark::State &state) {
                    firstKeystrokeOfTheWindow(state, typed, before);
                })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(6);
    }
    benchmark::RegisterBenchmark("longSession", longSession)
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    qInstallMessageHandler(discardLog);
    _set_com_error_handler(comErrorHandler);
    translate = [](const char *context, const char *sourceText) {
        return QString::fromUtf8(context) + QLatin1Char('/') + QString::fromUtf8(sourceText);
    };
    showError = [](const QString &) {};
    registerCases();
    const int result = CatalogBenchmark::runBenchmarks(argc, argv);
    openProductionWindow.reset();
    return result;
}
