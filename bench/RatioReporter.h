#pragma once
// Benchmarks here come in pairs measured in the same run: "<what>/ours" through our layer and
// "<what>/bare" straight on the library underneath (arguments, if any, follow: "<what>/ours/200").
// This reporter prints the usual table and then one table of figures: each pair's ratio
// ours / bare, and the figures a program declares a goal for, each beside its goal with PASS or
// MISS, in every reporting mode (aggregates only included).
//
// Every figure is the median over the repetitions (three unless --benchmark_repetitions says
// otherwise), which run interleaved with every other benchmark's in random order. Pairs compare
// CPU time: the steadier figure on a shared machine, and the honest one for single-threaded
// work; a pair whose work spreads over threads measures the process's CPU time
// (MeasureProcessCPUTime) or asks for real time.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

enum class Timing { Cpu, Real };
enum class Better { Lower, Higher };

/// The pair "<pair>/ours", "<pair>/bare" must keep ours / bare at or below `atMost`.
void ratioGoal(const std::string& pair, double atMost, Timing timing = Timing::Cpu);

/// A figure of one benchmark (its name without "/ours"): `figure` is "cpu_time", "real_time"
/// (per iteration, in `scale` units of a second, e.g. 1e6 for µs) or one of its counters (scale 1).
struct FigureGoal {
    std::string title;
    std::string benchmark;
    std::string figure;
    Better better = Better::Lower;
    double goal = 0.0;
    std::string unit;
    double scale = 1.0;
};
void figureGoal(FigureGoal goal);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Measured {
        std::vector<Run> repetitions;
        std::vector<Run> medians;
        std::string error;
    };
    /// The figure's median, or nothing when the benchmark did not run.
    bool figure(const std::string& benchmark, const std::string& figure, double scale, double& out) const;

    std::map<std::string, Measured> m_measured;
};

enum class Order { Interleaved, AsRegistered };

/// Runs the registered benchmarks with the ratio reporter, their repetitions interleaved in
/// random order unless `order` (or the command line) says otherwise.
int runBenchmarks(int argc, char** argv, Order order = Order::Interleaved);

} // namespace bench

#define SD_BENCH_MAIN()                                                                                    \
    int main(int argc, char** argv) { return ::bench::runBenchmarks(argc, argv); }
/// For a program whose benchmarks share state that only their registered order keeps valid.
#define SD_BENCH_MAIN_AS_REGISTERED()                                                                      \
    int main(int argc, char** argv) { return ::bench::runBenchmarks(argc, argv, ::bench::Order::AsRegistered); }
