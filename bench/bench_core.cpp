// The engine core's costs: one frame with many live behaviours, and one preference write.
//
//   FrameLoop/ours/N Engine::step over N behaviours (10,000 and 100,000) that each override update
//                    (plus N that override nothing, which must cost nothing per frame);
//                    per_behaviour is the frame's cost divided by N
//   FrameLoop/bare/N the same N virtual calls from a plain vector
//   MixedFrameLoop/ours/10000  the same over 10,000 behaviours of 20 classes, created in a
//                    shuffled order (what a real scene is like: classes mixed, not in runs)
//   EmptyFrame/ours  Engine::step over a scene with nothing in it: what every frame costs
//                    before any behaviour runs
//   PrefsWrite/ours  Prefs::setInt of one key (SQLite WAL upsert, committed, plus the cache)
//   PrefsWrite/bare  the same upsert with bare SQLite calls on an identical database

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

namespace {

struct Counter : engine::Behaviour {
    SD_COMPONENT(Counter, engine::Behaviour)

public:
    int ticks = 0;
    void update() override { ++ticks; }
};

struct Idle : engine::Behaviour {
    SD_COMPONENT(Idle, engine::Behaviour)
};

// Twenty classes of updating behaviour, each with a little state of its own.
#define SD_MIXED_BEHAVIOUR(N)                                                                              \
    struct Mixed##N : engine::Behaviour {                                                                  \
        SD_COMPONENT(Mixed##N, engine::Behaviour)                                                          \
    public:                                                                                                \
        int ticks = 0;                                                                                     \
        float state[N % 4 + 1] = {};                                                                       \
        void update() override {                                                                           \
            ticks += N;                                                                                    \
            state[0] += 1.0f;                                                                              \
        }                                                                                                  \
    };
SD_MIXED_BEHAVIOUR(0)
SD_MIXED_BEHAVIOUR(1)
SD_MIXED_BEHAVIOUR(2)
SD_MIXED_BEHAVIOUR(3)
SD_MIXED_BEHAVIOUR(4)
SD_MIXED_BEHAVIOUR(5)
SD_MIXED_BEHAVIOUR(6)
SD_MIXED_BEHAVIOUR(7)
SD_MIXED_BEHAVIOUR(8)
SD_MIXED_BEHAVIOUR(9)
SD_MIXED_BEHAVIOUR(10)
SD_MIXED_BEHAVIOUR(11)
SD_MIXED_BEHAVIOUR(12)
SD_MIXED_BEHAVIOUR(13)
SD_MIXED_BEHAVIOUR(14)
SD_MIXED_BEHAVIOUR(15)
SD_MIXED_BEHAVIOUR(16)
SD_MIXED_BEHAVIOUR(17)
SD_MIXED_BEHAVIOUR(18)
SD_MIXED_BEHAVIOUR(19)
#undef SD_MIXED_BEHAVIOUR

template <class... Classes>
std::array<std::function<void(engine::GameObject&)>, sizeof...(Classes)> adders() {
    return {[](engine::GameObject& o) { o.addComponent<Classes>(); }...};
}

std::filesystem::path scratch(const char* what) {
    auto p = std::filesystem::temp_directory_path() /
             ("stuntdrive-bench-" + std::to_string(::getpid()) + "-" + what);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

// An engine that logs nowhere and keeps its preferences in memory.
engine::EngineConfig quietConfig(const std::filesystem::path& dir) {
    engine::EngineConfig config;
    config.persistentDataDir = dir;
    config.logToStderr = false;
    config.inMemoryPrefs = true;
    return config;
}

// Seconds per updating behaviour and frame (the reporter shows it in ns).
benchmark::Counter perBehaviour(std::int64_t behaviours) {
    return benchmark::Counter(static_cast<double>(behaviours),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FrameLoopOurs(benchmark::State& state) {
    const auto behaviours = static_cast<int>(state.range(0));
    auto dir = scratch("frame");
    {
        engine::Engine e(quietConfig(dir));
        e.scenes().registerScene("Many", [behaviours](engine::Scene& s) {
            for (int i = 0; i < behaviours; ++i) {
                auto& o = s.createObject("o");
                o.addComponent<Counter>();
                o.addComponent<Idle>();
            }
        });
        e.scenes().loadScene("Many");
        e.step(1.0 / 60.0);
        for (auto _ : state) e.step(1.0 / 60.0);
        state.counters["per_behaviour"] = perBehaviour(behaviours);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(FrameLoopOurs)->Name("FrameLoop/ours")->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void MixedFrameLoopOurs(benchmark::State& state) {
    const auto behaviours = static_cast<int>(state.range(0));
    const auto add = adders<Mixed0, Mixed1, Mixed2, Mixed3, Mixed4, Mixed5, Mixed6, Mixed7, Mixed8, Mixed9, Mixed10,
                            Mixed11, Mixed12, Mixed13, Mixed14, Mixed15, Mixed16, Mixed17, Mixed18, Mixed19>();
    std::vector<std::size_t> order(static_cast<std::size_t>(behaviours));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i % add.size();
    std::shuffle(order.begin(), order.end(), std::mt19937(20));
    auto dir = scratch("mixed");
    {
        engine::Engine e(quietConfig(dir));
        e.scenes().registerScene("Mixed", [&](engine::Scene& s) {
            for (std::size_t kind : order) add[kind](s.createObject("o"));
        });
        e.scenes().loadScene("Mixed");
        e.step(1.0 / 60.0);
        for (auto _ : state) e.step(1.0 / 60.0);
        state.counters["per_behaviour"] = perBehaviour(behaviours);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(MixedFrameLoopOurs)->Name("MixedFrameLoop/ours")->Arg(10000)->Unit(benchmark::kMicrosecond);

void EmptyFrameOurs(benchmark::State& state) {
    auto dir = scratch("empty");
    {
        engine::Engine e(quietConfig(dir));
        e.step(1.0 / 60.0);
        for (auto _ : state) e.step(1.0 / 60.0);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(EmptyFrameOurs)->Name("EmptyFrame/ours")->Unit(benchmark::kNanosecond);

void FrameLoopBare(benchmark::State& state) {
    struct Base {
        virtual ~Base() = default;
        virtual void update() = 0;
    };
    struct Plain : Base {
        int ticks = 0;
        void update() override { ++ticks; }
    };
    const auto behaviours = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Base>> items;
    for (int i = 0; i < behaviours; ++i) items.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& b : items) b->update();
        benchmark::ClobberMemory();
    }
    state.counters["per_behaviour"] = perBehaviour(behaviours);
}
BENCHMARK(FrameLoopBare)->Name("FrameLoop/bare")->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void PrefsWriteOurs(benchmark::State& state) {
    auto dir = scratch("prefs-ours");
    {
        engine::Prefs prefs(dir / "prefs.sqlite");
        int i = 0;
        for (auto _ : state) prefs.setInt("TotalCoins", ++i);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(PrefsWriteOurs)->Name("PrefsWrite/ours")->Unit(benchmark::kMicrosecond);

void PrefsWriteBare(benchmark::State& state) {
    auto dir = scratch("prefs-bare");
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, "TotalCoins", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, ++i);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("upsert failed");
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(PrefsWriteBare)->Name("PrefsWrite/bare")->Unit(benchmark::kMicrosecond);

const bool goals = [] {
    for (const auto& [behaviours, goal] : {std::pair{"10000", 2.0}, std::pair{"100000", 3.0}})
        bench::figureGoal({.title = std::string("frame-loop cost per updating behaviour, ") + behaviours,
                           .benchmark = std::string("FrameLoop/ours/") + behaviours,
                           .figure = "per_behaviour",
                           .goal = goal,
                           .unit = "ns",
                           .scale = 1e9});
    bench::figureGoal({.title = "frame-loop cost per updating behaviour, 10000 of 20 mixed classes",
                       .benchmark = "MixedFrameLoop/ours/10000",
                       .figure = "per_behaviour",
                       .goal = 3.0,
                       .unit = "ns",
                       .scale = 1e9});
    return true;
}();

} // namespace

SD_BENCH_MAIN()
