// The level table and the scene flow around the gameplay scene.

#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/gameplay/LevelDesigns.h"
#include "game/state/ORVAGameplaySettings.h"
#include "tests/support/TestEngine.h"

#include "engine/ui/UiSystem.h"

#include <set>

namespace {

using game::scenes::levelDesigns;

TEST(LevelDesigns, EachLevelIsHarderThanTheOneBefore) {
    const auto& levels = levelDesigns();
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

class SceneFlowTest : public testing_support::EngineTest {};

TEST_F(SceneFlowTest, TheFirstSceneGoesThroughTheLoadingScreenToTheTrack) {
    auto& ui = engine().addModule<engine::UiSystem>();
    game::registerScenes(engine().scenes());
    engine().scenes().loadScene(game::firstSceneName());
    std::set<std::string> percentages;
    std::set<std::string> scenes;
    for (int i = 0; i < 60 * 5 && engine().scenes().activeSceneName() != "Gameplay"; ++i) {
        frame();
        scenes.insert(engine().scenes().activeSceneName());
        ui.refreshLayout();
        if (auto shown = ui.automation().textOf("LoadingPercentage"); shown && ui.automation().isVisible("LoadingPercentage"))
            percentages.insert(*shown);
    }
    EXPECT_EQ(engine().scenes().activeSceneName(), "Gameplay");
    EXPECT_TRUE(scenes.count("ORVAInGameLoadingAnimated"));
    EXPECT_TRUE(percentages.count("0"));
    EXPECT_GE(percentages.size(), 3u) << "the percentage should climb while loading";
    for (const auto& p : percentages) EXPECT_EQ(p.find_first_not_of("0123456789"), std::string::npos) << p;
}

} // namespace
