// The instant replay on the real gameplay scene: a finished jump played back from the result
// screen, ended each of the ways a player ends it, leaving the level exactly as it was; a box
// the car knocks on the run-up is knocked again in the replay, on its stand-in.

#include "game/scenes/playtest/LevelDriver.h"
#include "game/gameplay/CoinsCollect.h"
#include "game/gameplay/DamageManager.h"
#include "game/gameplay/InstantReplay.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/TestEngine.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <limits>

namespace {

namespace keys = game::state::keys;
using namespace game::playtest;

/// What a replay must not change.
struct LevelState {
    int wallet = 0;
    int unlocked = 0;
    float damage = 0.0f;
    game::RunOutcome outcome = game::RunOutcome::None;
    glm::vec3 carAt{0.0f};
    int adRequests = 0;
    int coinsLeft = 0;
    /// Where the props' bodies of the level are (the cones, boxes, barriers and signs at rest).
    std::vector<glm::vec3> bodies;
};

/// How far `p` is from the path through `points`.
float distanceToPath(const glm::vec3& p, const std::vector<glm::vec3>& points) {
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec3 along = points[i + 1] - points[i];
        const float length2 = glm::dot(along, along);
        const float t = length2 > 0.0f ? std::clamp(glm::dot(p - points[i], along) / length2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, glm::length(p - (points[i] + t * along)));
    }
    return nearest;
}

class InstantReplayTest : public testing_support::AuditedSceneTest {
protected:
    InstantReplayTest() {
        m_ui = &engine().addModule<engine::UiSystem>();
        watchRules();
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
        auto* level = engine::GameObject::find("Level0");
        s.coinsLeft = static_cast<int>(level->getComponentsInChildren<game::CoinsCollect>().size());
        for (auto* body : level->getComponentsInChildren<engine::Rigidbody>(true))
            if (!body->isKinematic()) s.bodies.push_back(body->transform().position());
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
    // A box on the approach, in the car's way a second before the lip: the replay shows it hit.
    engine::GameObject* box = engine::GameObject::find("Level0/Box");
    ASSERT_NE(box, nullptr);
    box->transform().setPosition({0.0f, game::scenes::track::kApproachHeight + 0.55f, -30.0f});
    frames(30);
    std::vector<glm::vec3> boxPath{box->transform().position()};
    const DriveResult result = drive(engine(), Drive{"Good", 0.0, 1.0f, -1.0f, true}, 90.0,
                                     [&] { boxPath.push_back(box->transform().position()); });
    ASSERT_EQ(result.outcome, game::RunOutcome::Complete) << result.describe();
    ASSERT_GT(glm::length(boxPath.back() - boxPath.front()), 3.0f) << "the car missed the box";
    frames(60);
    // The card gift comes first, then the result screen with the REPLAY button.
    ASSERT_TRUE(click("RandomCardScreen/Card0"));
    ASSERT_TRUE(click("RandomCardScreen/DoneButton"));
    // Held on the brake: it slides back down the run-out's climb slowly, left to the physics.
    auto* vehicle = game::GameController::Instance.get()->currentVehicleObj->getComponent<engine::VehicleController>();
    vehicle->setBrake(1.0f);
    frames(300); // the counters roll up
    auto* replay = game::GameController::Instance.get()->gameObject().getComponent<game::InstantReplay>();
    ASSERT_NE(replay, nullptr);
    EXPECT_GT(replay->recordedSteps(), 400u) << "the run-up, flight and landing were recorded";
    EXPECT_LE(replay->recordedSteps(), 1000u) << "at most 20 s are kept";
    LevelState before = state();
    const int renderersOn = carRenderersOn();

    // Watched through the hit: the box's stand-in goes the way the box went, while the box
    // itself lies where it came to rest, out of sight.
    ASSERT_TRUE(click("ReplayButton"));
    auto* boxStandIn = engine::GameObject::find("ReplayProps/Box");
    ASSERT_NE(boxStandIn, nullptr);
    const glm::vec3 boxStart = boxStandIn->transform().position();
    EXPECT_LT(glm::length(boxStart - boxPath.front()), 0.05f) << "the replay begins before the hit";
    float furthest = 0.0f;
    for (int i = 0; i < 200 && replay->isReplaying(); ++i) { // the hit is a second before the lip
        frame();
        EXPECT_LT(distanceToPath(boxStandIn->transform().position(), boxPath), 0.05f) << "frame " << i;
        furthest = std::max(furthest, glm::length(boxStandIn->transform().position() - boxStart));
        for (auto* r : box->getComponentsInChildren<engine::MeshRenderer>(true))
            ASSERT_FALSE(r->enabled()) << "the box shows beside its stand-in";
    }
    EXPECT_GT(furthest, 3.0f) << "the box is not knocked in the replay";
    EXPECT_TRUE(click("ReplayEnd"));

    enum class End { Escape, Tap, Button, ByItself };
    for (End end : {End::Escape, End::Tap, End::Button, End::ByItself}) {
        SCOPED_TRACE(static_cast<int>(end));
        const LevelState now = state();
        before.carAt = now.carAt;
        before.bodies = now.bodies;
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
        EXPECT_EQ(engine::GameObject::find("ReplayProps"), nullptr) << "the props' stand-ins stay out";
        for (auto* r : box->getComponentsInChildren<engine::MeshRenderer>(true)) EXPECT_TRUE(r->enabled());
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
        EXPECT_EQ(after.coinsLeft, before.coinsLeft);
        ASSERT_EQ(after.bodies.size(), before.bodies.size());
        for (std::size_t i = 0; i < after.bodies.size(); ++i)
            EXPECT_LT(glm::length(after.bodies[i] - before.bodies[i]), 1e-3f) << "body " << i << " was moved";
    }
}

// A jump that falls short: the try-again screen leaves the HUD up, and its REPLAY must still show
// the track alone, with the HUD back as it stood once the replay ends.
TEST_F(InstantReplayTest, FromTheTryAgainScreenTheHudGoesForTheReplayAndComesBack) {
    engine().scenes().loadScene("GamePlay");
    frames(32);
    const DriveResult result = drive(engine(), Drive{"Short", 0.0, 0.3f, -1.0f, false, AfterLanding::Coast}, 90.0, [] {});
    ASSERT_EQ(result.outcome, game::RunOutcome::TryAgain) << result.describe();
    frames(120);
    ASSERT_TRUE(m_ui->automation().isVisible("TryAgainScreen/ReplayButton"));
    const std::vector<const char*> hud = {"MainCanvas", "DrivingCanvas"};
    std::vector<bool> shownBefore;
    for (const char* part : hud) shownBefore.push_back(m_ui->automation().isVisible(part));
    ASSERT_TRUE(shownBefore[0]) << "the try-again screen leaves the HUD up";
    ASSERT_TRUE(click("TryAgainScreen/ReplayButton"));
    frames(10);
    for (const char* part : hud) EXPECT_FALSE(m_ui->automation().isVisible(part)) << part << " shows over the replay";
    EXPECT_TRUE(m_ui->automation().isVisible("ReplayCanvas/ReplayTitle"));
    EXPECT_TRUE(click("ReplayEnd"));
    frame();
    for (std::size_t i = 0; i < hud.size(); ++i)
        EXPECT_EQ(m_ui->automation().isVisible(hud[i]), shownBefore[i]) << hud[i] << " after the replay";
}

} // namespace
