// The gameplay scene end to end: a fresh data folder, the real scene, Bullet stepping, the UI
// pressed by name, and a scripted drive down the level-0 ramp.

#include "game/gameplay/BarrierColDetections.h"
#include "game/gameplay/BoxColDetections.h"
#include "game/gameplay/CoinsCollect.h"
#include "game/gameplay/ConesColDetections.h"
#include "game/gameplay/DamageManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HelpManager.h"
#include "game/gameplay/ScoreCounterTwo.h"
#include "game/gameplay/TargetCols.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/gameplay/Commentary.h"
#include "game/scenes/gameplay/TrackLayout.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/TestEngine.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/UiSystem.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace {

namespace keys = game::state::keys;
namespace track = game::scenes::track;

class GameplaySceneTest : public testing_support::AuditedSceneTest {
protected:
    GameplaySceneTest() {
        m_ui = &engine().addModule<engine::UiSystem>();
        watchRules();
        game::registerScenes(engine().scenes());
        // What the start-up and the level selection leave behind on a fresh install.
        keys::TotalLevels.set(game::ORVAGameplaySettings::getTotalNoOfLevels());
        keys::UnlockedLevelsCount.set(1);
    }

    void startLevel() {
        engine().scenes().loadScene("GamePlay");
        frames(2); // the build, then the level start
        ASSERT_EQ(engine().scenes().activeSceneName(), "Gameplay");
        controller = game::GameController::Instance.get().get();
        ASSERT_NE(controller, nullptr);
        car = controller->currentVehicleObj.get();
        ASSERT_NE(car, nullptr);
        // The first-time help holds the game almost still until it is dismissed.
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.0001f);
        click("AirHelpOk");
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
        click("ObjectiveOk");
    }

    void click(const char* name) {
        m_ui->refreshLayout();
        auto done = m_ui->automation().click(name);
        ASSERT_TRUE(done) << name << ": " << done.message;
        frame();
    }

    bool isShown(const char* name) {
        m_ui->refreshLayout();
        return m_ui->automation().isVisible(name);
    }
    std::string textOf(const char* name) { return m_ui->automation().textOf(name).value_or("(no text)"); }

    /// Frames until `done` holds or `seconds` of frames have run.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            frame();
            if (done()) return true;
        }
        return false;
    }

    /// Full throttle to the lip, hands off in the air (W would tip the nose down), throttle again
    /// once the wheels are back on the ground; until `done` or 30 s.
    bool driveOffTheRamp(const std::function<bool()>& done, bool* wasAirborne) {
        auto* vehicle = car->getComponent<engine::VehicleController>();
        engine().input().pressKey(engine::KeyCode::W);
        return runUntil(
            [&] {
                const bool isFlying = car->transform().position().z > 0.0f && vehicle->groundedWheelCount() == 0;
                if (isFlying && !*wasAirborne) engine().input().releaseKey(engine::KeyCode::W);
                if (*wasAirborne && vehicle->areAllWheelsGrounded() && !engine().input().getKey(engine::KeyCode::W))
                    engine().input().pressKey(engine::KeyCode::W);
                *wasAirborne = *wasAirborne || isFlying;
                return done();
            },
            30.0);
    }

    std::string whereIsTheCar() {
        std::string s = "the car is at z " + std::to_string(car->transform().position().z) + ", time scale " +
                        std::to_string(engine().time().timeScale());
        for (const char* screen : {"TryAgainScreen", "GameFailScreen", "TimeUpScreen", "GameCompleteScreen"})
            if (isShown(screen)) s += std::string(", ") + screen + " shown";
        return s;
    }

    /// Coins picked up and props hit on the way: what the wallet holds besides the award.
    int coinsFromTheTrack() const {
        int coins = 0;
        auto& scene = engine::Engine::current().activeScene();
        for (auto* root : scene.rootObjects()) {
            for (auto* pickup : root->getComponentsInChildren<game::CoinsCollect>(true))
                if (!pickup->gameObject().activeSelf()) coins += 10;
            for (auto* b : root->getComponentsInChildren<game::BarrierColDetections>(true)) coins += b->isBarrierCollidedBefore ? 20 : 0;
            for (auto* b : root->getComponentsInChildren<game::BoxColDetections>(true)) coins += b->isBoxCollidedBefore ? 10 : 0;
            for (auto* c : root->getComponentsInChildren<game::ConesColDetections>(true)) coins += c->isConeCollidedBefore ? 10 : 0;
        }
        return coins;
    }

    game::GameController* controller = nullptr;
    engine::GameObject* car = nullptr;

private:
    engine::UiSystem* m_ui = nullptr;
};

TEST_F(GameplaySceneTest, FlyingIntoTheTargetAndOnToTheFinishPaysTheTierAndUnlocksTheNextLevel) {
    startLevel();
    EXPECT_FALSE(isShown("GameCompleteScreen"));

    bool wasAirborne = false;
    std::set<std::string> lines;
    ASSERT_TRUE(driveOffTheRamp(
        [&] {
            if (auto* help = game::HelpManager::Instance.get().get()) lines.insert(help->liveCommentaryText->text);
            return isShown("GameCompleteScreen");
        },
        &wasAirborne))
        << whereIsTheCar();
    // The commentator praised the run-up and the landing.
    const auto& perfect = game::scenes::commentary::perfectLanding();
    EXPECT_TRUE(std::any_of(perfect.begin(), perfect.end(), [&](const std::string& l) { return lines.count(l) > 0; }));
    const auto& good = game::scenes::commentary::goodGoing();
    EXPECT_TRUE(std::any_of(good.begin(), good.end(), [&](const std::string& l) { return lines.count(l) > 0; }));
    engine().input().releaseKey(engine::KeyCode::W);
    EXPECT_TRUE(wasAirborne);
    auto* tracker = car->getComponent<game::TargetCols>();
    EXPECT_TRUE(tracker->isFirstCollided) << "the car never entered the target";

    // The finish bay lies beyond 250 m from the target's near end: the third tier.
    EXPECT_GT(tracker->NewDist, 250);
    EXPECT_TRUE(controller->CaseThree);
    EXPECT_EQ(keys::TotalCoins.get(), coinsFromTheTrack() + controller->coins3);
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 2);
    EXPECT_FALSE(isShown("DrivingHud"));
    EXPECT_TRUE(isShown("DistanceSlider"));

    // The counters roll up to their targets, and the coin sound stops when the coins get there.
    frames(240);
    auto* counters = controller->Score.get();
    EXPECT_GE(counters->score, 250);
    EXPECT_EQ(textOf("DistanceCount"), std::to_string(counters->score));
    EXPECT_EQ(textOf("CoinsCount"), std::to_string(controller->coins3));
    EXPECT_EQ(textOf("CoinsOnLevelComplete"), std::to_string(controller->coins3));
    // The damage counter shows the level's damage in whole percent (the scene's 0 when none).
    const int damage = static_cast<int>(game::DamageManager::damageScore.get());
    EXPECT_EQ(textOf("DamageCount"), std::to_string(damage));
    EXPECT_FALSE(controller->CoinSoundClip->isPlaying());
}

TEST_F(GameplaySceneTest, TheStraightRampThrowsShortOfTheLastLevelsTargetAndTheLevelEndsInTryAgain) {
    keys::SelectedLevel.set(9);
    keys::UnlockedLevelsCount.set(10);
    startLevel();
    bool wasAirborne = false;
    ASSERT_TRUE(driveOffTheRamp([&] { return isShown("TryAgainScreen"); }, &wasAirborne)) << whereIsTheCar();
    EXPECT_TRUE(wasAirborne);
    EXPECT_FALSE(isShown("GameCompleteScreen"));
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.01f);
}

TEST_F(GameplaySceneTest, RollingOffTheLipIntoTheLakeFailsWithoutPayingAndTheCarRestsInView) {
    startLevel();
    // Too slow to clear the gap: throttle to the approach, then roll off the lip.
    engine().input().pressKey(engine::KeyCode::W);
    ASSERT_TRUE(runUntil([&] { return car->transform().position().z > track::kDescentEndZ; }, 30.0)) << whereIsTheCar();
    engine().input().releaseKey(engine::KeyCode::W);
    engine().input().pressKey(engine::KeyCode::Space);
    ASSERT_TRUE(runUntil([&] { return car->getComponent<engine::VehicleController>()->currentSpeed() < 25.0f; }, 10.0));
    engine().input().releaseKey(engine::KeyCode::Space);
    engine().input().pressKey(engine::KeyCode::W);
    ASSERT_TRUE(runUntil([&] { return isShown("GameFailScreen"); }, 20.0)) << whereIsTheCar();
    engine().input().releaseKey(engine::KeyCode::W);
    frames(180);
    EXPECT_FALSE(isShown("GameCompleteScreen"));
    EXPECT_EQ(keys::TotalCoins.get(), coinsFromTheTrack());
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 1);
    EXPECT_FLOAT_EQ(game::DamageManager::damageScore.get(), 0.0f);
    // On the lakebed, its roof out of the water, not sinking out of sight.
    const glm::vec3 at = car->transform().position();
    EXPECT_LT(at.y, track::kWaterLevel) << whereIsTheCar();
    EXPECT_GT(at.y, track::kWaterLevel - 2.0f) << whereIsTheCar();
    EXPECT_LT(std::fabs(car->getComponent<engine::Rigidbody>()->velocity().y), 0.5f) << "still falling";
}

TEST_F(GameplaySceneTest, ACarThatGoesIntoTheLakeAtSpeedStopsThereInView) {
    startLevel();
    auto* vehicle = car->getComponent<engine::VehicleController>();
    // Off the side of the landing hill at 60 km/h, on the throttle all the way.
    car->transform().setPosition({-14.0f, 1.0f, 60.0f});
    car->transform().setRotation(glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    frame();
    vehicle->setCurrentSpeed(60.0f);
    engine().input().pressKey(engine::KeyCode::W);
    ASSERT_TRUE(runUntil([&] { return isShown("GameFailScreen"); }, 10.0)) << whereIsTheCar();
    const glm::vec3 wipedOutAt = car->transform().position();
    frames(300);
    engine().input().releaseKey(engine::KeyCode::W);
    // Not driven on across the lakebed, out of the camera's sight.
    EXPECT_LT(glm::length(car->transform().position() - wipedOutAt), 25.0f) << whereIsTheCar();
    EXPECT_LT(std::fabs(vehicle->currentSpeed()), 5.0f) << whereIsTheCar();
    EXPECT_LT(car->transform().position().y, track::kWaterLevel) << whereIsTheCar();
}

// The world is closed: a car that crosses the lakebed flat out, or drives off the ground beside
// the deck, stops against the bank at the edge, in view, instead of falling off the world. Free
// mode, where neither the lake nor the ground beside the track ends the run.
TEST_F(GameplaySceneTest, ACarDrivenToTheEdgeOfTheWorldStopsAtTheBank) {
    struct Case {
        const char* where;
        glm::vec3 from;
    };
    keys::SelectedMode.set(1);
    keys::firstTime.set(2);
    for (const Case& c : {Case{"across the lakebed", {110.0f, track::kWaterLevel - 0.6f, 60.0f}},
                          Case{"beside the deck", {110.0f, 0.8f, -120.0f}}}) {
        SCOPED_TRACE(c.where);
        engine().scenes().loadScene("GamePlay");
        frames(2);
        controller = game::GameController::Instance.get().get();
        ASSERT_NE(controller, nullptr);
        car = controller->currentVehicleObj.get();
        ASSERT_NE(car, nullptr);
        auto* vehicle = car->getComponent<engine::VehicleController>();
        // Heading out for the edge at +x at 130 km/h, on the throttle all the way.
        car->transform().setPosition(c.from);
        car->transform().setRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
        frame();
        vehicle->setCurrentSpeed(130.0f);
        engine().input().pressKey(engine::KeyCode::W);
        frames(600);
        engine().input().releaseKey(engine::KeyCode::W);
        const glm::vec3 at = car->transform().position();
        EXPECT_GT(at.x, 120.0f) << "never got to the edge: " << whereIsTheCar();
        EXPECT_LT(std::fabs(at.x), 150.0f) << whereIsTheCar();
        EXPECT_GT(at.y, track::kWaterLevel - 3.0f) << "fell off the world: " << whereIsTheCar();
    }
}

// Whatever ends the run, the car is held there: brakes on, and neither the keys nor the driving
// commands move it behind the result screen.
TEST_F(GameplaySceneTest, AfterTheOutcomeTheCarIsHeld) {
    struct Case {
        const char* outcome;
        std::function<void(game::GameController&)> end;
    };
    const Case cases[] = {{"complete", [](game::GameController& c) { c.GameComplete(); }},
                          {"failed", [](game::GameController& c) { c.GameFailed(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        keys::firstTime.set(0);
        startLevel();
        auto* vehicle = car->getComponent<engine::VehicleController>();
        engine().input().pressKey(engine::KeyCode::W);
        frames(90);
        ASSERT_GT(vehicle->currentSpeed(), 20.0f);
        c.end(*controller);
        vehicle->setThrottle(1.0f); // an on-screen GAS still held
        const glm::vec3 endedAt = car->transform().position();
        frames(300);
        engine().input().releaseKey(engine::KeyCode::W);
        EXPECT_LT(std::fabs(vehicle->currentSpeed()), 1.0f) << whereIsTheCar();
        EXPECT_LT(glm::length(car->transform().position() - endedAt), 40.0f) << "driven on: " << whereIsTheCar();
    }
}

// The result screens say what was paid: a completion past the measured target (distance 0) and a
// try-again both show the coins that went into the wallet.
TEST_F(GameplaySceneTest, TheResultScreenShowsWhatThePlayerWasPaid) {
    struct Case {
        const char* outcome;
        int distance;
        std::function<void(game::GameController&)> end;
        const char* awardText;
        int paid;
    };
    const Case cases[] = {
        {"completion past the target", 0, [](game::GameController& g) { g.GameComplete(); }, "CoinsOnLevelComplete", 50},
        {"try again short of the target", 60, [](game::GameController& g) { g.TryAgain(); }, "CoinsOnTryAgain", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        keys::firstTime.set(0);
        startLevel();
        car->getComponent<game::TargetCols>()->NewDist = c.distance;
        const int before = keys::TotalCoins.get();
        c.end(*controller);
        frames(5);
        EXPECT_EQ(keys::TotalCoins.get() - before, c.paid);
        EXPECT_EQ(textOf(c.awardText), std::to_string(c.paid));
    }
    EXPECT_TRUE(isShown("CoinsOnTryAgain")) << "the try-again screen shows no award";
}

// A landing's verdict waits until the landing holds: all four wheels down for half a second, and
// a car that wipes out first gets no PERFECT LANDING before its WIPED OUT.
TEST_F(GameplaySceneTest, TheLandingVerdictWaitsUntilTheLandingHolds) {
    const auto& perfect = game::scenes::commentary::perfectLanding();
    for (const bool wipesOut : {false, true}) {
        SCOPED_TRACE(wipesOut ? "wiped out on touching down" : "a clean landing");
        keys::firstTime.set(0);
        startLevel();
        auto* vehicle = car->getComponent<engine::VehicleController>();
        auto* help = game::HelpManager::Instance.get().get();
        engine::GameObject* zone = engine::GameObject::find("Level0/PerfectLanding");
        ASSERT_NE(zone, nullptr);
        // Dropped onto the target from a few metres, level with the hill.
        car->transform().setPosition(zone->transform().position() + glm::vec3(0.0f, 3.0f, 0.0f));
        car->transform().setRotation(zone->transform().rotation());
        frame();
        vehicle->setCurrentSpeed(0.0f);
        bool hasTouchedDown = false;
        double groundedFor = 0.0, groundedWhenSpoken = -1.0;
        for (int i = 0; i < 180 && groundedWhenSpoken < 0.0; ++i) {
            frame();
            groundedFor = vehicle->areAllWheelsGrounded() ? groundedFor + 1.0 / 60.0 : 0.0;
            if (vehicle->groundedWheelCount() > 0 && !hasTouchedDown) {
                hasTouchedDown = true;
                if (wipesOut) controller->GameFailed();
            }
            if (std::find(perfect.begin(), perfect.end(), help->liveCommentaryText->text) != perfect.end())
                groundedWhenSpoken = groundedFor;
        }
        ASSERT_TRUE(hasTouchedDown);
        if (wipesOut) {
            EXPECT_LT(groundedWhenSpoken, 0.0) << "PERFECT LANDING! over WIPED OUT!";
            EXPECT_TRUE(isShown("GameFailScreen"));
        } else {
            EXPECT_GE(groundedWhenSpoken, 0.45) << "spoken before the landing held";
        }
    }
}

TEST_F(GameplaySceneTest, ThePauseMenuPausesResumesAndReplaysWithAnotherRamp) {
    startLevel();
    click("PauseButton");
    EXPECT_TRUE(isShown("PauseScreen"));
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.01f);
    click("ResumeButton");
    EXPECT_FALSE(isShown("PauseScreen"));
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);

    click("PauseButton");
    click("RampButton");
    EXPECT_TRUE(isShown("RampSelectionScreen"));
    click("RampNext"); // the third ramp is on the second page
    click("Ramp2Button");
    EXPECT_EQ(keys::SelectedRamp.get(), 2);
    ASSERT_TRUE(runUntil([&] { return engine().scenes().activeSceneName() == "ORVAInGameLoadingAnimated"; }, 1.0));
    ASSERT_TRUE(runUntil([&] { return engine().scenes().activeSceneName() == "Gameplay"; }, 5.0));
    frames(2);
    const auto& ramps = game::GameController::Instance.get()->Ramps;
    ASSERT_EQ(ramps.size(), 3u);
    EXPECT_FALSE(ramps[0]->activeSelf());
    EXPECT_TRUE(ramps[2]->activeSelf());
}

TEST_F(GameplaySceneTest, FreeModeSwitchesTheCommentaryOffButLeavesTheFirstTimeHelpWithinReach) {
    keys::SelectedMode.set(1);
    engine().scenes().loadScene("GamePlay");
    frames(2);
    ASSERT_TRUE(game::GameController::Instance.get()->isFreeMode);
    EXPECT_FALSE(isShown("LiveCommentary"));
    // The help holds the game almost still; its OK button must be there to let it go on.
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.0001f);
    EXPECT_TRUE(isShown("AirControlsHelpImage"));
    click("AirHelpOk");
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(isShown("AirControlsHelpImage"));
    frames(30);
    EXPECT_GT(engine().time().time(), 0.4) << "the level runs on in game time";
}

} // namespace

// A player who goes for the gas instead of LET'S GO: the objective panel gives way at once, and
// what waits for LET'S GO (the first level's driving tutorial) starts as if it had been pressed.
TEST_F(GameplaySceneTest, DrivingOffClosesTheObjectiveAsLetsGoWould) {
    engine().scenes().loadScene("GamePlay");
    frames(2);
    click("AirHelpOk");
    ASSERT_TRUE(isShown("ObjectiveScreen"));
    frames(30);
    EXPECT_TRUE(isShown("ObjectiveScreen")) << "standing still, the objective stays up";
    engine::GameObject* tutorial = nullptr;
    for (auto* root : engine::Engine::current().activeScene().rootObjects())
        if (root->name() == "DrivingTutorial") tutorial = root;
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->activeSelf());

    engine().input().pressKey(engine::KeyCode::W);
    frames(3);
    EXPECT_FALSE(isShown("ObjectiveScreen"));
    EXPECT_TRUE(tutorial->activeSelf());
    // Pressed once: the panel stays closed and nothing is raised again while driving on.
    frames(60);
    EXPECT_FALSE(isShown("ObjectiveScreen"));
    engine().input().releaseKey(engine::KeyCode::W);
}
