#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace bench {

namespace {

struct RatioGoal {
    std::string pair;
    double atMost;
    Timing timing;
};

// Built on first use, so a goal registered by a static initialiser in another source file finds
// the list already constructed.
std::vector<RatioGoal>& ratioGoals() {
    static std::vector<RatioGoal> goals;
    return goals;
}

std::vector<FigureGoal>& figureGoals() {
    static std::vector<FigureGoal> goals;
    return goals;
}

// The benchmark's name with its arguments, without the run's settings ("/min_time:2.000",
// "/real_time", "/repetitions:3"), so that repetitions and aggregates meet under one key.
std::string keyOf(const benchmark::BenchmarkReporter::Run& run) {
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
    return key;
}

// Swaps "/ours", five characters, for another side and keeps the arguments after it:
// "FrameLoop/ours/10000" becomes "FrameLoop/bare/10000", or "FrameLoop/10000" for an empty side. A
// name without "/ours" gives an empty string.
std::string withSide(std::string name, const char* side) {
    const auto at = name.find("/ours");
    if (at == std::string::npos) return {};
    return name.replace(at, 5, side);
}

// Takes a copy because it sorts. Two middle values are averaged, so 1, 2, 3, 10 gives 2.5. The
// list must not be empty; figure checks that first.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The library gives time per iteration in the run's own unit. Dividing by units per second makes
// runs comparable: 250 µs becomes 250 / 1e6 = 0.00025 s.
double seconds(const benchmark::BenchmarkReporter::Run& run, Timing timing) {
    const double perIteration = timing == Timing::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
    return perIteration / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

const char* verdict(bool isMet) { return isMet ? "PASS" : "MISS"; }

std::string fmtFigure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// A time in µs, shown in ms once it is that long.
std::string fmtTime(double microseconds) {
    return microseconds >= 1000.0 ? fmtFigure(microseconds / 1000.0) + "ms" : fmtFigure(microseconds) + "us";
}

std::string fmtGoal(const char* sign, double value) { return std::string(sign) + " " + fmtFigure(value); }

} // namespace

void ratioGoal(const std::string& pair, double atMost, Timing timing) {
    ratioGoals().push_back({pair, atMost, timing});
}

void figureGoal(FigureGoal goal) { figureGoals().push_back(std::move(goal)); }

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const auto& run : runs) {
        // Creates the entry even for a failed run, so Finalize can tell a failed benchmark from
        // one that was filtered out.
        Measured& measured = m_measured[keyOf(run)];
        if (run.error_occurred) {
            measured.error = run.error_message;
        } else if (run.run_type == Run::RT_Iteration) {
            measured.repetitions.push_back(run);
        } else if (run.aggregate_name == "median") {
            measured.medians.push_back(run);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

// Returns false and leaves out untouched when the benchmark did not run, reported an error or
// lacks the counter. The scale converts to the goal's unit, as 1e9 turns 1.8e-9 s into 1.8 ns.
bool RatioReporter::figure(const std::string& benchmark, const std::string& figure, double scale,
                           double& out) const {
    auto found = m_measured.find(benchmark);
    if (found == m_measured.end() || !found->second.error.empty()) return false;
    const Measured& measured = found->second;
    auto valueOf = [&](const Run& run, double& value) {
        if (figure == "cpu_time" || figure == "real_time") {
            value = seconds(run, figure == "cpu_time" ? Timing::Cpu : Timing::Real) * scale;
            return true;
        }
        auto counter = run.counters.find(figure);
        if (counter == run.counters.end()) return false;
        value = counter->second.value * scale;
        return true;
    };
    // The library's median when it computed one (it is all there is with aggregates only).
    if (!measured.medians.empty()) return valueOf(measured.medians.back(), out);
    std::vector<double> values;
    for (const Run& run : measured.repetitions) {
        double value = 0.0;
        if (valueOf(run, value)) values.push_back(value);
    }
    if (values.empty()) return false;
    out = median(values);
    return true;
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-58s %12s %12s %10s %10s  %s\n", "measure", "ours", "bare", "figure", "goal", "result");

    // Every pair that ran, with its goal where it has one.
    for (const auto& [name, measured] : m_measured) {
        const std::string bareName = withSide(name, "/bare");
        // Bare entries and those without a bare partner stop here, so a pair yields at most one
        // row.
        if (bareName.empty() || !m_measured.count(bareName)) continue;
        const std::string pair = withSide(name, "");
        const RatioGoal* goal = nullptr;
        // The loop runs to the end, so the last goal registered for a pair counts.
        for (const auto& g : ratioGoals())
            if (g.pair == pair) goal = &g;
        const char* timeName = goal && goal->timing == Timing::Real ? "real_time" : "cpu_time";
        const std::string title = pair + " ours/bare (" + (goal && goal->timing == Timing::Real ? "real" : "cpu") + ")";
        double ours = 0.0, bare = 0.0;
        const std::string& error = !measured.error.empty() ? measured.error : m_measured.at(bareName).error;
        if (!error.empty()) {
            std::printf("%-58s %12s %12s %10s %10s  %s: %s\n", title.c_str(), "-", "-", "-",
                        goal ? fmtGoal("<=", goal->atMost).c_str() : "-", goal ? "MISS" : "error", error.c_str());
            continue;
        }
        // The ratio needs a bare time above zero; without one the pair gets no row.
        if (!figure(name, timeName, 1e6, ours) || !figure(bareName, timeName, 1e6, bare) || bare <= 0.0) continue;
        const double ratio = ours / bare;
        std::printf("%-58s %12s %12s %10.3f %10s  %s\n", title.c_str(), fmtTime(ours).c_str(), fmtTime(bare).c_str(), ratio,
                    goal ? fmtGoal("<=", goal->atMost).c_str() : "-", goal ? verdict(ratio <= goal->atMost) : "");
    }

    for (const auto& goal : figureGoals()) {
        const char* sign = goal.better == Better::Lower ? "<=" : ">=";
        auto found = m_measured.find(goal.benchmark);
        if (found == m_measured.end()) continue; // filtered out of this run
        double value = 0.0;
        // A benchmark that ran but has no value counts as a miss, unlike one that was filtered
        // out.
        if (!found->second.error.empty() || !figure(goal.benchmark, goal.figure, goal.scale, value)) {
            std::printf("%-58s %12s %12s %10s %10s  MISS: %s\n", goal.title.c_str(), "", "", "-",
                        (fmtGoal(sign, goal.goal) + goal.unit).c_str(),
                        found->second.error.empty() ? "not measured" : found->second.error.c_str());
            continue;
        }
        const bool isMet = goal.better == Better::Lower ? value <= goal.goal : value >= goal.goal;
        std::printf("%-58s %12s %12s %10s %10s  %s\n", goal.title.c_str(), "", "",
                    (fmtFigure(value) + goal.unit).c_str(), (fmtGoal(sign, goal.goal) + goal.unit).c_str(),
                    verdict(isMet));
    }
    std::fflush(stdout);
}

int runBenchmarks(int argc, char** argv, Order order) {
    // Three repetitions unless the command line says how many: the figures are their medians.
    // The repetitions of every benchmark are interleaved in random order, so the two sides of a
    // pair meet the same drift of a shared machine instead of one side running all first.
    std::vector<char*> args(argv, argv + argc);
    bool hasRepetitions = false, hasInterleaving = false;
    for (char* a : args) {
        if (std::strncmp(a, "--benchmark_repetitions", 23) == 0) hasRepetitions = true;
        if (std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0) hasInterleaving = true;
    }
    static char repetitions[] = "--benchmark_repetitions=3";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!hasRepetitions) args.push_back(repetitions);
    if (!hasInterleaving && order == Order::Interleaved) args.push_back(interleaving);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
