// The explorer and the audit, as the game ships them (headless, no pictures).
//   Explore          one core exploring 20 episodes of up to 3000 frames with every rule on:
//                    simulated seconds per wall second of play, the shrinking of what it
//                    finds aside (goal: at least 300)
//   AuditFrame/ours  one headless gameplay frame of a level being driven, with the audit
//   AuditFrame/bare  the same frame without it (goal: the audit costs at most 10 %)

#include "RatioReporter.h"
#include "app/Explorer.h"
#include "engine/core/Engine.h"
#include "engine/net/NetModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameController.h"
#include "game/scenes/GameAudit.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/PrefKeys.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::filesystem::path scratch(const std::string& what) {
    auto p = std::filesystem::temp_directory_path() /
             ("stuntdrive-bench-explore-" + std::to_string(::getpid()) + "-" + what);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

void Explore(benchmark::State& state) {
    const auto out = scratch("explore");
    app::Options options;
    options.exploreEpisodes = 20;
    options.seed = 11;
    options.frames = 3000;
    options.outDir = out.string();
    double played = 0.0, wall = 0.0;
    for (auto _ : state) {
        app::ExploreFigures figures;
        const auto start = std::chrono::steady_clock::now();
        app::explore(options, &figures);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        played += figures.playedSeconds;
        wall += figures.exploringSeconds; // the shrinking of what it found aside
    }
    state.counters["sim_s_per_wall_s"] = played / wall;
    std::filesystem::remove_all(out);
}
BENCHMARK(Explore)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

/// Level 1 on the track, the help seen, the car on the throttle; with or without the audit.
struct DrivenLevel {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;

    explicit DrivenLevel(bool isAudited) : dir(scratch(isAudited ? "audited" : "bare")) {
        engine::EngineConfig config;
        config.persistentDataDir = dir;
        config.logToStderr = false;
        config.inMemoryPrefs = true;
        engine = std::make_unique<engine::Engine>(config);
        engine::PhysicsWorld::of(*engine);
        engine->addModule<engine::Renderer>(engine::RendererOptions{
            .width = 1280, .height = 720, .isHeadless = true, .mode = engine::RenderMode::OnDemand});
        engine->addModule<engine::UiSystem>();
        engine::net::NetModule::of(*engine);
        if (isAudited) engine->addModule<game::GameAudit>();
        game::registerScenes(engine->scenes());
        namespace keys = game::state::keys;
        keys::firstTime.set(2);
        keys::TotalLevels.set(10);
        keys::UnlockedLevelsCount.set(1);
        keys::QualityLevel.set(0);
        engine->scenes().loadScene("Gameplay");
        engine->step(kFrame);
        engine->step(kFrame);
        auto* controller = game::GameController::Instance.get().get();
        auto* vehicle = controller ? controller->currentVehicleObj.get() : nullptr;
        if (auto* car = vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr) car->setThrottle(1.0f);
    }
    ~DrivenLevel() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
};

void drive(benchmark::State& state, bool isAudited) {
    DrivenLevel level(isAudited);
    for (auto _ : state) level.engine->step(kFrame);
}
void AuditFrameOurs(benchmark::State& state) { drive(state, true); }
void AuditFrameBare(benchmark::State& state) { drive(state, false); }
BENCHMARK(AuditFrameOurs)->Name("AuditFrame/ours")->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(AuditFrameBare)->Name("AuditFrame/bare")->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::ratioGoal("AuditFrame", 1.10);
    bench::figureGoal({"explorer, simulated s per wall s (one core, every rule on)", "Explore", "sim_s_per_wall_s",
                       bench::Better::Higher, 300.0, "", 1.0});
    return bench::runBenchmarks(argc, argv);
}
