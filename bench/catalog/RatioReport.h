#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Every case of a benchmark against its floor reports its own ratio, and the program prints
// them all after the run, with the worst of each kind.
namespace CatalogBenchmark {

// The milliseconds of CPU time the calling thread has used: what the cases time, since on a
// machine shared with other work the wall clock also counts the time the thread waited for a
// processor, which neither the floor nor the subject asked for.
double threadMilliseconds();

// Calls `work` and returns the thread's CPU milliseconds it took.
template<typename Work>
double timedMilliseconds(Work &&work)
{
    const double start = threadMilliseconds();
    work();
    return threadMilliseconds() - start;
}

// The milliseconds of one case's iterations: its floor and the subject, measured alternately.
struct PairedTimes
{
    std::vector<double> floor;
    std::vector<double> subject;
};

// Runs a case's floor and its subject in each iteration, the floor first in every other one, so
// that neither always finds the caches as the other left them.
class AlternatingOrder
{
public:
    template<typename Floor, typename Subject>
    void run(const Floor &floor, const Subject &subject)
    {
        if (m_floorFirst) {
            floor();
            subject();
        } else {
            subject();
            floor();
        }
        m_floorFirst = !m_floorFirst;
    }

private:
    bool m_floorFirst = true;
};

// Sets the run's counters: floor_ms and subject_ms, the medians of its iterations; ratio, their
// quotient; target; within, 1 when the ratio is within the target and 0 otherwise. The summary
// takes every reported run's ratio under the benchmark's first name part (the kind of case),
// the rest of its name being the case.
void reportRatio(benchmark::State &state, const PairedTimes &times, double target);
// The same for a ratio measured otherwise; `kind` names it when the run reports more than one
// (the counters are then kind_ratio, kind_target and kind_within, and the summary lists the
// ratio under `kind`).
void reportRatio(benchmark::State &state, double ratio, double target,
                 const std::string &kind = std::string());

// Runs the benchmarks the command line selects, printing them as benchmark_main does, and then
// every case with the minimum, median and maximum of its runs' ratios (several runs with
// --benchmark_repetitions), whether that median is within the target, and the worst case of
// each kind.
int runBenchmarks(int argc, char **argv);

} // namespace CatalogBenchmark
