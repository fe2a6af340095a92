// The size pulse: with the defaults it swings between 1.0 and 1.1 once every 2 seconds.

#include "game/garage/ScaleUpDown.h"
#include "tests/support/TestEngine.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using ScaleUpDownTest = testing_support::EngineTest;

TEST_F(ScaleUpDownTest, TheDefaultsPulseBetweenOneAndOnePointOneEveryTwoSeconds) {
    engine::GameObject* icon = nullptr;
    loadFixture([&](engine::Scene& scene) {
        icon = &scene.createObject("Icon");
        icon->addComponent<game::ScaleUpDown>();
    });
    // From here on the game clock stands at whole tenths of a second.
    frame(0.1 - engine().time().time());
    struct Sample {
        double at;
        float scale;
    };
    const Sample samples[] = {{1.0, 1.1f}, {1.5, 1.05f}, {2.0, 1.0f}, {2.5, 1.05f}, {3.0, 1.1f}, {4.0, 1.0f}};
    for (const auto& s : samples) {
        while (engine().time().time() < s.at - 1e-6) frame(0.1);
        ASSERT_NEAR(engine().time().time(), s.at, 1e-6);
        EXPECT_NEAR(icon->transform().localScale().x, s.scale, 1e-3) << s.at;
        EXPECT_EQ(icon->transform().localScale().x, icon->transform().localScale().z) << s.at;
    }
}

} // namespace
