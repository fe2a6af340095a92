// The on-screen NITRO button, held with the real pointer over the first level as a fresh install
// plays it: it answers the tutorial's nitro step and boosts the car as Q does, and letting go puts
// the top speed back.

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
    /// The pointer over the control `name`, pressed; false when it is not on the screen.
    bool pressPointerOn(const char* name) {
        m_ui->refreshLayout();
        const engine::GameObject* object = engine::findUiObject(name);
        const engine::UiElement* element = object ? m_ui->layout().find(object) : nullptr;
        if (!element) return false;
        engine().input().moveMouse(element->screenRect.center());
        frame();
        engine().input().pressMouse(0);
        return true;
    }

    engine::UiSystem* m_ui = nullptr;
};

TEST_F(TouchNitroTest, HoldingNitroAnswersTheTutorialAndBoostsAsQDoes) {
    engine().scenes().loadScene("GamePlay");
    frames(2);
    ASSERT_EQ(engine().scenes().activeSceneName(), "Gameplay");
    if (isShown("AirHelpOk")) tapKeys({KeyCode::Return});
    ASSERT_TRUE(isShown("ObjectiveScreen"));
    tapKeys({KeyCode::Return}); // LET'S GO
    ASSERT_FALSE(isShown("ObjectiveScreen"));
    ASSERT_TRUE(until([&] { return isShown("WelcomeHelp"); }, 2.0));
    m_ui->automation().click("TutorialOk");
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
