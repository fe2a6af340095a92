#include "RenderFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace render_testing;

class RendererTest : public RenderTest {};

TEST_F(RendererTest, FixtureSceneShowsSkyGroundAndTheRedBox) {
    loadFixture(buildWorld);
    frame();
    auto picture = screen();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(isBluish(colorAt(*picture, 0.5f, 0.05f))) << "sky";
    EXPECT_TRUE(isGreenish(colorAt(*picture, 0.1f, 0.9f))) << "ground";
    EXPECT_TRUE(isReddish(colorAt(*picture, 0.5f, 0.5f))) << "box";
    ASSERT_TRUE(picture->savePng(dataDir() / "world.png"));
}

} // namespace
