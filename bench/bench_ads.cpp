// One full entry-point call, as a game moment makes it: the document's choice, the delay gate,
// and the hand-over along the default failure stack through five networks that have nothing
// (AdMob, Vungle, Unity Ads, AppLovin, AdColony) up to a failure limit of five. It must stay far
// below a frame (16.7 ms at 60 Hz). "bare" makes the same decisions with none of the layer: no
// log lines, no document, no networks to ask.
#include "bench/RatioReporter.h"
#include "engine/ads/AdSandbox.h"
#include "engine/core/Engine.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/AdSettingsModel.h"
#include "game/ads/ORVASettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

const char* const kDocument = R"(<?xml version="1.0"?>
<Bench_SERVER>
  <AdShowDelay Value="0"/>
  <Advertisement Name="GameComplete">
    <SkipCount>0</SkipCount>
    <AdvertisementType Name="Admob"><Percentage>100</Percentage></AdvertisementType>
  </Advertisement>
</Bench_SERVER>
)";

/// A started ad layer whose networks have no fill.
class AdLayer {
public:
    AdLayer() : m_engine(config()) {
        std::ofstream(m_engine.application().persistentDataPath() /
                      (game::ORVASettings::getANDROID_PACKAGE() + ".xml"))
            << kDocument;
        auto& sandbox = engine::ads::AdSandbox::of(m_engine);
        for (const char* network : {"AdMob", "AppLovin", "UnityAds", "AdColony", "Vungle"})
            sandbox.network(network).fill = false;
        m_engine.scenes().registerScene("Bench", [](engine::Scene& scene) {
            scene.createObject("AdInitializer").addComponent<game::AdInitializer>();
        });
        m_engine.scenes().loadScene("Bench");
        for (int i = 0; i < 120 && !game::AdInitializer::initialized; ++i)
            m_engine.step(1.0 / 60.0);
        game::AdInitializer::TotalFailuresToTest = 5;
        m_engine.step(1.0 / 60.0);
    }
    bool isReady() const { return game::AdInitializer::initialized; }

private:
    static engine::EngineConfig config() {
        engine::EngineConfig c;
        c.inMemoryPrefs = true;
        // The game's own sinks: the console, which keeps warnings and errors.
        c.randomSeed = 1;
        c.persistentDataDir = std::filesystem::temp_directory_path() / "stuntdrive-bench-ads";
        return c;
    }
    engine::Engine m_engine;
};

void EntryPointOurs(benchmark::State& state) {
    AdLayer layer;
    if (!layer.isReady()) state.SkipWithError("the ad start-up did not finish");
    for (auto _ : state) {
        // Every call passes the gate, as the first event after the delay does.
        game::AdInitializer::LastTime = -1.0f;
        game::AdInitializer::ShowGameCompleteScreenAdd();
        benchmark::DoNotOptimize(game::AdInitializer::CurrentFailureIndex.get());
    }
    if (game::AdInitializer::CurrentFailureIndex != 5)
        state.SkipWithError("the chain did not run through five networks");
}
BENCHMARK(EntryPointOurs)->Name("AdEntryPoint/ours");

void EntryPointBare(benchmark::State& state) {
    const std::vector<game::AdvertisementType> stack = game::AdSettingsModel::defaultFailureStack();
    const bool isReady[8] = {};
    std::mt19937 generator(1);
    float lastTime = -1.0f;
    for (auto _ : state) {
        lastTime = -1.0f;
        const int r = std::uniform_int_distribution<int>(0, 99)(generator);
        auto type = r < 100 ? game::AdvertisementType::Admob : game::AdvertisementType::NONE;
        const float now = 1.0f;
        if (now - lastTime > 0.0f) {
            lastTime = now;
            int failures = 0;
            while (!isReady[static_cast<int>(type)] && ++failures < 5) {
                auto it = std::find(stack.begin(), stack.end(), type);
                type = it == stack.end() ? game::AdvertisementType::Vungle
                                         : (++it == stack.end() ? stack.front() : *it);
            }
            benchmark::DoNotOptimize(failures);
        }
        benchmark::DoNotOptimize(lastTime);
    }
}
BENCHMARK(EntryPointBare)->Name("AdEntryPoint/bare");

const bool goals = [] {
    bench::figureGoal({.title = "one ad entry-point call, five not-ready networks",
                       .benchmark = "AdEntryPoint/ours",
                       .figure = "cpu_time",
                       .goal = 3.0,
                       .unit = "us",
                       .scale = 1e6});
    return true;
}();

} // namespace

SD_BENCH_MAIN();
