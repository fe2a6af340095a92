// Screens over screens in the real gameplay scene: a dialogue over the first-time help or the
// pause screen, a choice opened from the pause screen. Closing the one on top leaves what is
// under it as it was, for the time scale as for the countdown the player sees.

#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayScreensHandler.h"
#include "game/gameplay/HelpManager.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"
#include "tests/support/PlayerTap.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/TestEngine.h"

#include "engine/physics/VehicleController.h"
#include "engine/ui/UiSystem.h"

#include <functional>
#include <string>

namespace {

namespace keys = game::state::keys;
using engine::KeyCode;

class OverlappingScreensTest : public testing_support::AuditedSceneTest {
protected:
    OverlappingScreensTest() {
        m_ui = &engine().addModule<engine::UiSystem>();
        watchRules();
        game::registerScenes(engine().scenes());
        keys::TotalLevels.set(game::ORVAGameplaySettings::getTotalNoOfLevels());
        keys::UnlockedLevelsCount.set(1);
    }

    /// The first level as a fresh install starts it: the air-controls help is up.
    void openLevel() {
        keys::firstTime.set(0);
        engine().scenes().loadScene("GamePlay");
        frames(2);
        ASSERT_EQ(engine().scenes().activeSceneName(), "Gameplay");
        ASSERT_TRUE(isShown("AirControlsHelpImage"));
    }

    void click(const char* name) {
        m_ui->refreshLayout();
        auto done = m_ui->automation().click(name);
        ASSERT_TRUE(done) << name << ": " << done.message;
        frame();
    }
    void press(KeyCode key) {
        engine().input().pressKey(key);
        frame();
        engine().input().releaseKey(key);
        frame();
    }
    bool isShown(const char* name) {
        m_ui->refreshLayout();
        return m_ui->automation().isVisible(name);
    }
    void tap(const char* name) { ASSERT_TRUE(testing_support::playerTap(engine(), *m_ui, name)); }
    std::string focusedPath() {
        auto* f = m_ui->pointer().focused();
        return f ? engine::objectPath(f->gameObject()) : "";
    }
    std::string textOf(const char* name) { return m_ui->automation().textOf(name).value_or("(no text)"); }

    engine::UiSystem* m_ui = nullptr;
};

TEST_F(OverlappingScreensTest, ClosingTheLeaveDialogueKeepsTheScreenUnderItHoldingTheGame) {
    struct Case {
        const char* under;  // what is up when the back key opens the dialogue
        float underScale;   // what it holds the game at
        const char* closer; // how the dialogue goes
    };
    const Case cases[] = {{"AirControlsHelpImage", 0.0001f, "NoButton"},
                          {"AirControlsHelpImage", 0.0001f, "Escape"},
                          {"PauseScreen", 0.01f, "NoButton"},
                          {"PauseScreen", 0.01f, "Escape"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.under) + " closed by " + c.closer);
        openLevel();
        if (std::string(c.under) == "PauseScreen") {
            click("AirHelpOk");
            click("ObjectiveOk");
            click("PauseButton");
        }
        ASSERT_TRUE(isShown(c.under));
        press(KeyCode::Escape);
        ASSERT_TRUE(isShown("LeaveLevelDialogue"));
        if (std::string(c.closer) == "Escape")
            press(KeyCode::Escape);
        else
            click(c.closer);
        EXPECT_FALSE(isShown("LeaveLevelDialogue"));
        EXPECT_TRUE(isShown(c.under));
        EXPECT_FLOAT_EQ(engine().time().timeScale(), c.underScale);
        // Two seconds behind the screen still under the dialogue: the countdown stands.
        const std::string clock = textOf("TimerText");
        frames(120);
        EXPECT_EQ(textOf("TimerText"), clock);
    }
}

// The card gift after a completion is the player's only choice: the keys and the pointer reach its
// cards, never the result screen's buttons under it.
TEST_F(OverlappingScreensTest, TheCardGiftTakesTheClickAndKeepsTheKeysToItself) {
    openLevel();
    click("AirHelpOk");
    click("ObjectiveOk");
    game::GameplayScreensHandler::LevelDidCompleted();
    frames(2);
    ASSERT_TRUE(isShown("RandomCardScreen"));
    for (int i = 0; i < 6; ++i) {
        press(KeyCode::Tab);
        EXPECT_EQ(focusedPath().rfind("RandomCardScreen/", 0), 0u) << "Tab focused " << focusedPath();
    }
    tap("RandomCardScreen/Card1");
    EXPECT_NE(textOf("RandomCardScreen/RandomCardResult"), "") << "the card took no click";
}

// What would stick out from under a screen that has no shade of its own stands aside while the
// screen is up, and comes back after: the first-drive card under the pause screen, the commentary
// line above a result screen's window.
TEST_F(OverlappingScreensTest, WhatWouldStickOutFromUnderAScreenStandsAsideUntilItGoes) {
    openLevel();
    click("AirHelpOk");
    click("ObjectiveOk");
    for (int i = 0; i < 300 && !isShown("WelcomeHelp"); ++i) frame();
    ASSERT_TRUE(isShown("WelcomeHelp")) << "the first drive opens on its card";
    tap("PauseButton");
    EXPECT_TRUE(isShown("PauseScreen"));
    EXPECT_FALSE(isShown("WelcomeHelp")) << "the card shows under the pause screen on the frame it opens";
    tap("PauseScreen/ResumeButton");
    frames(2);
    EXPECT_FALSE(isShown("PauseScreen"));
    EXPECT_TRUE(isShown("WelcomeHelp")) << "the card came not back";

    auto* controller = game::GameController::Instance.get().get();
    ASSERT_NE(controller, nullptr);
    auto* help = controller->LiveCommentaryHelp ? controller->LiveCommentaryHelp->getComponent<game::HelpManager>() : nullptr;
    ASSERT_NE(help, nullptr);
    help->setLiveCommentary("Just short of the target!");
    frames(10);
    ASSERT_TRUE(isShown("LiveCommentary"));
    game::GameplayScreensHandler::LevelDidFailed();
    frames(2);
    ASSERT_TRUE(isShown("GameFailScreen"));
    EXPECT_FALSE(isShown("LiveCommentary")) << "the commentary shows at the result's top edge";
}

// The countdown stands while the player is out of the drive: behind the briefing, and behind CHOOSE
// A CAR and CHANGE RAMP opened from the pause screen; it runs on once they are gone.
TEST_F(OverlappingScreensTest, TheCountdownStandsBehindTheBriefingAndTheChoicesOpenedFromPause) {
    keys::firstTime.set(2); // no first-time help
    keys::SelectedLevel.set(1);
    keys::UnlockedLevelsCount.set(2);
    engine().scenes().loadScene("GamePlay");
    frames(2);
    ASSERT_TRUE(isShown("ObjectiveScreen"));
    const std::string atStart = textOf("TimerText");
    EXPECT_NE(textOf("Objective").find("You have " + std::to_string(std::stoi(atStart.substr(3))) + " seconds"),
              std::string::npos)
        << "the briefing and the clock disagree: " << atStart;
    frames(600);
    EXPECT_EQ(textOf("TimerText"), atStart) << "the clock ran behind the briefing";
    click("ObjectiveOk");
    frames(120);
    const std::string driving = textOf("TimerText");
    EXPECT_NE(driving, atStart) << "the clock stands once LET'S GO was pressed";

    struct Choice {
        const char* opener; // on the pause screen
        const char* screen;
        const char* closer;
    };
    for (const Choice& c : {Choice{"VehicleButton", "VehicleSelectionScreen", "VehicleBack"},
                            Choice{"RampButton", "RampSelectionScreen", "RampClose"}}) {
        SCOPED_TRACE(c.screen);
        click("PauseButton");
        click(c.opener);
        ASSERT_TRUE(isShown(c.screen));
        const std::string before = textOf("TimerText");
        frames(600);
        EXPECT_EQ(textOf("TimerText"), before);
        EXPECT_FALSE(isShown("TimeUpScreen"));
        click(c.closer);
        EXPECT_FALSE(isShown(c.screen));
        if (isShown("PauseScreen")) click("ResumeButton");
        frames(120);
        EXPECT_NE(textOf("TimerText"), before) << "the clock did not run on after " << c.closer;
    }
}

// CHOOSE A CAR's purchase and not-enough-coins dialogues own the input while shown: the car list
// under them takes no tap and no Tab, and the back key closes the dialogue, not the screen.
TEST_F(OverlappingScreensTest, TheCarDialoguesKeepTheCarListUnderThemOutOfReach) {
    struct Case {
        int coins;
        const char* dialogue;
    };
    for (const Case& c : {Case{0, "NotEnoughCoinsDialogue"}, Case{1000000, "VehiclePurchaseDialogue"}}) {
        SCOPED_TRACE(c.dialogue);
        game::state::setWallet(keys::TotalCoins, c.coins, "the test's set-up");
        openLevel();
        click("AirHelpOk");
        click("ObjectiveOk");
        click("PauseButton");
        click("VehicleButton");
        ASSERT_TRUE(isShown("VehicleSelectionScreen"));
        tap("VehicleList/Car5");
        ASSERT_TRUE(isShown(c.dialogue));
        tap("VehicleList/Car0");
        EXPECT_TRUE(isShown(c.dialogue)) << "a tap on the car list went through the dialogue";
        EXPECT_TRUE(isShown("VehicleSelectionScreen"));
        for (int i = 0; i < 4; ++i) {
            press(KeyCode::Tab);
            EXPECT_NE(focusedPath().find(std::string(c.dialogue) + "/"), std::string::npos)
                << "Tab focused " << focusedPath();
        }
        press(KeyCode::Escape);
        EXPECT_FALSE(isShown(c.dialogue));
        EXPECT_TRUE(isShown("VehicleSelectionScreen"));
        EXPECT_EQ(keys::TotalCoins.get(), c.coins);
    }
}

// Photo mode shows the world, flies the camera and not the car, takes one picture per F and gives
// time back as it was when it ends, even in the middle of a picture sequence.
TEST_F(OverlappingScreensTest, PhotoModeFliesTheCameraAloneAndGivesBackTheHudAndTheTime) {
    skipRule({"error-line", "the test has no renderer, so each picture photo mode takes is an error line"});
    openLevel();
    click("AirHelpOk");
    click("ObjectiveOk");
    engine::GameObject* car = game::GameController::Instance.get()->currentVehicleObj.get();
    ASSERT_NE(car, nullptr);
    press(KeyCode::C);
    engine::GameObject* camera = engine::GameObject::find("PhotoCamera");
    ASSERT_NE(camera, nullptr);
    for (const char* hud : {"PauseButton", "TimerText", "GasButton"}) EXPECT_FALSE(isShown(hud)) << hud << " in the picture";

    const glm::vec3 carAt = car->transform().position();
    const glm::vec3 cameraAt = camera->transform().position();
    engine().input().pressKey(KeyCode::W);
    frames(60);
    engine().input().releaseKey(KeyCode::W);
    EXPECT_GT(glm::length(camera->transform().position() - cameraAt), 5.0f);
    EXPECT_LT(glm::length(car->transform().position() - carAt), 0.5f) << "W drove the car too";

    // A slow frame runs several physics steps; the release is still one picture.
    const int shots = keys::ImageName.get();
    engine().input().pressKey(KeyCode::F);
    frame();
    engine().input().releaseKey(KeyCode::F);
    frame(0.1);
    EXPECT_EQ(keys::ImageName.get(), shots + 1);

    // A sequence freezes time between pictures; leaving photo mode there gives the time back.
    press(KeyCode::I);
    frames(30);
    ASSERT_FLOAT_EQ(engine().time().timeScale(), 0.0f) << "the sequence froze no picture";
    press(KeyCode::C);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
    EXPECT_TRUE(isShown("PauseButton"));
    engine().input().pressKey(KeyCode::W);
    frames(60);
    engine().input().releaseKey(KeyCode::W);
    EXPECT_GT(glm::length(car->transform().position() - carAt), 1.0f) << "the car takes the keys again";
}

// Photo mode entered from the pause screen says how to leave it, and either way out (the back key,
// BACK) leaves photo mode for the drive rather than open the leave-level dialogue; a saved
// picture has none of it.
TEST_F(OverlappingScreensTest, PhotoModeShowsItsWayBackAndEitherWayOutReturnsToTheDrive) {
    skipRule({"error-line", "the test has no renderer, so each picture photo mode takes is an error line"});
    openLevel();
    click("AirHelpOk");
    click("ObjectiveOk");
    for (const bool isBackKey : {true, false}) {
        SCOPED_TRACE(isBackKey ? "the back key" : "BACK");
        tap("PauseButton");
        tap("PauseScreen/PhotoButton");
        engine::GameObject* camera = engine::GameObject::find("PhotoCamera");
        ASSERT_TRUE(camera && camera->activeSelf());
        EXPECT_TRUE(isShown("PhotoBackButton"));
        EXPECT_NE(textOf("PhotoKeys").find("C or BACK leaves"), std::string::npos);

        engine().input().pressKey(KeyCode::F);
        frame();
        engine().input().releaseKey(KeyCode::F);
        frame();
        EXPECT_FALSE(isShown("PhotoBackButton")) << "in the saved picture";
        frame();
        EXPECT_TRUE(isShown("PhotoBackButton")) << "gone after the picture";

        if (isBackKey)
            press(engine::Input::kBackKey);
        else
            tap("PhotoBackButton");
        EXPECT_FALSE(camera->activeSelf()) << "still in photo mode";
        EXPECT_FALSE(isShown("PhotoBackButton"));
        EXPECT_FALSE(isShown("LeaveLevelDialogue")) << "the way out of photo mode offers to leave the level";
        EXPECT_TRUE(isShown("PauseButton"));
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
    }
}

// The in-level ramp screen has one way back, CLOSE, and nothing is drawn over it or over MORE >.
TEST_F(OverlappingScreensTest, TheRampScreensButtonsAreNotCoveredByAnOldBack) {
    openLevel();
    click("AirHelpOk");
    click("ObjectiveOk");
    click("PauseButton");
    click("RampButton");
    ASSERT_TRUE(isShown("RampSelectionScreen"));
    EXPECT_FALSE(isShown("RampBack"));
    for (const char* control : {"RampClose", "RampNext"}) {
        const engine::UiElement* e = m_ui->layout().find(engine::findUiObject(control));
        ASSERT_NE(e, nullptr) << control;
        const engine::UiHit hit = m_ui->layout().hitTest(e->screenRect.center());
        ASSERT_NE(hit.selectable, nullptr) << control;
        EXPECT_EQ(hit.selectable->gameObject().name(), control) << "drawn over " << control;
    }
}

} // namespace
