// Headless gameplay at a fixed frame time of 1/60 s: the real gameplay scene, level 0, the car
// driven down the ramp, over the gap and on to the finish bay.
//
//   WholeLevel   one level from loading the scene to the result screen; the counter
//                sim_seconds_per_wall_second is how many seconds of game time run per second
//   FrameSplit   frames of the same drive, timed by phase: physics (the Bullet world's steps),
//                behaviours (input, fixed updates, updates, timed calls, routines, late updates)
//                and the rest (UI layout and input, end of frame, destruction), in µs per frame

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/net/NetModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameController.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/PrefKeys.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

/// Marks a point of the frame: its hooks note the time they are called.
struct Stopwatch : engine::EngineModule {
    Clock::time_point frameBegin, fixedMark, renderMark, frameEnd;
    double fixedSum = 0.0; ///< seconds between the two stopwatches' fixed-step hooks
    Stopwatch* partner = nullptr;
    bool isBefore = true;

    void beginFrame() override {
        if (isBefore) {
            frameBegin = Clock::now();
            fixedSum = 0.0;
        }
    }
    void fixedStep(double) override {
        if (isBefore) {
            fixedMark = Clock::now();
        } else {
            partner->fixedSum += std::chrono::duration<double>(Clock::now() - partner->fixedMark).count();
        }
    }
    void render() override {
        if (isBefore) renderMark = Clock::now();
    }
    void endFrame() override {
        if (!isBefore) partner->frameEnd = Clock::now();
    }
};

std::filesystem::path scratch() {
    auto p = std::filesystem::temp_directory_path() / ("stuntdrive-bench-gameplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

/// One engine with the gameplay scene loaded at level 0, the help and objective already seen.
struct Level {
    std::filesystem::path dir = scratch();
    std::unique_ptr<engine::Engine> engine;
    Stopwatch* before = nullptr;
    Stopwatch* after = nullptr;

    Level() {
        engine::EngineConfig config;
        config.persistentDataDir = dir;
        config.logToStderr = false;
        config.inMemoryPrefs = true;
        engine = std::make_unique<engine::Engine>(config);
        before = &engine->addModule<Stopwatch>();
        engine::PhysicsWorld::of(*engine);
        after = &engine->addModule<Stopwatch>();
        after->isBefore = false;
        after->partner = before;
        engine->addModule<engine::UiSystem>();
        // Up front, as the game does: a module added in the middle of a frame is not safe.
        engine::net::NetModule::of(*engine);
        game::registerScenes(engine->scenes());
        namespace keys = game::state::keys;
        keys::firstTime.set(2);
        keys::TotalLevels.set(10);
        keys::UnlockedLevelsCount.set(1);
        engine->scenes().loadScene("Gameplay");
        engine->step(kFrame);
        engine->step(kFrame);
    }
    ~Level() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    engine::VehicleController* car() const {
        auto* controller = game::GameController::Instance.get().get();
        auto* vehicle = controller ? controller->currentVehicleObj.get() : nullptr;
        return vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr;
    }
    bool isComplete() const {
        auto* controller = game::GameController::Instance.get().get();
        return controller && controller->GC_Canvas && controller->GC_Canvas->activeSelf();
    }
};

void WholeLevel(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        level->car()->setThrottle(1.0f);
        state.ResumeTiming();
        int frames = 0;
        while (!level->isComplete() && frames < 60 * 60) {
            level->engine->step(kFrame);
            ++frames;
        }
        simulated += frames * kFrame;
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["sim_seconds_per_wall_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void FrameSplit(benchmark::State& state) {
    auto level = std::make_unique<Level>();
    level->car()->setThrottle(1.0f);
    double physics = 0.0, behaviours = 0.0, rest = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (level->isComplete()) {
            // Drive the level again from the start.
            state.PauseTiming();
            level.reset(); // one engine at a time
            level = std::make_unique<Level>();
            level->car()->setThrottle(1.0f);
            state.ResumeTiming();
        }
        level->engine->step(kFrame);
        const Stopwatch& w = *level->before;
        const double toRender = std::chrono::duration<double>(w.renderMark - w.frameBegin).count();
        physics += w.fixedSum;
        behaviours += toRender - w.fixedSum;
        rest += std::chrono::duration<double>(w.frameEnd - w.renderMark).count();
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["physics_us"] = physics / n * 1e6;
    state.counters["behaviours_us"] = behaviours / n * 1e6;
    state.counters["rest_us"] = rest / n * 1e6;
}
BENCHMARK(FrameSplit)->Unit(benchmark::kMicrosecond);

} // namespace

SD_BENCH_MAIN();
