// The level table and the scene flow around the gameplay scene.

#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/gameplay/LevelDesigns.h"
#include "game/state/ORVAGameplaySettings.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/TestEngine.h"

#include "engine/ui/UiSystem.h"

#include <set>

namespace {



class LevelDesigns : public testing_support::EngineTest {};

TEST_F(LevelDesigns, EachLevelIsHarderThanTheOneBefore) {
    const auto& levels = game::scenes::levelDesigns();
    ASSERT_EQ(static_cast<int>(levels.size()), game::ORVAGameplaySettings().TotalLevels);
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const auto& easier = levels[i - 1];
        const auto& harder = levels[i];
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_GT(harder.runUp, easier.runUp);
        EXPECT_GT(harder.gap, easier.gap);
        EXPECT_GT(harder.targetStart, easier.targetStart);
        // A smaller target: its area shrinks and it never gets wider.
        EXPECT_LT(harder.targetLength * harder.targetWidth, easier.targetLength * easier.targetWidth);
        EXPECT_LE(harder.targetWidth, easier.targetWidth);
        EXPECT_GE(harder.obstacles, easier.obstacles);
        EXPECT_LT(harder.levelTime, easier.levelTime);
        EXPECT_GE(harder.slidingBarriers, easier.slidingBarriers);
        // The target always lies beyond the gap.
        EXPECT_GT(harder.targetStart, harder.gap);
    }
}

class SceneFlowTest : public testing_support::AuditedSceneTest {
protected:
    SceneFlowTest() { watchRules(); }
};

TEST_F(SceneFlowTest, TheFirstSceneOpensTheMainMenuDirectlyAfterItsIntro) {
    game::registerScenes(engine().scenes());
    engine().scenes().loadScene(game::firstSceneName());
    std::set<std::string> scenes;
    int framesToMenu = 0;
    for (; framesToMenu < 200 && engine().scenes().activeSceneName() != "MainMenu"; ++framesToMenu) {
        frame(0.02);
        scenes.insert(engine().scenes().activeSceneName());
    }
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenu");
    EXPECT_FALSE(scenes.count("ORVAInGameLoadingAnimated"));
    // 1.2 s of intro: 60 frames of 0.02 s, and the frame that switches.
    EXPECT_NEAR(framesToMenu, 61, 2);
}

} // namespace
