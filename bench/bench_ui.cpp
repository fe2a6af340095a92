// The UI's cost per frame, laid out and taking input but not drawn (no renderer), over a canvas
// of N panels in rows of ten, each with a label, and one button.
//
//   UiStatic/ours/N      a frame in which nothing of the UI changes
//   UiTextChange/ours/N  a frame in which one label's text changes
// (N = 100, 1,000, 3,000). The figures are whole frames, the engine's empty frame included.

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace ui = engine::ui;
using engine::Anchor;

std::filesystem::path scratchFolder() {
    auto p = std::filesystem::temp_directory_path() / ("stuntdrive-bench-ui-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

void uiFrames(benchmark::State& state, bool changesText) {
    const int panels = static_cast<int>(state.range(0));
    const auto dir = scratchFolder();
    {
        engine::EngineConfig config;
        config.persistentDataDir = dir;
        config.logToStderr = false;
        config.inMemoryPrefs = true;
        engine::Engine e(config);
        e.addModule<engine::UiSystem>();
        engine::Text* label = nullptr;
        e.scenes().registerScene("Panels", [&](engine::Scene& s) {
            auto& canvas = ui::canvas(s, "Canvas");
            for (int i = 0; i < panels; ++i) {
                const glm::vec2 at{static_cast<float>(i % 10) * 120.0f - 540.0f, 300.0f - static_cast<float>(i / 10) * 6.0f};
                auto& panel = ui::panel(canvas, "Panel" + std::to_string(i), {Anchor::Center, at, {110, 40}});
                auto& text = ui::text(panel.gameObject(), "Label", "panel", {Anchor::Stretch, {0, 0}, {0, 0}}, 18);
                if (i == panels / 2) label = &text;
            }
            ui::button(canvas, "Button", "OK", {Anchor::Bottom, {0, 40}, {200, 60}});
        });
        e.scenes().loadScene("Panels");
        for (int i = 0; i < 3; ++i) e.step(1.0 / 60.0);
        int frame = 0;
        for (auto _ : state) {
            if (changesText) label->text = (++frame % 2) ? "changed" : "panel";
            e.step(1.0 / 60.0);
        }
    }
    std::filesystem::remove_all(dir);
}

void UiStatic(benchmark::State& state) { uiFrames(state, false); }
void UiTextChange(benchmark::State& state) { uiFrames(state, true); }

BENCHMARK(UiStatic)->Name("UiStatic/ours")->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiTextChange)->Name("UiTextChange/ours")->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

const bool goals = [] {
    bench::figureGoal({.title = "UI frame, 1,000 panels, nothing changed",
                       .benchmark = "UiStatic/ours/1000",
                       .figure = "cpu_time",
                       .goal = 20.0,
                       .unit = "µs",
                       .scale = 1e6});
    bench::figureGoal({.title = "UI frame, 1,000 panels, one text changed",
                       .benchmark = "UiTextChange/ours/1000",
                       .figure = "cpu_time",
                       .goal = 60.0,
                       .unit = "µs",
                       .scale = 1e6});
    return true;
}();

} // namespace

SD_BENCH_MAIN()
