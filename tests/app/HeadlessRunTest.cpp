// The stuntdrive program's headless run, end to end: the demo scene, scripted input through the
// UI's timeline commands, and screenshots of chosen frames.

#include "DevConfigServer.h"
#include "app/Runner.h"
#include "engine/render/Texture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testing_support::readFile;

// The two shots sit around the scripted commands: frame 6 comes after the slider is set at 5 and
// before the click at 8, and frame 12 comes after the click. So the first picture must show the
// demo and the second the scene the click leads to.
TEST(HeadlessRun, TheDemoIsDrivenByItsHudAndPhotographedAtTheFramesAsked) {
    testing_support::ScratchDir scratch;
    const auto before = scratch.path() / "before.png", after = scratch.path() / "after.png";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before runGame reads it.
    std::ofstream(scratch.path() / "input.txt") << "5 slider SpeedSlider 360\n"
                                                   "8 click EndDemo\n";
    app::Options options;
    options.headless = true;
    options.scene = "Demo";
    options.dataDir = (scratch.path() / "data").string();
    options.inputFile = (scratch.path() / "input.txt").string();
    options.width = 320;
    options.height = 180;
    options.screenshots = {{6, before.string()}, {12, after.string()}};
    ASSERT_EQ(app::runGame(options), 0);

    auto demo = engine::Texture::load(before);
    auto end = engine::Texture::load(after);
    ASSERT_TRUE(demo);
    ASSERT_TRUE(end);
    EXPECT_EQ(demo->size(), glm::ivec2(320, 180));
    // The sky sample at x = 300 of 320 stays far from the HUD sample at x = 10; x = 160 is the
    // middle column. The bounds below are loose, testing hue and darkness and not exact colours.
    const engine::Color sky = demo->pixel(300, 5), box = demo->pixel(160, 118), hud = demo->pixel(10, 10);
    EXPECT_GT(sky.b, sky.r) << "sky";
    EXPECT_GT(box.r, 0.6f) << "the red box";
    EXPECT_LT(box.g, 0.2f) << "the red box";
    EXPECT_LT(hud.r + hud.g + hud.b, 1.0f) << "the HUD's dark panel";
    // The end scene is a plain dark room: the click reached the button.
    const engine::Color room = end->pixel(300, 5);
    EXPECT_LT(room.r + room.g + room.b, 0.5f);
}

/// The log without the lines that name a run's own files, and without the graphics card's line,
/// which an on-demand run writes when its first picture is due.
std::string logOfTheGame(const std::string& log, const std::string& folder) {
    std::string out, line;
    std::istringstream in(log);
    while (std::getline(in, line))
        if (line.find(folder) == std::string::npos && line.find("Graphics: ") == std::string::npos)
            out += line + "\n";
    return out;
}

TEST(HeadlessRun, DrawingOnlyTheScreenshotFramesEndsInTheSameStateWithTheSamePictures) {
    testing_support::ScratchDir scratch;
    struct Case {
        std::string scene;
        std::string timeline;
        int frames;
        int early, late;
        /// A line the log must have, which says the case plays what it means to.
        std::string logSays;
    };
    const Case cases[] = {
        // Past the first-time help, then down the descent, steering a little, in the snow; the
        // nitro lit and then the brakes on hard, so the late picture has the flame, the wider view,
        // tyre smoke and skid marks in it, and the coins picked up fly to the counter. This seed's
        // world is the snowy one, under the turning sky: the flakes and the sky's angle are worked
        // out only for the frames drawn.
        {"Gameplay",
         "5 click AirHelpOk\n20 key down w\n110 key down d\n120 nitro on\n140 key up d\n150 nitro off\n"
         "155 key up w\n155 brake 1\n",
         180, 60, 170, "Snow Env"},
        // The main menu once its first notices are closed: the car on the turntable has turned
        // between the two pictures.
        {"MainMenu",
         "100 click DailyRewardDialogue/Window/CloseButton\n115 click PrivacyDialogue/Window/DoneButton\n"
         "130 click InformationDialogue/Window/DoneButton\n",
         200, 140, 195, "Headless run ended after 200 frames"},
        // The garage, from the pause menu: the walker strides to the bay in front, its limbs
        // posed only for the frames drawn.
        {"Gameplay",
         "5 click AirHelpOk\n7 click ObjectiveOk\n9 click PauseButton\n12 click GarageButton\n"
         "20 waitfor \"Step in front of a car\" 900\n40 key down w\n",
         200, 150, 195, "current vehicle index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + ": " + c.logSays);
        const std::string caseName = std::to_string(&c - cases);
        std::ofstream(scratch.path() / (caseName + ".txt")) << c.timeline;
        struct Run {
            app::RenderWhen render;
            std::string name;
            std::string log;
            engine::TextureRef early, late;
        };
        Run runs[] = {{app::RenderWhen::EveryFrame, "every", {}, {}, {}},
                      {app::RenderWhen::OnDemand, "demand", {}, {}, {}}};
        for (Run& run : runs) {
            const auto folder = scratch.path() / caseName / run.name;
            std::filesystem::create_directories(folder);
            app::Options options;
            options.headless = true;
            options.render = run.render;
            options.scene = c.scene;
            options.frames = c.frames;
            options.seed = 3;
            options.dataDir = (folder / "data").string();
            options.logFile = (folder / "log.txt").string();
            options.inputFile = (scratch.path() / (caseName + ".txt")).string();
            options.width = 192;
            options.height = 108;
            options.screenshots = {{c.early, (folder / "early.png").string()}, {c.late, (folder / "late.png").string()}};
            ASSERT_EQ(app::runGame(options), 0);
            run.log = logOfTheGame(readFile(options.logFile), folder.string());
            run.early = engine::Texture::load(folder / "early.png");
            run.late = engine::Texture::load(folder / "late.png");
            ASSERT_TRUE(run.early && run.late) << run.name;
        }
        EXPECT_NE(runs[0].log.find("Headless run ended after " + std::to_string(c.frames) + " frames"),
                  std::string::npos)
            << runs[0].log;
        EXPECT_NE(runs[0].log.find(c.logSays), std::string::npos) << runs[0].log;
        EXPECT_EQ(runs[0].log, runs[1].log);
        EXPECT_EQ(runs[0].early->pixels(), runs[1].early->pixels());
        EXPECT_EQ(runs[0].late->pixels(), runs[1].late->pixels());
        EXPECT_NE(runs[0].early->pixels(), runs[0].late->pixels()) << "what is seen moved between the pictures";
    }
}

TEST(HeadlessRun, TwoDefaultStartsAgainstOneConfigServerPlayTheSame) {
    // The settings, the news and the icons come from the server while the first-run dialogues
    // are closed and a level starts: on the game clock the answers arrive on the same frames
    // however fast the server is, so both runs see the same dialogues and draws.
    DevConfigServer server;
    testing_support::ScratchDir scratch;
    std::ofstream(scratch.path() / "start.txt") << "100 click DailyRewardDialogue/Window/CloseButton\n"
                                                   "115 click PrivacyDialogue/Window/DoneButton\n"
                                                   "130 click InformationDialogue/Window/DoneButton\n"
                                                   "150 click StartButton\n"
                                                   "200 key down return\n"
                                                   "201 key up return\n";
    struct Run {
        std::string log;
        engine::TextureRef menu, later;
    };
    Run runs[2];
    for (int i = 0; i < 2; ++i) {
        const auto folder = scratch.path() / ("run" + std::to_string(i));
        std::filesystem::create_directories(folder);
        app::Options options;
        options.headless = true;
        options.frames = 420;
        options.seed = 1;
        options.configServer = server.baseUrl();
        options.dataDir = (folder / "data").string();
        options.logFile = (folder / "log.txt").string();
        options.inputFile = (scratch.path() / "start.txt").string();
        options.width = 320;
        options.height = 180;
        options.screenshots = {{90, (folder / "menu.png").string()}, {420, (folder / "later.png").string()}};
        ASSERT_EQ(app::runGame(options), 0);
        runs[i].log = logOfTheGame(readFile(options.logFile), folder.string());
        runs[i].menu = engine::Texture::load(folder / "menu.png");
        runs[i].later = engine::Texture::load(folder / "later.png");
        ASSERT_TRUE(runs[i].menu && runs[i].later);
    }
    EXPECT_TRUE(server.saw("ApplicationBrands.xml")) << "the runs fetched from the server";
    EXPECT_NE(runs[0].log.find("Random Number Was"), std::string::npos) << runs[0].log;
    EXPECT_EQ(runs[0].log, runs[1].log);
    EXPECT_EQ(runs[0].menu->pixels(), runs[1].menu->pixels());
    EXPECT_EQ(runs[0].later->pixels(), runs[1].later->pixels());
}

} // namespace

// Timelines the explorer found and shrunk, each with the saved state its episode started from.
// Replayed with the rules checked, each must break none.
struct ShrunkReplay {
    const char* folder;
    std::uint32_t seed;
    std::int64_t deviceClock;
    int frames;
};

class HeadlessRunReplay : public testing::TestWithParam<ShrunkReplay> {};

TEST_P(HeadlessRunReplay, BreaksNoRule) {
    const ShrunkReplay& replay = GetParam();
    const std::filesystem::path fixture = std::filesystem::path(SD_SOURCE_DIR) / "tests/data/explorer" / replay.folder;
    testing_support::ScratchDir scratch;
    // An episode that started on a fresh install has no saved state to copy.
    std::filesystem::create_directories(scratch.path() / "data");
    if (std::filesystem::exists(fixture / "data"))
        std::filesystem::copy(fixture / "data", scratch.path() / "data", std::filesystem::copy_options::recursive);
    app::Options options;
    options.headless = true;
    options.audit = true;
    options.seed = replay.seed;
    options.deviceClock = replay.deviceClock;
    options.dataDir = (scratch.path() / "data").string();
    options.inputFile = (fixture / "timeline.txt").string();
    options.width = 640;
    options.height = 360;
    options.frames = replay.frames;
    EXPECT_EQ(app::runGame(options), 0) << "a rule was broken: see the log's 'Audit:' line";
}

INSTANTIATE_TEST_SUITE_P(
    ExplorerFound, HeadlessRunReplay,
    testing::Values(
        // A car taken in the garage, LET'S GO already pressed: the countdown ran a second behind the
        // black-out that hides the track while the car is moved to the start.
        ShrunkReplay{"countdown-under-garage-cover", 101458, 1835427600, 2808},
        // A car thrown sideways off the deck sailed over the bank at the world's side and fell out
        // of the world with the countdown still running.
        ShrunkReplay{"car-over-the-bank", 101703, 1841601600, 2400},
        // In free mode a car in the lake, driven against the ground's edge, slipped through the
        // gap between the lakebed and the ground's underside and fell out of the world.
        ShrunkReplay{"car-under-the-ground", 107096, 1977505200, 2500}),
    [](const testing::TestParamInfo<ShrunkReplay>& info) {
        std::string name = info.param.folder;
        std::erase(name, '-');
        return name;
    });
