// The menus' navigation rules: who stores which return scene, the level buttons from the saved
// progress, the level handed to the track, and the rate-us dialogue's showings in a run.
#include "game/shell/LevelSelectionButton.h"
#include "game/shell/MainMenuButtons.h"
#include "game/shell/ORVAApplication.h"
#include "game/shell/ORVAInGameLoading.h"
#include "game/shell/ProductSceneHandler.h"
#include "game/shell/SelectionSceneButtons.h"
#include "game/shell/StoreSceneHandler.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <vector>

namespace keys = game::state::keys;

namespace {

// The store, product and loading scenes carry their real handlers, so a test can follow a whole
// trip: a button stores the name of the next scene, the loading scene comes up and hands over to
// it, and the back button repeats this with the stored return scene.
class MenuNavigationTest : public testing_support::EngineTest {
protected:
    MenuNavigationTest() {
        auto& scenes = engine().scenes();
        // These are only destinations: they need to become active and hold nothing.
        for (const char* name : {"MainMenu", "LevelSelection", "Gameplay"}) scenes.registerScene(name, [](engine::Scene&) {});
        scenes.registerScene("Store", [](engine::Scene& s) { s.createObject("Store").addComponent<game::StoreSceneHandler>(); });
        scenes.registerScene("ProductPurchase",
                             [](engine::Scene& s) { s.createObject("Products").addComponent<game::ProductSceneHandler>(); });
        scenes.registerScene("ORVAInGameLoadingAnimated",
                             [](engine::Scene& s) { s.createObject("Loader").addComponent<game::ORVAInGameLoading>(); });
    }

    /// Frames until the loading scene has handed over; the scene reached.
    std::string settle() {
        // Three frames leave room for both switches, into the loading scene and from there to the
        // stored one.
        frames(3);
        return engine().scenes().activeSceneName();
    }
};

TEST_F(MenuNavigationTest, StoreAndProductScreensReturnToTheSceneTheirOpenerStored) {
    // The opener is only a label for the trace; press picks the component whose button is used.
    struct Case {
        const char* opener;
        std::function<void(engine::GameObject&)> press;
        const char* screen;
        const char* expectedReturn;
    };
    const std::vector<Case> cases = {
        {"main menu store", [](engine::GameObject& o) { o.getComponent<game::MainMenuButtons>()->StoreButtonPressed(); },
         "Store", "MainMenu"},
        {"main menu products",
         [](engine::GameObject& o) { o.getComponent<game::MainMenuButtons>()->ProductsPurchaseButtonPressed(); },
         "ProductPurchase", "MainMenu"},
        {"level selection store",
         [](engine::GameObject& o) { o.getComponent<game::SelectionSceneButtons>()->StoreButtonPressed(); }, "Store",
         "LevelSelection"},
        // The product screen goes back to the main menu even from the level selection.
        {"level selection products",
         [](engine::GameObject& o) { o.getComponent<game::SelectionSceneButtons>()->ProductsPurchaseButtonPressed(); },
         "ProductPurchase", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        engine::GameObject* opener = nullptr;
        // Both button components sit on one object, so each case can fetch the one it needs by
        // type. The fixture is loaded again for every case because the previous one ended in
        // another scene.
        loadFixture([&](engine::Scene& s) {
            opener = &s.createObject("Opener");
            opener->addComponent<game::MainMenuButtons>();
            opener->addComponent<game::SelectionSceneButtons>();
        });
        frame(); // the objects start
        c.press(*opener);
        // The name is checked before any frame runs, so the press itself must have stored it.
        EXPECT_EQ(keys::ORVASceneToLoadName.get(), c.screen);
        // This has to stop the test on failure, since the lookup below needs the opened scene.
        ASSERT_EQ(settle(), c.screen);
        // The object is not always named like its scene: ProductPurchase holds "Products".
        auto* back = engine::GameObject::find(std::string(c.screen) == "Store" ? "Store" : "Products");
        ASSERT_NE(back, nullptr);
        // Each screen has one of the two handlers, so just one of these two lines presses a back
        // button.
        if (auto* store = back->getComponent<game::StoreSceneHandler>()) store->StoreBackPressed();
        if (auto* products = back->getComponent<game::ProductSceneHandler>()) products->StoreBackPressed();
        EXPECT_EQ(settle(), c.expectedReturn);
    }
}

TEST_F(MenuNavigationTest, AScreenOpenedWithoutAReturnSceneGoesBackToTheMainMenu) {
    // The scene is loaded directly, without a button that would have stored a return scene first.
    engine().scenes().loadScene("Store");
    frames(2);
    engine::GameObject::find("Store")->getComponent<game::StoreSceneHandler>()->StoreBackPressed();
    EXPECT_EQ(settle(), "MainMenu");
    EXPECT_TRUE(log().contains("There is no scene '' to load; back to the main menu", engine::LogLevel::Error));
}

/// A level-selection screen with two button styles of `buttons` buttons each.
struct LevelScreen {
    // These pointers refer to objects of the loaded fixture, so every fixture gets a LevelScreen
    // of its own.
    game::SelectionSceneButtons* selection = nullptr;
    // Indexed by style, then by level from 0: styles[0][2] is the button named "Level3" in the
    // first style.
    std::vector<std::vector<engine::GameObject*>> styles;

    // Buttons are appended to styles, so call this once per instance. After a second call, indices
    // 0 and 1 would still point at the buttons of the first build.
    void build(engine::Scene& s, int buttons) {
        auto& screen = s.createObject("LevelSelection");
        selection = &screen.addComponent<game::SelectionSceneButtons>();
        for (int style = 0; style < 2; ++style) {
            auto& parent = s.createObject("Style" + std::to_string(style));
            styles.emplace_back();
            for (int i = 0; i < buttons; ++i) {
                // Both styles use the same button names, so the tests reach buttons through styles
                // and not by name.
                auto& button = s.createObject("Level" + std::to_string(i + 1), &parent);
                button.addComponent<engine::Button>();
                button.addComponent<game::LevelSelectionButton>().Lock = &s.createObject("Lock", &button);
                styles.back().push_back(&button);
            }
            // The parents are added in the same order as styles, so one index means the same style
            // in both lists.
            selection->LevelButtonStyleParents.push_back(&parent);
        }
    }
    /// The buttons of the shown style that can be pressed, in order: "uull" for two of four.
    std::string locks(int style = 0) const {
        std::string out;
        for (auto* b : styles[static_cast<std::size_t>(style)]) {
            const bool pressable = b->getComponent<engine::Button>()->interactable;
            const bool lockShown = b->findChild("Lock")->activeSelf();
            // The button and its lock must agree: 'u' is pressable with the lock hidden, 'l' is
            // the reverse. Any mix gives '?', which is also how an untouched button reads, being
            // pressable with its lock shown.
            out += pressable && !lockShown ? 'u' : (!pressable && lockShown ? 'l' : '?');
        }
        return out;
    }
};

TEST_F(MenuNavigationTest, LevelButtonsAreUnlockedUpToTheSavedProgress) {
    struct Case {
        bool hasUnlocked;
        int unlocked;
        int total;
        const char* expected;
        // The count left in the preferences afterwards: a stored 0 is raised to 1, but 9 with four
        // levels stays 9 and is not cut down to the total.
        int storedAfter;
    };
    // A fresh install stores 1, so the first level is always open; more than there are opens all.
    const Case cases[] = {{false, 0, 4, "ulll", 1}, {true, 0, 4, "ulll", 1}, {true, 1, 4, "ulll", 1},
                          {true, 3, 4, "uuul", 3},  {true, 4, 4, "uuuu", 4}, {true, 9, 4, "uuuu", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " of " + std::to_string(c.total));
        // The fresh-install case comes first, before anything is stored.
        if (c.hasUnlocked) keys::UnlockedLevelsCount.set(c.unlocked);
        keys::TotalLevels.set(c.total);
        LevelScreen screen;
        loadFixture([&](engine::Scene& s) { screen.build(s, 4); });
        frame(); // the objects start
        EXPECT_EQ(screen.locks(), c.expected);
        EXPECT_EQ(keys::UnlockedLevelsCount.get(), c.storedAfter);
        // Only the configured style shows.
        EXPECT_TRUE(screen.styles[0][0]->parent()->activeSelf());
        EXPECT_FALSE(screen.styles[1][0]->parent()->activeSelf());
    }
}

TEST_F(MenuNavigationTest, WithoutStylesOrLevelsNoButtonIsTouched) {
    // With levels available, the absent style parents are the one reason left for doing nothing.
    keys::TotalLevels.set(3);
    loadFixture([](engine::Scene& s) { s.createObject("LevelSelection").addComponent<game::SelectionSceneButtons>(); });
    frame(); // the objects start
    // Even the first-start value of 1 is not written in this case.
    EXPECT_FALSE(keys::UnlockedLevelsCount.isPresent()) << "no style parent: nothing is done";

    // Now the styles are there and the level count is what stops the work.
    keys::TotalLevels.set(0);
    LevelScreen screen;
    loadFixture([&](engine::Scene& s) { screen.build(s, 3); });
    frame(); // the objects start
    EXPECT_EQ(screen.locks(), "???") << "buttons start pressable with their lock shown, and stay so";
}

TEST_F(MenuNavigationTest, TheChosenLevelIsHandedToTheTrack) {
    // -1 means that no level is chosen. It comes first, before another round has stored a
    // selection that could hide the default of 0.
    for (int chosen : {-1, 0, 3}) {
        SCOPED_TRACE(chosen);
        keys::TotalLevels.set(4);
        LevelScreen screen;
        loadFixture([&](engine::Scene& s) { screen.build(s, 4); });
        frame(); // the objects start
        // Levels are counted from 0, so 3 is the last of four. The choice is passed straight to
        // the screen, not through a button, so the test needs no saved progress for it.
        if (chosen >= 0) screen.selection->LevelDidSelected(chosen);
        screen.selection->NextButtonPressed();
        EXPECT_EQ(keys::SelectedLevel.get(), chosen < 0 ? 0 : chosen) << "Next without a choice plays the first level";
        EXPECT_EQ(settle(), "Gameplay");
    }
}

TEST_F(MenuNavigationTest, TheRateUsDialogueOpensOnTheSecondFourthAndEveryThirdShowingAfter) {
    std::string opened;
    // Every load of the fixture is one showing of the menu. Thirteen are enough to see the first
    // two openings, at 2 and 4, and then three steps of three: 7, 10 and 13.
    for (int showing = 1; showing <= 13; ++showing) {
        engine::GameObject* dialogue = nullptr;
        loadFixture([&](engine::Scene& s) {
            // Active at build: found by its name.
            dialogue = &s.createObject("RateUsDialogue");
            s.createObject("Menu").addComponent<game::MainMenuButtons>();
        });
        frame(); // the objects start
        // The dialogue is built active, so on the showings left out of the list it must have been
        // hidden during the start frame.
        if (dialogue->activeSelf()) opened += std::to_string(showing) + " ";
    }
    // A space follows each number, the last one included.
    EXPECT_EQ(opened, "2 4 7 10 13 ");
    // Showings that leave the dialogue closed count as well, and the count outlives the scene
    // loads in between.
    EXPECT_EQ(game::ORVAApplication::MainMenuDisplayCount.get(), 13);

    restart(); // a new run counts from the start again
    engine::GameObject* dialogue = nullptr;
    loadFixture([&](engine::Scene& s) {
        dialogue = &s.createObject("RateUsDialogue");
        s.createObject("Menu").addComponent<game::MainMenuButtons>();
    });
    frame(); // the objects start
    EXPECT_FALSE(dialogue->activeSelf());
}

} // namespace
