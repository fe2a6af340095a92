#pragma once
// Benchmarks here come in pairs measured in the same run: "<what>/ours" through our layer and
// "<what>/bare" straight on the library underneath. This reporter prints the usual table and then
// one line per pair with the ratio ours / bare, so the overhead is read off directly.

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> m_timePerIteration;
};

/// Runs the registered benchmarks with the ratio reporter.
int runBenchmarks(int argc, char** argv);

} // namespace bench

#define SD_BENCH_MAIN()                                                                                    \
    int main(int argc, char** argv) { return ::bench::runBenchmarks(argc, argv); }
