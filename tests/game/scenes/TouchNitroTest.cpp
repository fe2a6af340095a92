// The on-screen driving buttons over the first level as a fresh install plays it: NITRO held with
// the real pointer answers the tutorial's nitro step and boosts the car as Q does, and letting go
// puts the top speed back; fingers on a touch screen hold several controls at once.

#include "game/scenes/SceneCatalogue.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/TestEngine.h"

#include "engine/physics/VehicleController.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSystem.h"
#include "game/state/PlayerCar.h"

#include <functional>
#include <optional>

namespace {

namespace keys = game::state::keys;
using engine::KeyCode;

class TouchNitroTest : public testing_support::AuditedSceneTest {
protected:
    TouchNitroTest() {
        m_ui = &engine().addModule<engine::UiSystem>();
        watchRules();
        game::registerScenes(engine().scenes());
        keys::TotalLevels.set(game::ORVAGameplaySettings::getTotalNoOfLevels());
        keys::UnlockedLevelsCount.set(1);
    }
    bool isShown(const char* name) {
        m_ui->refreshLayout();
        return m_ui->automation().isVisible(name);
    }
    bool until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    void tapKeys(std::initializer_list<KeyCode> keysPressed) {
        for (KeyCode key : keysPressed) {
            engine().input().pressKey(key);
            frames(3);
            engine().input().releaseKey(key);
        }
        frames(2);
    }
    /// Where the control `name` is on the screen (its centre), or nothing when it is not there.
    std::optional<glm::vec2> centreOf(const char* name) {
        m_ui->refreshLayout();
        const engine::GameObject* object = engine::findUiObject(name);
        const engine::UiElement* element = object ? m_ui->layout().find(object) : nullptr;
        if (!element) return std::nullopt;
        return element->screenRect.center();
    }
    /// The pointer over the control `name`, pressed; false when it is not on the screen.
    bool pressPointerOn(const char* name) {
        const auto at = centreOf(name);
        if (!at) return false;
        engine().input().moveMouse(*at);
        frame();
        engine().input().pressMouse(0);
        return true;
    }

    /// A finger on the control `name` (at its centre); false when it is not on the screen.
    bool fingerOn(std::int64_t finger, const char* name) {
        const auto at = centreOf(name);
        if (!at) return false;
        engine().input().holdTouch(finger, *at);
        return true;
    }
    /// The first level past its opening cards, on a fresh install.
    void startTheFirstLevel() {
        engine().scenes().loadScene("GamePlay");
        frames(2);
        ASSERT_EQ(engine().scenes().activeSceneName(), "Gameplay");
        if (isShown("AirHelpOk")) tapKeys({KeyCode::Return});
        ASSERT_TRUE(isShown("ObjectiveScreen"));
        tapKeys({KeyCode::Return}); // LET'S GO
        ASSERT_FALSE(isShown("ObjectiveScreen"));
        ASSERT_TRUE(until([&] { return isShown("WelcomeHelp"); }, 2.0));
        m_ui->automation().click("TutorialOk");
    }

    engine::UiSystem* m_ui = nullptr;
};

TEST_F(TouchNitroTest, FingersHoldGasAndSteerTogetherAndNoneReachesUnderThePauseScreen) {
    startTheFirstLevel();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(until([&] { return isShown("SteerHelp") || isShown("GasHelp"); }, 2.0));
    auto* car = game::state::PlayerCar::current()->getComponentInChildren<engine::VehicleController>(true);
    // A phone's two thumbs: GAS held, then the right steer beside it; the mouse is nowhere near.
    engine().input().moveMouse({5.0f, 5.0f});
    ASSERT_TRUE(fingerOn(1, "DrivingCanvas/GasButton"));
    frames(3);
    EXPECT_FLOAT_EQ(car->driverInput().throttle, 1.0f) << "a finger on GAS does not drive";
    ASSERT_TRUE(until([&] { return isShown("SteerHelp") && isShown("DrivingCanvas/SteerButtons/RightButton"); }, 3.0));
    ASSERT_TRUE(fingerOn(2, "DrivingCanvas/SteerButtons/RightButton"));
    frames(3);
    EXPECT_FLOAT_EQ(car->driverInput().throttle, 1.0f) << "steering let go of GAS";
    EXPECT_FLOAT_EQ(car->driverInput().steer, 1.0f) << "a second finger does not steer";
    engine().input().releaseTouch(2);
    frames(2);
    EXPECT_FLOAT_EQ(car->driverInput().steer, 0.0f);
    EXPECT_FLOAT_EQ(car->driverInput().throttle, 1.0f);
    // The tutorial's steering step counts the finger's tap, as it counts the pointer's.
    EXPECT_TRUE(until([&] { return isShown("BrakeHelp"); }, 3.0)) << "the steering step missed the finger";

    // The pause screen owns the screen: the finger still on GAS drives nothing under it.
    ASSERT_TRUE(m_ui->automation().click("PauseButton")) << "no pause button";
    frames(3);
    EXPECT_FLOAT_EQ(car->driverInput().throttle, 0.0f) << "GAS held through the pause screen";
    engine().input().releaseTouches();
    frames(2);
}

TEST_F(TouchNitroTest, HoldingNitroAnswersTheTutorialAndBoostsAsQDoes) {
    startTheFirstLevel();
    if (HasFatalFailure()) return;
    for (const char* help : {"GasHelp", "SteerHelp", "BrakeHelp"}) {
        ASSERT_TRUE(until([&] { return isShown(help); }, 2.0)) << help;
        if (std::string(help) == "GasHelp") tapKeys({KeyCode::W});
        if (std::string(help) == "SteerHelp") tapKeys({KeyCode::D, KeyCode::A});
        if (std::string(help) == "BrakeHelp") tapKeys({KeyCode::S});
    }
    EXPECT_FALSE(isShown("DrivingCanvas/NitroButton")) << "NITRO waits for its step";
    ASSERT_TRUE(until([&] { return isShown("NitroHelp"); }, 2.0));
    EXPECT_TRUE(isShown("DrivingCanvas/NitroButton"));
    auto* car = game::state::PlayerCar::current()->getComponentInChildren<engine::VehicleController>(true);
    const float topSpeed = car->topSpeed();
    ASSERT_GT(topSpeed, 0.0f);

    ASSERT_TRUE(pressPointerOn("DrivingCanvas/NitroButton"));
    frames(3);
    EXPECT_FLOAT_EQ(car->topSpeed(), topSpeed * 1.5f) << "holding NITRO gave no boost";
    EXPECT_GT(car->currentSpeed(), topSpeed) << "the boost sets the speed at once";
    frames(30);
    EXPECT_FLOAT_EQ(car->topSpeed(), topSpeed * 1.5f) << "the boost lasts while it is held";
    EXPECT_FALSE(isShown("NitroHelp")) << "the tutorial's nitro step took no NITRO";
    engine().input().releaseMouse(0);
    frames(3);
    EXPECT_FLOAT_EQ(car->topSpeed(), topSpeed) << "letting go put the top speed back";
    EXPECT_FALSE(engine().input().getKey(KeyCode::Q));
}

} // namespace
