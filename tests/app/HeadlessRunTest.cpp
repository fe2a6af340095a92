// The stuntdrive program's headless run, end to end: the demo scene, scripted input through the
// UI's timeline commands, and screenshots of chosen frames.

#include "app/Runner.h"
#include "engine/render/Texture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(HeadlessRun, TheDemoIsDrivenByItsHudAndPhotographedAtTheFramesAsked) {
    testing_support::ScratchDir scratch;
    const auto before = scratch.path() / "before.png", after = scratch.path() / "after.png";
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
    const engine::Color sky = demo->pixel(300, 5), box = demo->pixel(160, 118), hud = demo->pixel(10, 10);
    EXPECT_GT(sky.b, sky.r) << "sky";
    EXPECT_GT(box.r, 0.6f) << "the red box";
    EXPECT_LT(box.g, 0.2f) << "the red box";
    EXPECT_LT(hud.r + hud.g + hud.b, 1.0f) << "the HUD's dark panel";
    // The end scene is a plain dark room: the click reached the button.
    const engine::Color room = end->pixel(300, 5);
    EXPECT_LT(room.r + room.g + room.b, 0.5f);
}

} // namespace
