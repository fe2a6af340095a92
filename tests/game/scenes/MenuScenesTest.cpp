// The menu scenes as built: the back key in every scene, and the keyboard reaching the controls
// a player can use (and only the dialogue's while one is up).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

namespace keys = game::state::keys;

class MenuScenesTest : public testing_support::EngineTest {
protected:
    MenuScenesTest() {
        engine().application().setScreenSize(1280, 720);
        m_ui = &engine().addModule<engine::UiSystem>();
        game::registerScenes(engine().scenes());
    }
    void open(const char* scene) {
        engine().scenes().loadScene(scene);
        frames(3);
        ASSERT_EQ(engine().scenes().activeSceneName(), scene);
    }
    void press(engine::KeyCode key) {
        engine().input().pressKey(key);
        frame();
        engine().input().releaseKey(key);
        frame();
    }
    std::string focused() {
        auto* f = m_ui->pointer().focused();
        return f ? f->gameObject().name() : "";
    }
    /// The controls Tab visits, from a fresh focus, over `presses` presses.
    std::set<std::string> tabVisits(int presses) {
        std::set<std::string> seen;
        for (int i = 0; i < presses; ++i) {
            press(engine::KeyCode::Tab);
            seen.insert(focused());
        }
        return seen;
    }

    engine::UiSystem* m_ui = nullptr;
};

TEST_F(MenuScenesTest, TheBackKeyDoesWhatEachSceneSays) {
    struct Case {
        const char* scene;
        const char* storedReturn;
        const char* dialogue; // opened and closed again, or
        const char* goesTo;   // loaded at once, without the loading screen
    };
    const Case cases[] = {{"MainMenu", nullptr, "ExitDialogue", nullptr},
                          {"Gameplay", nullptr, "LeaveLevelDialogue", nullptr},
                          {"LevelSelection", nullptr, nullptr, "MainMenu"},
                          {"Store", "LevelSelection", nullptr, "LevelSelection"},
                          {"ProductPurchase", "MainMenu", nullptr, "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        if (c.storedReturn) {
            keys::StoreBackScene.set(c.storedReturn);
            keys::ProductBackScene.set(c.storedReturn);
        }
        open(c.scene);
        const float before = engine().time().timeScale();
        engine().input().pressKey(engine::KeyCode::Escape);
        frame();
        engine().input().releaseKey(engine::KeyCode::Escape);
        if (c.goesTo) {
            EXPECT_EQ(engine().scenes().activeSceneName(), c.goesTo);
            continue;
        }
        frame();
        ASSERT_NE(engine::GameObject::find(c.dialogue), nullptr);
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.01f);
        press(engine::KeyCode::Escape);
        EXPECT_EQ(engine::GameObject::find(c.dialogue), nullptr);
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
        EXPECT_EQ(engine().scenes().activeSceneName(), c.scene);
        engine().time().setTimeScale(before);
    }
}

TEST_F(MenuScenesTest, TheKeyboardReachesTheUsableLevelButtonsAndPlays) {
    open("LevelSelection");
    const auto seen = tabVisits(20);
    for (const char* control : {"BackButton", "StoreButton", "ProductsButton", "PlayButton", "Level1"})
        EXPECT_TRUE(seen.count(control)) << control;
    EXPECT_FALSE(seen.count("Level2")) << "a locked level cannot be focused";
    while (focused() != "PlayButton") press(engine::KeyCode::Tab);
    press(engine::KeyCode::Return);
    frames(3);
    EXPECT_EQ(engine().scenes().activeSceneName(), "ORVAInGameLoadingAnimated");
}

TEST_F(MenuScenesTest, WhileTheQuitDialogueIsUpTheKeyboardStaysInIt) {
    open("MainMenu");
    // The first-run dialogues of the main menu go first.
    for (const char* done : {"InformationDialogue/Window/DoneButton", "PrivacyDialogue/Window/DoneButton",
                             "DailyRewardDialogue/Window/CloseButton"}) {
        m_ui->refreshLayout();
        if (m_ui->automation().isVisible(done)) (void)m_ui->automation().click(done);
        frame();
    }
    press(engine::KeyCode::Escape);
    ASSERT_NE(engine::GameObject::find("ExitDialogue"), nullptr);
    EXPECT_EQ(tabVisits(6), (std::set<std::string>{"YesButton", "NoButton"}));
    while (focused() != "NoButton") press(engine::KeyCode::Tab);
    press(engine::KeyCode::Return);
    EXPECT_EQ(engine::GameObject::find("ExitDialogue"), nullptr);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
}

} // namespace
