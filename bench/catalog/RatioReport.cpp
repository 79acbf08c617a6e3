/*
 * Times code in the calling thread's CPU milliseconds and turns each benchmark run's floor and
 * subject medians into ratio, target and within counters. reportRatio writes those counters, with
 * the kind as a prefix when it is given. runBenchmarks runs the selected benchmarks through
 * RatioCollector. RatioCollector passes every run on to the console reporter unchanged and also
 * picks up each ratio counter with its matching target, keyed by kind and case. After the run it
 * prints one row per case and the worst case of each kind.
 */
#include "RatioReport.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <time.h>

namespace CatalogBenchmark {

namespace {

// reportRatio writes counters under these names, and collect finds ratio counters by the same
// suffix, so the two sides must keep using these names.
const char ratioName[] = "ratio";
const char targetName[] = "target";
const char withinName[] = "within";

// Takes the element at index size/2, so for an even count it returns the upper of the two middle
// values: for 1, 2, 3, 4 it returns 3. The vector must not be empty; reportRatio checks for that,
// and every Case gets a ratio as soon as it is created.
double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// An empty kind gives the bare name ("ratio"); kind "modelGrowth" gives "modelGrowth_ratio".
std::string counterName(const std::string &kind, const char *name)
{
    return kind.empty() ? std::string(name) : kind + "_" + name;
}

// One case of a kind: the target its last run reported, and one ratio per reported run.
struct Case
{
    double target = 0.0;
    std::vector<double> ratios;
};

// The ratios of every reported run, by kind and case, in the order they ran.
class RatioCollector final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // Only per-iteration runs without an error are collected, so the aggregates from
            // --benchmark_repetitions (mean, median and so on) do not add extra ratios.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                collect(run);
        }
        // Forwarding keeps the console output exactly as the plain reporter would print it.
        ConsoleReporter::ReportRuns(runs);
    }

    void printSummary() const
    {
        if (m_kinds.empty())
            return;
        std::printf("\n%-24s %-40s %4s %7s %7s %7s %7s  %s\n", "kind", "case", "runs", "min",
                    "median", "max", "target", "within");
        for (const std::string &kind : m_kinds) {
            std::string worstName;
            double worst = -1.0;
            double worstTarget = 0.0;
            for (const auto &[name, found] : m_cases.at(kind)) {
                const double middle = median(found.ratios);
                const auto [lowest, highest] =
                    std::minmax_element(found.ratios.begin(), found.ratios.end());
                printRow(kind, name, std::to_string(found.ratios.size()), *lowest, middle, *highest,
                         found.target);
                // The worst case is the one with the highest median relative to its target. With
                // -1 as the starting value, the first case always wins. For example, 1.8 against a
                // target of 2 (0.9) beats 2.4 against a target of 3 (0.8).
                if (middle / found.target > worst / std::max(worstTarget, 1e-9)) {
                    worst = middle;
                    worstName = name;
                    worstTarget = found.target;
                }
            }
            // Passing -1 blanks the runs, minimum and maximum columns through number().
            printRow(kind, "worst: " + worstName, "", -1.0, worst, -1.0, worstTarget);
        }
    }

private:
    void collect(const Run &run)
    {
        // "recompute/жел" splits into the family "recompute" and the case "жел". For "modelBuild"
        // with Arg 10000, the function name has no slash, so the case is just the args, "10000".
        const std::string &fullName = run.run_name.function_name;
        const std::size_t slash = fullName.find('/');
        const std::string family = fullName.substr(0, slash);
        std::string caseName =
            slash == std::string::npos ? std::string() : fullName.substr(slash + 1);
        if (!run.run_name.args.empty())
            caseName += (caseName.empty() ? "" : "/") + run.run_name.args;
        const std::string suffix = ratioName;
        for (const auto &[name, counter] : run.counters) {
            if (name.size() < suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::size_t at = name.size() - suffix.size();
            // Accepts only the exact name "ratio" or names ending in "_ratio", so a counter such
            // as "xratio" is skipped.
            if (at != 0 && name[at - 1] != '_')
                continue;
            // A plain "ratio" is filed under the benchmark's family and looked up with "target".
            // "modelGrowth_ratio" is filed under "modelGrowth" and looked up with
            // "modelGrowth_target". A ratio with no matching target is ignored.
            const std::string kind = at == 0 ? family : name.substr(0, at - 1);
            const auto target = run.counters.find(counterName(at == 0 ? "" : kind, targetName));
            if (target == run.counters.end())
                continue;
            // m_kinds keeps the order in which kinds are first seen, because iterating the map
            // would sort them.
            if (m_cases.find(kind) == m_cases.end())
                m_kinds.push_back(kind);
            auto &cases = m_cases[kind];
            auto found = std::find_if(cases.begin(), cases.end(),
                                      [&](const auto &kept) { return kept.first == caseName; });
            // Cases stay in the order they first ran. Repeated runs of a case add to its ratios
            // and overwrite its target.
            if (found == cases.end())
                found = cases.insert(cases.end(), {caseName, Case()});
            found->second.target = target->second.value;
            found->second.ratios.push_back(counter.value);
        }
    }

    // Pads by characters, not bytes, so that Cyrillic names line up.
    static std::string padded(const std::string &text, std::size_t width)
    {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). "жел" is 6 bytes but
        // 3 characters, so padding it to 24 adds 21 spaces. Text longer than the width is not cut.
        const auto characters = static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
        return text + std::string(width > characters ? width - characters : 0, ' ');
    }

    static void printRow(const std::string &kind, const std::string &name, const std::string &runs,
                         double lowest, double middle, double highest, double target)
    {
        const auto number = [](double value) {
            char text[16] = "";
            // Negative values print as seven spaces, which keeps the columns aligned.
            if (value >= 0.0)
                std::snprintf(text, sizeof text, "%7.2f", value);
            else
                std::snprintf(text, sizeof text, "%7s", "");
            return std::string(text);
        };
        std::printf("%s %s %4s %s %s %s %s  %s\n", padded(kind, 24).c_str(),
                    padded(name, 40).c_str(), runs.c_str(), number(lowest).c_str(),
                    number(middle).c_str(), number(highest).c_str(), number(target).c_str(),
                    middle <= target ? "yes" : "NO");
    }

    std::vector<std::string> m_kinds;
    std::map<std::string, std::vector<std::pair<std::string, Case>>> m_cases;
};

} // namespace

double threadMilliseconds()
{
    timespec now{};
    // This is CPU time used by the calling thread only, so time spent waiting for a processor is
    // not counted.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void reportRatio(benchmark::State &state, const PairedTimes &times, double target)
{
    // A run with no timed iterations reports no counters at all.
    if (times.floor.empty() || times.subject.empty())
        return;
    state.counters["floor_ms"] = median(times.floor);
    state.counters["subject_ms"] = median(times.subject);
    // For example, a floor median of 4 ms and a subject median of 7 ms give a ratio of 1.75.
    reportRatio(state, median(times.subject) / median(times.floor), target);
}

void reportRatio(benchmark::State &state, double ratio, double target, const std::string &kind)
{
    state.counters[counterName(kind, ratioName)] = ratio;
    state.counters[counterName(kind, targetName)] = target;
    state.counters[counterName(kind, withinName)] = ratio <= target ? 1 : 0;
}

int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Flags the benchmark library does not consume make the program return 1 without running
    // anything.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    // The summary is printed after Shutdown, below all of the console output.
    collector.printSummary();
    return 0;
}

} // namespace CatalogBenchmark
