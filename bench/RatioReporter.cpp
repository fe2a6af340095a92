#include "RatioReporter.h"

#include <cstdio>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const auto& run : runs)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            m_timePerIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    bool header = false;
    for (const auto& [name, ours] : m_timePerIteration) {
        auto at = name.find("/ours");
        if (at == std::string::npos) continue;
        std::string bareName = name;
        bareName.replace(at, 5, "/bare");
        auto bare = m_timePerIteration.find(bareName);
        if (bare == m_timePerIteration.end() || bare->second <= 0.0) continue;
        if (!header) {
            std::printf("\n%-60s %14s %14s %8s\n", "pair (ours vs bare)", "ours", "bare", "ratio");
            header = true;
        }
        std::printf("%-60s %14.1f %14.1f %8.3f\n", name.c_str(), ours, bare->second, ours / bare->second);
    }
    std::fflush(stdout);
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
