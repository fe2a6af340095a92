#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, TakesTheHeadlessRunnerOptions) {
    app::Options o;
    // The value -1.5 starts with a dash and must still be taken as the offset, not as another
    // flag.
    auto error = app::parseCommandLine({"--headless", "--scene", "Gameplay", "--frames", "120", "--dt", "0.02",
                                        "--input", "drive.txt", "--data-dir", "/tmp/x", "--seed", "7",
                                        "--config-server", "http://127.0.0.1:8765", "--clock-offset-hours", "-1.5",
                                        "--verbose"},
                                       o);
    ASSERT_FALSE(error) << *error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.scene, "Gameplay");
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.inputFile, "drive.txt");
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.configServer, "http://127.0.0.1:8765");
    EXPECT_DOUBLE_EQ(o.clockOffsetHours, -1.5);
}

TEST(CommandLine, TakesScreenshotsOfFramesAndTheScreenSize) {
    app::Options o;
    // A repeated --screenshot adds an entry, in order. Each value splits into frame and file, so
    // 120:/tmp/b c.PNG gives frame 120 and a path with its space kept; the extension may be in
    // upper case.
    auto error = app::parseCommandLine(
        {"--headless", "--screenshot", "60:out/a.png", "--screenshot", "120:/tmp/b c.PNG", "--size", "640x360"}, o);
    ASSERT_FALSE(error) << *error;
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 60);
    EXPECT_EQ(o.screenshots[0].file, "out/a.png");
    EXPECT_EQ(o.screenshots[1].frame, 120);
    EXPECT_EQ(o.screenshots[1].file, "/tmp/b c.PNG");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
}

TEST(CommandLine, RefusesMalformedValuesWithTheirName) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames"},        {{"--frames", "-3"}, "--frames"}, {{"--frames", "12x"}, "--frames"},
        {{"--dt", "0"}, "--dt"},           {{"--dt", "nan"}, "--dt"},        {{"--dt", "5"}, "--dt"},
        {{"--scene"}, "--scene"},          {{"--bogus"}, "--bogus"},         {{"--seed", "-1"}, "--seed"},
        {{"--screenshot", "shot.png"}, "--screenshot"},    {{"--screenshot", "0:shot.png"}, "--screenshot"},
        {{"--screenshot", "5:shot.jpg"}, "--screenshot"},  {{"--screenshot", "5:.png"}, "--screenshot"},
        {{"--size", "1280"}, "--size"},                    {{"--size", "8x8"}, "--size"},
        {{"--size", "1280x99999"}, "--size"},
        {{"--config-server"}, "--config-server"}, {{"--config-server", "ftp://127.0.0.1"}, "--config-server"},
        {{"--config-server", "127.0.0.1:8765"}, "--config-server"},
        {{"--clock-offset-hours", "inf"}, "--clock-offset-hours"}, {{"--clock-offset-hours", "1e9"}, "--clock-offset-hours"},
        {{"--clock-offset-hours"}, "--clock-offset-hours"},
        {{"--render"}, "--render"}, {{"--render", "sometimes"}, "--render"},
        {{"--audio-out"}, "--audio-out"}, {{"--audio-out", "run.mp3"}, "--audio-out"}, {{"--audio-out", ".wav"}, "--audio-out"},
        {{"--levels", "0-3"}, "--levels"}, {{"--levels", "11"}, "--levels"}, {{"--levels", "3-1"}, "--levels"},
        {{"--levels", "1,"}, "--levels"}, {{"--levels"}, "--levels"}, {{"--ramps", "3"}, "--ramps"},
        {{"--cars", "9"}, "--cars"}, {{"--drives", "good,fast"}, "--drives"}, {{"--drives", ""}, "--drives"},
    };
    for (const auto& c : cases) {
        app::Options o;
        auto error = app::parseCommandLine(c.args, o);
        ASSERT_TRUE(error) << c.args[0];
        EXPECT_NE(error->find(c.mentions), std::string::npos) << *error;
    }
}

TEST(CommandLine, PlaytestTakesChoicesAndDefaultsToTheWholeMatrixOnTheFirstCar) {
    using game::playtest::DriveKind;
    app::Options o;
    ASSERT_FALSE(app::parseCommandLine({"--playtest", "--levels", "1-3,7", "--ramps", "2", "--drives", "late,good"}, o));
    EXPECT_TRUE(o.playtest);
    EXPECT_EQ(o.playLevels, (std::vector<int>{0, 1, 2, 6}));
    EXPECT_EQ(o.playRamps, (std::vector<int>{2}));
    EXPECT_EQ(o.playCars, (std::vector<int>{0}));
    EXPECT_EQ(o.playDrives, (std::vector<DriveKind>{DriveKind::Late, DriveKind::Good}));

    app::Options all;
    ASSERT_FALSE(app::parseCommandLine({"--playtest", "--cars", "all"}, all));
    EXPECT_EQ(all.playLevels.size(), 10u);
    EXPECT_EQ(all.playRamps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(all.playCars.size(), 9u);
    EXPECT_EQ(all.playDrives.size(), 6u);
}

TEST(CommandLine, RenderModeIsChosenByName) {
    app::Options o;
    EXPECT_EQ(o.render, app::RenderWhen::Default);
    // The same Options object is used twice, so the later choice has to replace the earlier one.
    ASSERT_FALSE(app::parseCommandLine({"--render", "every-frame"}, o));
    EXPECT_EQ(o.render, app::RenderWhen::EveryFrame);
    ASSERT_FALSE(app::parseCommandLine({"--render", "on-demand"}, o));
    EXPECT_EQ(o.render, app::RenderWhen::OnDemand);
}

TEST(CommandLine, HelpExplainsEveryFlagItLists) {
    const std::string help = app::usage();
    // The synopsis is everything before the first line that begins with two spaces and a flag.
    const std::string synopsis = help.substr(0, help.find("\n  --"));
    std::vector<std::string> flags;
    for (std::size_t at = synopsis.find("--"); at != std::string::npos; at = synopsis.find("--", at + 2))
        flags.push_back(synopsis.substr(at, synopsis.find_first_of(" ]", at) - at));
    // Without this minimum, a changed help layout could leave the list empty and the loop would
    // pass unchecked.
    ASSERT_GE(flags.size(), 10u);
    for (const std::string& flag : flags) {
        EXPECT_NE(help.find("\n  " + flag + " "), std::string::npos) << flag << " is listed but not explained";
        app::Options o;
        const auto error = app::parseCommandLine({flag}, o);
        // A flag given alone may fail for want of its value; only an error containing "unknown"
        // shows that the parser does not take it.
        EXPECT_TRUE(!error || error->find("unknown") == std::string::npos) << flag << " is listed but not taken";
    }
}

} // namespace
