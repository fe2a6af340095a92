// Headless gameplay at a fixed frame time of 1/60 s, on a level the size of the game's: a real
// car driving with the throttle down, a landing target and finish, 30 zones along the track,
// 60 scoring props, 40 coin pickups, and the level's behaviours (controller, countdown, damage,
// commentary, nitro, distance tracker, result counters).
//   GameplayFrame/ours   one frame of that level with every gameplay behaviour in it
//   GameplayFrame/bare   one frame of the same world without the gameplay behaviours (the
//                        engine, physics and car alone); the ratio is what the behaviours cost
// Each reports "sim_s_per_wall_s": simulated seconds per wall-clock second. Both restart their
// level every 1,800 frames (30 s of game time), outside the timing.

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BarrierColDetections.h"
#include "game/gameplay/CoinsCollect.h"
#include "game/gameplay/DamageManager.h"
#include "game/gameplay/DestinationPoint.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameFailOnSides.h"
#include "game/gameplay/HelpManager.h"
#include "game/gameplay/NitroManager.h"
#include "game/gameplay/ScoreCounterTwo.h"
#include "game/gameplay/StuntSuccessful.h"
#include "game/gameplay/TargetCols.h"
#include "game/gameplay/Timer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kFramesPerRun = 1800;
constexpr double kFrame = 1.0 / 60.0;

engine::GameObject& box(engine::Scene& s, const std::string& name, const glm::vec3& at, const glm::vec3& size,
                        bool isTrigger) {
    auto& o = s.createObject(name);
    o.transform().setLocalPosition(at);
    o.addComponent<engine::BoxCollider>(size).setIsTrigger(isTrigger);
    return o;
}

engine::Text& text(engine::Scene& s, const std::string& name) {
    return s.createObject(name).addComponent<engine::Text>();
}

/// The level; `withGameplay` adds the behaviours that run it.
void buildLevel(engine::Scene& s, bool withGameplay) {
    box(s, "Floor", {0.0f, -0.5f, 500.0f}, {60.0f, 1.0f, 1200.0f}, false);
    auto& car = s.createObject("Car");
    car.setTag("PlayerCar");
    car.transform().setLocalPosition({0.0f, 0.3f, 0.0f});
    car.addComponent<engine::Rigidbody>(1200.0f);
    auto& chassis = s.createObject("Chassis", &car);
    chassis.setTag("PlayerCar");
    chassis.addComponent<engine::BoxCollider>(glm::vec3(1.8f, 0.7f, 4.2f), glm::vec3(0.0f, 0.75f, 0.0f));
    auto& driving = car.addComponent<engine::VehicleController>();
    driving.readsKeyboard = false;
    driving.setThrottle(1.0f);

    box(s, "Target", {0.0f, 1.0f, 60.0f}, {20.0f, 4.0f, 4.0f}, true).setTag("One");
    auto& finish = box(s, "Finish", {0.0f, 1.0f, 900.0f}, {20.0f, 4.0f, 4.0f}, true);
    for (int i = 0; i < 30; ++i) {
        auto& zone = box(s, "Side" + std::to_string(i), {14.0f, 1.0f, 30.0f * static_cast<float>(i)},
                         {4.0f, 4.0f, 20.0f}, true);
        if (withGameplay)
            (i % 2 ? static_cast<engine::Component&>(zone.addComponent<game::GameFailOnSides>())
                   : zone.addComponent<game::StuntSuccessful>());
    }
    for (int i = 0; i < 60; ++i) {
        auto& prop = box(s, "Barrier" + std::to_string(i),
                         {(i % 2 ? 3.0f : -3.0f), 0.5f, 100.0f + 12.0f * static_cast<float>(i)},
                         {1.0f, 1.0f, 1.0f}, false);
        prop.addComponent<engine::Rigidbody>(20.0f);
        if (withGameplay)
            prop.addComponent<game::BarrierColDetections>().BarrierScoreText = &s.createObject("Popup");
    }
    for (int i = 0; i < 40; ++i) {
        auto& coin = box(s, "Coin" + std::to_string(i), {0.0f, 1.0f, 20.0f + 20.0f * static_cast<float>(i)},
                         {1.0f, 1.0f, 1.0f}, true);
        if (withGameplay) coin.addComponent<game::CoinsCollect>();
    }
    if (!withGameplay) return;

    finish.addComponent<game::DestinationPoint>();
    auto& tracker = car.addComponent<game::TargetCols>();
    tracker.FirstPoint = &s.createObject("FirstPoint");
    tracker.LastPoint = &s.createObject("LastPoint");
    tracker.distanceTravelledText = &text(s, "Distance");
    auto& holder = s.createObject("GameController");
    holder.setTag("GameController");
    auto& controller = holder.addComponent<game::GameController>();
    holder.addComponent<game::DamageManager>().healthPercentage = &text(s, "Damage");
    auto& timer = holder.addComponent<game::Timer>();
    timer.TimerText = &text(s, "Time");
    timer.gController = &s.createObject("TimeUp");
    controller.timerManager = &timer;
    controller.Score = &s.createObject("Result").addComponent<game::ScoreCounterTwo>();
    controller.coinsText = &text(s, "Wallet");
    controller.Splashes = &s.createObject("Splashes");
    game::LevelInfo level;
    level.vehiclePosition = &s.createObject("Start");
    level.vehiclePosition->transform().setLocalPosition({0.0f, 0.3f, 0.0f});
    level.levelTime = 3600.0f * 5.0f;
    level.levelDetail = &s.createObject("Scenery");
    controller.levelInfo.push_back(level);
    controller.Vehicles = {&car};
    auto& help = s.createObject("Help").addComponent<game::HelpManager>();
    help.liveCommentaryText = &text(s, "Commentary");
    help.goodGoingStringArrays = {"Good going!"};
    help.tryToImproveStringArrays = {"Keep it on four wheels!"};
    s.createObject("Nitro").addComponent<game::NitroManager>();
}

void runLevel(benchmark::State& state, bool withGameplay) {
    const auto data = std::filesystem::temp_directory_path() / "stuntdrive-bench-gameplay";
    engine::EngineConfig config;
    config.persistentDataDir = data;
    config.inMemoryPrefs = true;
    config.logToStderr = false;
    config.randomSeed = 1;
    auto engine = std::make_unique<engine::Engine>(config);
    engine->prefs().setInt("firstTime", 2); // no first-time help freezing the level
    engine->scenes().registerScene("Level",
                                   [withGameplay](engine::Scene& s) { buildLevel(s, withGameplay); });
    int frame = kFramesPerRun;
    double simulated = 0.0;
    for (auto _ : state) {
        if (frame == kFramesPerRun) {
            state.PauseTiming();
            engine->scenes().loadScene("Level");
            engine->step(kFrame);
            engine->step(kFrame);
            frame = 0;
            state.ResumeTiming();
        }
        engine->step(kFrame);
        simulated += kFrame;
        ++frame;
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    engine.reset();
    std::filesystem::remove_all(data);
}

void GameplayFrameOurs(benchmark::State& state) {
    runLevel(state, true);
}
void GameplayFrameBare(benchmark::State& state) {
    runLevel(state, false);
}

} // namespace

BENCHMARK(GameplayFrameOurs)->Name("GameplayFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(GameplayFrameBare)->Name("GameplayFrame/bare")->Unit(benchmark::kMicrosecond);

SD_BENCH_MAIN();
