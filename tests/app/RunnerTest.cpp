// The headless runner, as scripts and CI start it.

#include "app/Runner.h"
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
    EXPECT_NE(readFile(o.logFile).find("There is no scene called 'NoSuchScene'"), std::string::npos);

    o.scene.clear();
    o.inputFile = (dir.path() / "missing.txt").string();
    EXPECT_EQ(app::runGame(o), 2);
    EXPECT_NE(readFile(o.logFile).find("cannot read input timeline"), std::string::npos);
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
