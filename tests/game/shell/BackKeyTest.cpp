// The back key in each kind of screen, the exit dialogues and the time scale they hold.
#include "game/shell/BackHandler.h"
#include "game/shell/ExitButtonGameplayHandler.h"
#include "game/shell/ExitButtonMainMenuHandler.h"
#include "game/shell/GamePlaySceneBackHandler.h"
#include "game/shell/MainMenuBackHandler.h"
#include "game/shell/SelectionScreenBackHandler.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include <functional>
#include <string>

namespace keys = game::state::keys;

namespace {

// The prefab's root carries just the handler, with no buttons, so the tests call its yes and no
// methods directly.
template <class Handler>
engine::PrefabRef dialogue(const char* name) {
    return engine::makePrefab(name, [](engine::GameObject& root) { root.addComponent<Handler>(); });
}

// Each test builds a small fixture with one back handler, sends it the Escape key and reads back
// the dialogue instance, the time scale and the active scene. The dialogue answers are called on
// the handler itself.
class BackKeyTest : public testing_support::EngineTest {
protected:
    BackKeyTest() {
        // These scenes are empty, so a switch to one of them can succeed and nothing in it moves
        // on. The loading scene therefore stays active once it is reached, which lets a test tell
        // a detour through it from a direct load.
        for (const char* name : {"MainMenu", "ORVAInGameLoadingAnimated", "Garage"})
            engine().scenes().registerScene(name, [](engine::Scene&) {});
    }

    // The key is down for one frame and up for the next, so every call is a new press and two
    // calls in a row open and then close a dialogue.
    void pressBack() {
        engine().input().pressKey(engine::KeyCode::Escape);
        frame();
        engine().input().releaseKey(engine::KeyCode::Escape);
        frame();
    }
    float timeScale() { return engine().time().timeScale(); }
};

TEST_F(BackKeyTest, TheMainMenuOpensAndClosesItsQuitDialogueAtAHundredthOfTheSpeed) {
    game::MainMenuBackHandler* back = nullptr;
    loadFixture([&](engine::Scene& s) {
        back = &s.createObject("Menu").addComponent<game::MainMenuBackHandler>();
        back->ExitDialogue = dialogue<game::ExitButtonMainMenuHandler>("ExitDialogue");
    });
    frame(); // the objects start
    pressBack();
    ASSERT_TRUE(back->ExitDialogueInstance);
    EXPECT_FLOAT_EQ(timeScale(), 0.01f);
    EXPECT_TRUE(log().contains("Exit Dialogue"));
    pressBack();
    EXPECT_FALSE(back->ExitDialogueInstance);
    // The lookup by name shows that the object itself has left the scene, not just that the
    // handler has dropped its reference.
    EXPECT_EQ(engine::GameObject::find("ExitDialogue"), nullptr);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);

    // Its own "no" closes it; the next back key opens a new one.
    pressBack();
    back->ExitDialogueInstance->getComponent<game::ExitButtonMainMenuHandler>()->ExitGameplayNoPressed();
    frame();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // The dialogue closed itself here, without the back key. The handler must still end up with no
    // instance, so that the next press opens a dialogue instead of closing one.
    EXPECT_FALSE(back->ExitDialogueInstance);
    pressBack();
    ASSERT_TRUE(back->ExitDialogueInstance);

    // "yes" quits, at full speed.
    back->ExitDialogueInstance->getComponent<game::ExitButtonMainMenuHandler>()->ExitGameplayYesPressed();
    // No frame runs between the call and these checks: the quit request and the restored time
    // scale are both in place when the method returns.
    EXPECT_TRUE(engine().application().isQuitRequested());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(BackKeyTest, LeavingALevelGoesToTheConfiguredMainMenuThroughTheLoadingScreen) {
    // A name other than MainMenu shows that the dialogue reads the setting and has no fixed
    // target.
    game::ORVAGameplaySettings::SetMAIN_MENU_NAME("Garage");
    game::GamePlaySceneBackHandler* back = nullptr;
    loadFixture([&](engine::Scene& s) {
        back = &s.createObject("BackKey").addComponent<game::GamePlaySceneBackHandler>();
        back->ExitDialogue = dialogue<game::ExitButtonGameplayHandler>("LeaveLevelDialogue");
    });
    frame(); // the objects start
    pressBack();
    ASSERT_TRUE(back->ExitDialogueInstance);
    EXPECT_FLOAT_EQ(timeScale(), 0.01f) << "the level plays on, nearly still";
    // The game clock moves a hundredth as fast behind the dialogue.
    const double before = engine().time().time();
    // 100 frames of 0.02 s make 2 s of real time; at a scale of 0.01 the game clock gains 0.02 s.
    frames(100, 0.02);
    EXPECT_NEAR(engine().time().time() - before, 0.02, 1e-6);

    back->ExitDialogueInstance->getComponent<game::ExitButtonGameplayHandler>()->ExitGameplayYesPressed();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // The answer stores the destination right away, while the switch to the loading scene needs
    // the frame that follows.
    EXPECT_EQ(keys::ORVASceneToLoadName.get(), "Garage");
    frame();
    EXPECT_EQ(engine().scenes().activeSceneName(), "ORVAInGameLoadingAnimated");
}

TEST_F(BackKeyTest, OtherScreensLoadTheirBackSceneAtOnceWithoutTheLoadingScreen) {
    struct Case {
        const char* screen;
        std::function<void(engine::GameObject&)> add;
        const char* expected;
    };
    // BackHandler appears twice, once with its default return scene and once with BackSceneName
    // set on it.
    const Case cases[] = {
        {"level selection", [](engine::GameObject& o) { o.addComponent<game::SelectionScreenBackHandler>(); }, "MainMenu"},
        {"store", [](engine::GameObject& o) { o.addComponent<game::BackHandler>(); }, "MainMenu"},
        {"configured", [](engine::GameObject& o) { o.addComponent<game::BackHandler>().BackSceneName = "Garage"; }, "Garage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        loadFixture([&](engine::Scene& s) { c.add(s.createObject("Screen")); });
        frame(); // the objects start
        frames(5);
        EXPECT_EQ(engine().scenes().activeSceneName(), "Fixture") << "nothing happens before the key";
        engine().input().pressKey(engine::KeyCode::Escape);
        frame();
        engine().input().releaseKey(engine::KeyCode::Escape);
        // One frame with the key down is enough to reach the target. A detour would show the
        // loading scene here.
        EXPECT_EQ(engine().scenes().activeSceneName(), c.expected);
    }
}

} // namespace
