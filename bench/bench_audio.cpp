// The mixer's cost on the audio thread: what the device's callback does for 10 ms of sound.
//
//   AudioMix/ours  AudioSystem::mix of 480 frames (10 ms at 48 kHz) with the voices of a drive:
//                  the engine note, wind and tyre loops, two music themes crossfading and a
//                  landing thump started again every 50 ms (with the main thread's frame that
//                  tidies the voices in between, outside the timing); goal: at most 0.5 ms of CPU
//   AudioMix/bare  the same voices summed by a plain loop over their samples (no resampling,
//                  no locks)

#include "bench/RatioReporter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFrames = 480;

std::vector<engine::AudioClipRef> driveClips() {
    namespace s = engine::sounds;
    engine::sounds::Score score{.name = "Bench", .tempo = 140.0f, .lengthBeats = 8.0f, .notes = {}};
    for (int beat = 0; beat < 8; ++beat)
        score.notes.push_back({static_cast<float>(beat), 0.5f, 40 + beat, engine::sounds::Instrument::Bass, 0.8f});
    auto theme = s::render(score);
    return {s::engineHum(), s::wind(), s::squeal(), theme, theme};
}

void AudioMixOurs(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("sd-bench-audio-" + std::to_string(getpid()));
    engine::EngineConfig config;
    config.persistentDataDir = dir;
    config.logToStderr = false;
    config.inMemoryPrefs = true;
    {
        engine::Engine engine(config);
        auto& audio = engine.addModule<engine::AudioSystem>(engine::AudioOptions{.useDevice = false, .mixesOnCall = true});
        for (const auto& clip : driveClips()) audio.playLoop(clip, 0.3f);
        engine.scenes().registerScene("Bench", [](engine::Scene& scene) {
            auto& source = scene.createObject("Thump").addComponent<engine::AudioSource>();
            source.clip = engine::sounds::thump();
            source.playOnAwake = false;
        });
        engine.scenes().loadScene("Bench");
        engine.step(1.0 / 60.0);
        auto* thump = engine::GameObject::find("Thump")->getComponent<engine::AudioSource>();
        std::vector<float> out(kFrames * 2);
        int block = 0;
        for (auto _ : state) {
            if (block++ % 5 == 0) {
                // As a landing does, from the main thread, whose frames also tidy away the voices
                // that have played out (not the audio thread's time, so not counted).
                state.PauseTiming();
                engine.step(1.0 / 60.0);
                thump->playOneShot(thump->clip);
                state.ResumeTiming();
            }
            audio.mix(out.data(), kFrames);
            benchmark::DoNotOptimize(out.data());
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(AudioMixOurs)->Name("AudioMix/ours")->Unit(benchmark::kMicrosecond);

void AudioMixBare(benchmark::State& state) {
    auto clips = driveClips();
    clips.push_back(engine::sounds::thump());
    std::vector<float> out(kFrames * 2);
    std::size_t at = 0;
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (const auto& clip : clips) {
            const auto& samples = clip->samples();
            for (int i = 0; i < kFrames; ++i) {
                const float v = samples[(at + static_cast<std::size_t>(i)) % samples.size()] * 0.3f;
                out[2 * static_cast<std::size_t>(i)] += v;
                out[2 * static_cast<std::size_t>(i) + 1] += v;
            }
        }
        at += kFrames;
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(AudioMixBare)->Name("AudioMix/bare")->Unit(benchmark::kMicrosecond);

const bool goals = [] {
    bench::figureGoal({.title = "mixing 10 ms of a drive's sound on the audio thread",
                       .benchmark = "AudioMix/ours",
                       .figure = "cpu_time",
                       .goal = 500.0,
                       .unit = "us",
                       .scale = 1e6});
    return true;
}();

} // namespace

SD_BENCH_MAIN()
