// The sound of whole runs, heard through --audio-out: the file a headless run writes, and what
// is in it.

#include "app/Runner.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::readFile;
using testing_support::readWav;
using testing_support::Recording;

/// Past the first-time help, then down the descent on the throttle.
constexpr const char* kDownTheDescent = "5 click AirHelpOk\n"
                                        "20 key down w\n";

struct RecordedRun {
    int status = -1;
    std::filesystem::path wav;
    std::string log;
};

RecordedRun runGameplay(const std::filesystem::path& folder, const std::string& input, int frames, std::uint32_t seed = 3) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "input.txt") << input;
    app::Options options;
    options.headless = true;
    options.scene = "Gameplay";
    options.frames = frames;
    options.seed = seed;
    options.dataDir = (folder / "data").string();
    options.logFile = (folder / "log.txt").string();
    options.inputFile = (folder / "input.txt").string();
    options.audioOut = (folder / "run.wav").string();
    options.width = 160;
    options.height = 90;
    RecordedRun run;
    run.status = app::runGame(options);
    run.wav = options.audioOut;
    run.log = readFile(options.logFile);
    return run;
}

TEST(AudioOut, AHeadlessRunWritesItsSoundOnTheGameClockTheSameEveryTime) {
    testing_support::ScratchDir scratch;
    const RecordedRun first = runGameplay(scratch.path() / "a", kDownTheDescent, 120);
    const RecordedRun second = runGameplay(scratch.path() / "b", kDownTheDescent, 120);
    ASSERT_EQ(first.status, 0) << first.log;
    ASSERT_EQ(second.status, 0) << second.log;
    const auto recording = readWav(first.wav);
    ASSERT_TRUE(recording) << first.log;
    EXPECT_EQ(recording->sampleRate, 48000);
    EXPECT_EQ(recording->channels, 2);
    // Two seconds of game time, to the sample.
    EXPECT_EQ(recording->mono.size(), 96000u);
    EXPECT_EQ(readFile(first.wav), readFile(second.wav));
}

TEST(AudioOut, TheEngineNoteRisesWithTheCarsSpeedDownTheDescent) {
    testing_support::ScratchDir scratch;
    const RecordedRun run = runGameplay(scratch.path(), kDownTheDescent, 200);
    ASSERT_EQ(run.status, 0) << run.log;
    const auto recording = readWav(run.wav);
    ASSERT_TRUE(recording);
    // Just after the throttle goes down, and near the bottom of the descent: the note's period,
    // from the mix, in the range an engine's firing note can take.
    const double slow = recording->pitch(0.40, 0.70, 20.0, 400.0);
    const double fast = recording->pitch(2.80, 3.20, 20.0, 400.0);
    EXPECT_GT(slow, 20.0);
    EXPECT_GT(fast, slow * 1.3) << "slow " << slow << " Hz, fast " << fast << " Hz";
    EXPECT_GT(recording->rms(2.8, 3.2), recording->rms(0.4, 0.7)) << "the engine works harder at speed";
}

TEST(AudioOut, AFirstStartHasMusicWithinTwoSeconds) {
    testing_support::ScratchDir scratch;
    app::Options options;
    options.headless = true;
    options.frames = 150;
    options.seed = 1;
    options.dataDir = (scratch.path() / "data").string();
    options.audioOut = (scratch.path() / "start.wav").string();
    options.width = 160;
    options.height = 90;
    ASSERT_EQ(app::runGame(options), 0);
    const auto recording = readWav(options.audioOut);
    ASSERT_TRUE(recording);
    EXPECT_GT(recording->rms(1.5, 2.5), 0.02);
}

TEST(AudioOut, AFileThatCannotBeWrittenIsALogLineAndTheRunGoesOn) {
    testing_support::ScratchDir scratch;
    std::filesystem::create_directories(scratch.path() / "no" / "folder.wav");
    app::Options options;
    options.headless = true;
    options.scene = "Demo";
    options.frames = 10;
    options.dataDir = (scratch.path() / "data").string();
    options.logFile = (scratch.path() / "log.txt").string();
    options.audioOut = (scratch.path() / "no" / "folder.wav").string();
    EXPECT_EQ(app::runGame(options), 1) << "the sound asked for was not written";
    const std::string log = readFile(options.logFile);
    EXPECT_NE(log.find("cannot write the mix to"), std::string::npos) << log;
    EXPECT_NE(log.find("Headless run ended after 10 frames"), std::string::npos) << log;
}

} // namespace
