// The headless runner, as scripts and CI start it.

#include "app/Runner.h"
#include "engine/core/Input.h"
#include "tests/support/TestEngine.h"

#include <cstdio>
#include <fstream>

namespace {

using testing_support::readFile;
using testing_support::ScratchDir;

TEST(HeadlessRunner, RunsTheDemoSceneThroughItsSceneChange) {
    ScratchDir dir;
    app::Options o;
    o.headless = true;
    o.scene = "Demo";
    // The click comes at frame 150, which leaves about 50 frames for the change to DemoEnd and its
    // arrival message.
    o.frames = 200;
    o.dataDir = (dir.path() / "data").string();
    o.logFile = (dir.path() / "log.txt").string();
    o.seed = 1;
    // The demo ends when its button is pressed, as a player would.
    o.inputFile = (dir.path() / "end-demo.txt").string();
    std::ofstream(o.inputFile) << "150 click EndDemo\n";
    EXPECT_EQ(app::runGame(o), 0);
    const std::string log = readFile(o.logFile);
    EXPECT_NE(log.find("Demo: routine took its first step"), std::string::npos) << log;
    EXPECT_NE(log.find("Demo: tick, 1 left"), std::string::npos);
    EXPECT_NE(log.find("Demo: arrived in DemoEnd"), std::string::npos);
    EXPECT_NE(log.find("in scene 'DemoEnd'"), std::string::npos);
}

TEST(HeadlessRunner, AnUnknownSceneOrInputFileIsAClearErrorNotACrash) {
    ScratchDir dir;
    app::Options o;
    o.headless = true;
    o.frames = 5;
    o.dataDir = (dir.path() / "data").string();
    o.logFile = (dir.path() / "log.txt").string();
    o.scene = "NoSuchScene";
    EXPECT_EQ(app::runGame(o), 2);
    EXPECT_NE(readFile(o.logFile).find("There is no scene called 'NoSuchScene'; the scenes are: AdsTestScene, Demo"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(o.dataDir)) << "a run refused on its arguments writes no data folder";

    // A timeline that cannot be read: exit 2, the reason in the log, and no data folder written.
    o.scene.clear();
    const std::filesystem::path longLine = dir.path() / "long-line.txt", huge = dir.path() / "huge.txt";
    std::ofstream(longLine) << "1 key down a\n2 key up " << std::string(5000, 'a') << "\n";
    std::ofstream{huge};
    std::filesystem::resize_file(huge, engine::InputTimeline::kMaxFileBytes + 1);
    struct Case {
        std::filesystem::path input;
        const char* reason;
    };
    const Case cases[] = {
        {dir.path() / "missing.txt", "cannot read input timeline"},
        {dir.path(), "not a regular file"},
        {longLine, "input timeline line 2: longer than 4096 characters"},
        {huge, "bytes, over the limit of 16777216"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.filename().string());
        ScratchDir run;
        o.dataDir = (run.path() / "data").string();
        o.logFile = (run.path() / "log.txt").string();
        o.inputFile = c.input.string();
        EXPECT_EQ(app::runGame(o), 2);
        EXPECT_NE(readFile(o.logFile).find(c.reason), std::string::npos) << readFile(o.logFile);
        EXPECT_FALSE(std::filesystem::exists(o.dataDir));
    }
}

TEST(HeadlessRunner, FrameStatsAreReportedAtTheEndOfTheRun) {
    ScratchDir dir;
    app::Options o;
    o.headless = true;
    o.scene = "Demo";
    o.frames = 30;
    o.frameStats = true;
    o.dataDir = (dir.path() / "data").string();
    o.logFile = (dir.path() / "log.txt").string();
    EXPECT_EQ(app::runGame(o), 0);
    const std::string log = readFile(o.logFile);
    const auto line = log.find("Frame stats: 30 frames, ");
    ASSERT_NE(line, std::string::npos) << log;
    const std::string report = log.substr(line, log.find('\n', line) - line);
    EXPECT_NE(report.find(" fps, frame time p50 "), std::string::npos) << report;
    EXPECT_NE(report.find(", p99 "), std::string::npos) << report;
    // Headless pictures are drawn at the quality's own scale.
    EXPECT_NE(report.find("render scale "), std::string::npos) << report;
}

} // namespace
