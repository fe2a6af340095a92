// Headless gameplay at a fixed frame time of 1/60 s: the real gameplay scene, level 0, the car
// driven down the ramp, over the gap and on to the finish bay.
//
//   HeadlessRun/screenshots:0|1/frames:N  the shipped program (stuntdrive --headless, renderer
//                and every module as the game has them) playing N frames of the level (1200, and
//                6000 with pictures: the level, then its result screen), without pictures or with
//                a screenshot every 300 frames, at quality 0 on one rasteriser thread
//                (LP_NUM_THREADS=1), with an empty shader cache (MESA_SHADER_CACHE_DIR: every
//                shader the pictures need is compiled in the run). sim_per_wall is seconds of
//                play per second of wall time, sim_per_cpu per second of the run's CPU time (all
//                its threads), peak_rss_mb the run's peak resident memory; without
//                screenshots also startup_ms, the wall time of a run of one frame (start-up and
//                exit), and frame_us, what each further frame adds
//   FrameSplit   frames of the same drive in this process, timed by an engine::FrameTimer, in µs
//                per frame: physics (the Bullet world's steps and the delivery of contact
//                callbacks), behaviours (time inside the game's own code: its hooks, timed
//                calls, routine steps, event handlers) and the rest (everything else the engine
//                does in a frame: clocks, input, modules, UI layout and hit tests, the walks'
//                own bookkeeping, destruction). clock_reads is how often the timer read the
//                time-stamp counter per frame (a few ns each, inside the figures); the label
//                lists the phases where the rest goes
//   SoundCapture/ours  frames of the same drive with the game's sound as the shipped program has
//                it headless with --audio-out (the audio module, the music, the mix written to a
//                WAV file on the game clock by a thread of its own); /bare the same frames with no
//                audio module at all. The frame's own CPU time (the goal)
//   SoundCaptureAllThreads/ours  the same on the process's CPU time: the frame and the thread
//                that mixes and writes together (no goal of its own: what the sound costs in all)
//   SoundSilent/ours   the same with the audio module and the music but no output asked for
//                (a plain headless run); /bare as above
//   ReplayRecording  the instant replay's recorder on the same drive: one physics step's poses
//                of the car, its wheels and the props that moved, in µs per step (manual time)

#include "bench/RatioReporter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/net/NetModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/InstantReplay.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/shell/MusicDirector.h"
#include "game/state/PrefKeys.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

std::filesystem::path scratch(const std::string& what = "level") {
    auto p = std::filesystem::temp_directory_path() /
             ("stuntdrive-bench-gameplay-" + std::to_string(::getpid()) + "-" + what);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

/// The saved state of a player who has seen the help and objective and plays level 0 at quality 0.
void setUpSave() {
    namespace keys = game::state::keys;
    keys::firstTime.set(2);
    keys::TotalLevels.set(10);
    keys::UnlockedLevelsCount.set(1);
    keys::QualityLevel.set(0);
}

/// One engine with the gameplay scene loaded at level 0, the help and objective already seen.
/// What of the game's sound a level is played with.
enum class Sound { None, Silent, Captured };

struct Level {
    std::filesystem::path dir = scratch();
    std::unique_ptr<engine::Engine> engine;

    explicit Level(Sound sound = Sound::None) {
        engine::EngineConfig config;
        config.persistentDataDir = dir;
        config.logToStderr = false;
        config.inMemoryPrefs = true;
        engine = std::make_unique<engine::Engine>(config);
        engine::PhysicsWorld::of(*engine);
        engine->addModule<engine::Renderer>(engine::RendererOptions{
            .width = 1280, .height = 720, .isHeadless = true, .mode = engine::RenderMode::OnDemand});
        engine->addModule<engine::UiSystem>();
        if (sound != Sound::None) {
            engine->addModule<engine::AudioSystem>(engine::AudioOptions{
                .useDevice = false, .captureFile = sound == Sound::Captured ? (dir / "run.wav").string() : ""});
            engine->addModule<game::MusicDirector>();
        }
        // Up front, as the game does: a module added in the middle of a frame is not safe.
        engine::net::NetModule::of(*engine);
        game::registerScenes(engine->scenes());
        setUpSave();
        engine->scenes().loadScene("Gameplay");
        engine->step(kFrame);
        engine->step(kFrame);
        // The sounds of the level's start are made as they are first heard, on the thread that
        // writes the file: catching up with it here keeps their making with the rest of the level's
        // set-up, outside the timing (the sounds first heard later are made within it).
        if (auto* audio = engine->module<engine::AudioSystem>()) audio->voiceCount();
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

constexpr int kRunFrames = 1200;
constexpr int kLongRunFrames = 6000;
constexpr int kScreenshotEvery = 300;

struct RunFigures {
    int exitCode = -1;
    double wallSeconds = 0.0, cpuSeconds = 0.0, peakRssMb = 0.0;
};

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

/// Runs the shipped program to the end and reads its wall time, CPU time and peak memory. The
/// driver's shader cache is a new empty folder each run: the figure is that of a first run.
RunFigures runProgram(const std::vector<std::string>& args, const std::filesystem::path& output,
                      const std::filesystem::path& shaderCache) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (!startsWith(*e, "LP_NUM_THREADS=") && !startsWith(*e, "MESA_SHADER_CACHE") &&
            !startsWith(*e, "MESA_GLSL_CACHE"))
            environment.emplace_back(*e);
    environment.emplace_back("LP_NUM_THREADS=1");
    std::filesystem::remove_all(shaderCache);
    std::filesystem::create_directories(shaderCache);
    environment.emplace_back("MESA_SHADER_CACHE_DIR=" + shaderCache.string());
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    RunFigures figures;
    const auto begin = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return figures;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return figures;
    figures.wallSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    figures.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    figures.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return figures;
}

void HeadlessRun(benchmark::State& state) {
    const bool takesScreenshots = state.range(0) != 0;
    const int runFrames = static_cast<int>(state.range(1));
    const auto dir = scratch(takesScreenshots ? "run-shots" : "run");
    {
        std::ofstream(dir / "drive.txt") << "5 throttle 1\n";
    }
    // One run of the shipped program over `frames` frames, from a fresh save.
    auto play = [&](int frames) -> std::optional<RunFigures> {
        const auto data = dir / "data";
        std::filesystem::remove_all(data);
        {
            engine::EngineConfig config;
            config.persistentDataDir = data;
            config.logToStderr = false;
            engine::Engine engine(config);
            setUpSave();
        }
        std::vector<std::string> args = {SD_STUNTDRIVE_PROGRAM, "--headless", "--scene", "Gameplay",
                                         "--frames", std::to_string(frames), "--input",
                                         (dir / "drive.txt").string(), "--data-dir", data.string(),
                                         "--seed", "1"};
        if (takesScreenshots)
            for (int frame = kScreenshotEvery; frame <= frames; frame += kScreenshotEvery) {
                args.emplace_back("--screenshot");
                args.push_back(std::to_string(frame) + ":" + (dir / ("frame" + std::to_string(frame) + ".png")).string());
            }
        const RunFigures run = runProgram(args, dir / "output.txt", dir / "shader-cache");
        if (run.exitCode != 0) {
            state.SkipWithError(("the run failed (exit " + std::to_string(run.exitCode) + "); see " +
                                 (dir / "output.txt").string()).c_str());
            return std::nullopt;
        }
        return run;
    };
    double wall = 0.0, cpu = 0.0, peakRss = 0.0, simulated = 0.0, startup = 0.0;
    for (auto _ : state) {
        const auto run = play(runFrames);
        if (!run) return;
        if (takesScreenshots && !std::filesystem::exists(dir / ("frame" + std::to_string(runFrames) + ".png"))) {
            state.SkipWithError("the run wrote no screenshots");
            return;
        }
        // Where the time goes: a run of one frame is the start-up (and exit); the rest is frames.
        if (!takesScreenshots) {
            const auto first = play(1);
            if (!first) return;
            startup += first->wallSeconds;
        }
        state.SetIterationTime(run->wallSeconds);
        wall += run->wallSeconds;
        cpu += run->cpuSeconds;
        peakRss = std::max(peakRss, run->peakRssMb);
        simulated += runFrames * kFrame;
    }
    if (!takesScreenshots) {
        const double runs = static_cast<double>(state.iterations());
        state.counters["startup_ms"] = startup / runs * 1e3;
        state.counters["frame_us"] = (wall - startup) / runs / (runFrames - 1) * 1e6;
    }
    state.counters["sim_per_wall"] = simulated / wall;
    state.counters["sim_per_cpu"] = simulated / cpu;
    state.counters["peak_rss_mb"] = peakRss;
    std::filesystem::remove_all(dir);
}
// The goals are the level's 1200 frames. The long run with pictures shows what they cost once
// the one-time work (the GL context, the first compile of every shader) is spread over more play.
BENCHMARK(HeadlessRun)
    ->ArgNames({"screenshots", "frames"})
    ->Args({0, kRunFrames})
    ->Args({1, kRunFrames})
    ->Args({1, kLongRunFrames})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void FrameSplit(benchmark::State& state) {
    using Part = engine::FrameTimer::Part;
    engine::FrameTimer timer;
    auto level = std::make_unique<Level>();
    level->car()->setThrottle(1.0f);
    level->engine->setFrameTimer(&timer);
    for (auto _ : state) {
        if (level->isComplete()) {
            // Drive the level again from the start.
            state.PauseTiming();
            level.reset(); // one engine at a time
            level = std::make_unique<Level>();
            level->car()->setThrottle(1.0f);
            level->engine->setFrameTimer(&timer);
            state.ResumeTiming();
        }
        level->engine->step(kFrame);
    }
    const double perFrameUs = 1e6 / static_cast<double>(timer.frames());
    state.counters["physics_us"] = timer.seconds(Part::Physics) * perFrameUs;
    state.counters["behaviours_us"] = timer.seconds(Part::Behaviours) * perFrameUs;
    state.counters["rest_us"] = timer.seconds(Part::Engine) * perFrameUs;
    state.counters["clock_reads"] = static_cast<double>(timer.clockReads()) / static_cast<double>(timer.frames());
    // Where the engine's rest goes, largest first.
    std::vector<std::pair<double, engine::FramePhase>> phases;
    for (engine::FramePhase phase : engine::kFrameSchedule)
        phases.emplace_back(timer.seconds(phase, Part::Engine) * perFrameUs, phase);
    std::sort(phases.begin(), phases.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string label = "rest:";
    for (std::size_t i = 0; i < 5 && i < phases.size(); ++i) {
        char part[64];
        std::snprintf(part, sizeof part, " %s %.2f", engine::framePhaseName(phases[i].second), phases[i].first);
        label += part;
    }
    state.SetLabel(label);
    level->engine->setFrameTimer(nullptr);
}
BENCHMARK(FrameSplit)->Unit(benchmark::kMicrosecond);

/// Frames of the drive, played again from the start whenever the level ends.
void driveFrames(benchmark::State& state, Sound sound) {
    auto level = std::make_unique<Level>(sound);
    level->car()->setThrottle(1.0f);
    for (auto _ : state) {
        if (level->isComplete()) {
            state.PauseTiming();
            level.reset();
            level = std::make_unique<Level>(sound);
            level->car()->setThrottle(1.0f);
            state.ResumeTiming();
        }
        level->engine->step(kFrame);
    }
}
BENCHMARK_CAPTURE(driveFrames, captured, Sound::Captured)->Name("SoundCapture/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(driveFrames, none, Sound::None)->Name("SoundCapture/bare")->Unit(benchmark::kMicrosecond);
// The same pair on the process's CPU time: the frame's thread and the one that mixes and writes.
BENCHMARK_CAPTURE(driveFrames, captured, Sound::Captured)
    ->Name("SoundCaptureAllThreads/ours")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(driveFrames, none, Sound::None)
    ->Name("SoundCaptureAllThreads/bare")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(driveFrames, silent, Sound::Silent)->Name("SoundSilent/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(driveFrames, none, Sound::None)->Name("SoundSilent/bare")->Unit(benchmark::kMicrosecond);

const bool soundGoals = [] {
    bench::ratioGoal("SoundCapture", 1.05);
    bench::ratioGoal("SoundSilent", 1.02);
    return true;
}();

void ReplayRecording(benchmark::State& state) {
    auto level = std::make_unique<Level>();
    level->car()->setThrottle(1.0f);
    auto* replay = game::GameController::Instance.get()->gameObject().getComponent<game::InstantReplay>();
    for (auto _ : state) {
        if (level->isComplete() || !replay) {
            level.reset();
            level = std::make_unique<Level>();
            level->car()->setThrottle(1.0f);
            replay = game::GameController::Instance.get()->gameObject().getComponent<game::InstantReplay>();
        }
        level->engine->step(kFrame);
        // One more recorded step on top of the frame's own, timed alone.
        const auto begin = Clock::now();
        replay->fixedUpdate();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    state.counters["props"] = replay ? static_cast<double>(replay->props.size()) : 0.0;
}
BENCHMARK(ReplayRecording)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

const bool goals = [] {
    using bench::Better;
    bench::figureGoal({"headless gameplay, no screenshots, simulated s per wall s", "HeadlessRun/screenshots:0/frames:1200",
                       "sim_per_wall", Better::Higher, 300.0, "x"});
    bench::figureGoal({"the same, a screenshot every 300 frames, quality 0, one thread", "HeadlessRun/screenshots:1/frames:1200",
                       "sim_per_wall", Better::Higher, 100.0, "x"});
    bench::figureGoal({"peak RSS of a headless gameplay run without screenshots", "HeadlessRun/screenshots:0/frames:1200",
                       "peak_rss_mb", Better::Lower, 80.0, "MB"});
    bench::figureGoal({"engine frame cost outside physics and behaviours", "FrameSplit", "rest_us", Better::Lower,
                       20.0, "us"});
    bench::figureGoal({"instant replay recording, one physics step", "ReplayRecording", "real_time", Better::Lower,
                       5.0, "us", 1e6});
    return true;
}();

} // namespace

SD_BENCH_MAIN();
