// Progress however a level was started: a fresh save that goes straight into the gameplay scene
// (STUNT MODES, a level started on the command line) never passed the level selection, which is
// what used to write "UnlockedLevelsCount". Finishing the first level still unlocks the second.

#include "game/gameplay/GameController.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/PrefKeys.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/TestEngine.h"

#include "engine/ui/UiSystem.h"

#include <string>

namespace {

namespace keys = game::state::keys;

struct Ending {
    const char* name;
    void (game::GameController::*end)();
};

class LevelProgressTest : public testing_support::AuditedSceneTest, public ::testing::WithParamInterface<Ending> {
protected:
    LevelProgressTest() {
        m_ui = &engine().addModule<engine::UiSystem>();
        watchRules();
        game::registerScenes(engine().scenes());
    }
    engine::UiSystem* m_ui = nullptr;
};

TEST_P(LevelProgressTest, TheFirstLevelFinishedOnAFreshSaveUnlocksTheSecond) {
    ASSERT_FALSE(keys::UnlockedLevelsCount.isPresent());
    ASSERT_FALSE(keys::TotalLevels.isPresent());
    engine().scenes().loadScene("GamePlay");
    frames(2);
    auto* controller = game::GameController::Instance.get().get();
    ASSERT_NE(controller, nullptr);
    (controller->*GetParam().end)();
    frames(10);
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 2);

    // What the player then finds in the level selection.
    engine().scenes().loadScene("LevelSelection");
    frames(3);
    m_ui->refreshLayout();
    EXPECT_TRUE(m_ui->automation().click("Level2")) << "level 2 is still locked";
}

INSTANTIATE_TEST_SUITE_P(Endings, LevelProgressTest,
                         ::testing::Values(Ending{"Complete", &game::GameController::GameComplete},
                                           Ending{"TryAgain", &game::GameController::TryAgain}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

} // namespace
