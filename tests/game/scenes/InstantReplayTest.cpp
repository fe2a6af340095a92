// The instant replay on the real gameplay scene: a finished jump played back from the result
// screen, ended each of the ways a player ends it, leaving the level exactly as it was.

#include "LevelDriver.h"
#include "game/gameplay/DamageManager.h"
#include "game/gameplay/InstantReplay.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include "engine/physics/Collider.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"

namespace {

namespace keys = game::state::keys;
using namespace level_testing;

/// What a replay must not change.
struct LevelState {
    int wallet = 0;
    int unlocked = 0;
    float damage = 0.0f;
    game::RunOutcome outcome = game::RunOutcome::None;
    glm::vec3 carAt{0.0f};
    int adRequests = 0;
    bool operator==(const LevelState&) const = default;
};

class InstantReplayTest : public testing_support::EngineTest {
protected:
    InstantReplayTest() {
        m_ui = &engine().addModule<engine::UiSystem>();
        game::registerScenes(engine().scenes());
        keys::TotalLevels.set(game::ORVAGameplaySettings::getTotalNoOfLevels());
        keys::UnlockedLevelsCount.set(1);
        keys::firstTime.set(2);
    }
    LevelState state() {
        auto* controller = game::GameController::Instance.get().get();
        LevelState s;
        s.wallet = keys::TotalCoins.get();
        s.unlocked = keys::UnlockedLevelsCount.get();
        s.damage = game::DamageManager::damageScore.get();
        s.outcome = controller->runOutcome();
        s.carAt = controller->currentVehicleObj->transform().position();
        s.adRequests = log().count("Trying To Show Ad");
        return s;
    }
    bool click(const char* name) {
        m_ui->refreshLayout();
        auto done = m_ui->automation().click(name);
        frame();
        if (!done) ADD_FAILURE() << name << ": " << done.message;
        return static_cast<bool>(done);
    }
    int carRenderersOn() {
        int on = 0;
        for (auto* r : game::GameController::Instance.get()->currentVehicleObj->getComponentsInChildren<engine::MeshRenderer>(true))
            on += r->enabled() ? 1 : 0;
        return on;
    }
    engine::UiSystem* m_ui = nullptr;
};

TEST_F(InstantReplayTest, PlaysTheJumpAndEndsEachWayLeavingTheLevelAsItWas) {
    engine().scenes().loadScene("GamePlay");
    frames(2);
    const DriveResult result = drive(engine(), Drive{"Good", 0.0, 1.0f, -1.0f, true});
    ASSERT_EQ(result.outcome, game::RunOutcome::Complete) << result.describe();
    frames(60);
    // The card gift comes first, then the result screen with the REPLAY button.
    ASSERT_TRUE(click("RandomCardScreen/Card0"));
    ASSERT_TRUE(click("RandomCardScreen/DoneButton"));
    // Held on the brake (the run-out climbs), so the level stands still while it is compared.
    auto* vehicle = game::GameController::Instance.get()->currentVehicleObj->getComponent<engine::VehicleController>();
    vehicle->setBrake(1.0f);
    frames(300); // the car comes to rest; the counters roll up
    auto* replay = game::GameController::Instance.get()->gameObject().getComponent<game::InstantReplay>();
    ASSERT_NE(replay, nullptr);
    EXPECT_GT(replay->recordedSteps(), 400u) << "the run-up, flight and landing were recorded";
    EXPECT_LE(replay->recordedSteps(), 1000u) << "at most 20 s are kept";
    LevelState before = state();
    const int renderersOn = carRenderersOn();

    enum class End { Escape, Tap, Button, ByItself };
    for (End end : {End::Escape, End::Tap, End::Button, End::ByItself}) {
        SCOPED_TRACE(static_cast<int>(end));
        before.carAt = state().carAt;
        ASSERT_TRUE(click("ReplayButton"));
        ASSERT_TRUE(replay->isReplaying());
        EXPECT_EQ(carRenderersOn(), 0) << "the real car shows beside its stand-in";
        auto* ghost = engine::GameObject::find("ReplayCar");
        ASSERT_NE(ghost, nullptr);
        EXPECT_TRUE(ghost->getComponentsInChildren<engine::Collider>(true).empty()) << "zones would see the stand-in";
        const glm::vec3 first = ghost->transform().position();
        frames(30);
        EXPECT_GT(glm::length(ghost->transform().position() - first), 5.0f) << "the stand-in does not move";
        switch (end) {
        case End::Escape:
            engine().input().pressKey(engine::KeyCode::Escape);
            frame();
            engine().input().releaseKey(engine::KeyCode::Escape);
            break;
        case End::Tap:
            engine().input().pressMouse(0);
            frame();
            engine().input().releaseMouse(0);
            break;
        case End::Button:
            EXPECT_TRUE(click("ReplayEnd"));
            break;
        case End::ByItself:
            for (int i = 0; i < 60 * 20 && replay->isReplaying(); ++i) frame();
            break;
        }
        frame();
        EXPECT_FALSE(replay->isReplaying());
        EXPECT_EQ(engine::GameObject::find("ReplayCar"), nullptr) << "the stand-in stays out";
        EXPECT_EQ(carRenderersOn(), renderersOn);
        const LevelState after = state();
        EXPECT_EQ(after.wallet, before.wallet);
        EXPECT_EQ(after.unlocked, before.unlocked);
        EXPECT_FLOAT_EQ(after.damage, before.damage);
        EXPECT_EQ(after.outcome, before.outcome);
        // The real car was left to the physics: it creeps down the climb on its brakes, a few
        // centimetres a second, and was never put anywhere by the replay.
        EXPECT_LT(glm::length(after.carAt - before.carAt), 1.5f);
        EXPECT_EQ(after.adRequests, before.adRequests);
    }
}

} // namespace
