#include "game/gameplay/GameplayScreensHandler.h"

#include "GameplayFixture.h"
#include "game/shell/ORVAApplication.h"
#include "game/state/PrefKeys.h"

#include <functional>

using namespace gameplay_testing;
namespace keys = game::state::keys;
using Screens = game::GameplayScreensHandler;

namespace {

class GameplayScreensHandlerTest : public GameplayTest {
protected:
    Screens* screens = nullptr;
    engine::GameObject *pause = nullptr, *complete = nullptr, *failed = nullptr, *card = nullptr;

    /// The three screens are found by name, as a scene that leaves the fields empty has them.
    void build(bool giveCard = false) {
        auto& scenes = engine().scenes();
        // The buttons load scenes by name, so these names must exist, though empty scenes are
        // enough. Some tests call build() once per case on the same engine, hence the check before
        // registering.
        for (const char* name : {"ORVAInGameLoadingAnimated", "Gameplay", "MainMenu"})
            if (!scenes.hasScene(name)) scenes.registerScene(name, [](engine::Scene&) {});
        startFixture([&](engine::Scene& s) {
            screens = &s.createObject("Screens").addComponent<Screens>();
            pause = &makeObject(s, "PauseScreen");
            complete = &makeObject(s, "GameCompleteScreen");
            failed = &makeObject(s, "GameFailScreen");
            card = &makeObject(s, "CardScreen", false);
            // The card screen is handed over by field, unlike the other three, and starts
            // inactive, so finding it active later means the handler opened it.
            screens->RandomCardScreen = card;
            screens->GiveCardOnLevelComplete = giveCard;
        });
    }
    float timeScale() const { return engine::time().timeScale(); }
};

TEST_F(GameplayScreensHandlerTest, TheScreensAreFoundByNameAndHiddenAtStart) {
    build();
    EXPECT_EQ(Screens::Instance.get().get(), screens);
    EXPECT_EQ(screens->PauseScreen.get(), pause);
    EXPECT_EQ(screens->GCScreen.get(), complete);
    EXPECT_EQ(screens->GFScreen.get(), failed);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
}

TEST_F(GameplayScreensHandlerTest, PauseOpensOnceSlowsTheGameAndResumeRestoresIt) {
    build();
    screens->PauseButtonPressed();
    screens->PauseButtonPressed();
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.01f);
    EXPECT_EQ(adRequests(log(), "GamePause"), 1);
    screens->ResumeButtonPressed();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(GameplayScreensHandlerTest, TheCompleteScreenUnlocksTheNextLevelOnceWhileOneExists) {
    struct Case {
        int unlocked, selected, total, expected;
    };
    for (const Case& c : {Case{3, 2, 10, 4}, Case{3, 2, 3, 3}, Case{3, 1, 10, 3}, Case{1, 0, 0, 2}, Case{0, 0, 10, 2}}) {
        SCOPED_TRACE(testing::Message() << c.unlocked << " " << c.selected << " " << c.total);
        keys::UnlockedLevelsCount.set(c.unlocked);
        keys::SelectedLevel.set(c.selected);
        keys::TotalLevels.set(c.total);
        log().clear();
        build();
        Screens::LevelDidCompleted();
        screens->LevelDidCompletedNonStatic(); // a second report changes nothing
        EXPECT_TRUE(complete->activeSelf());
        EXPECT_FLOAT_EQ(timeScale(), 0.01f);
        EXPECT_EQ(keys::UnlockedLevelsCount.get(), c.expected);
        EXPECT_EQ(adRequests(log(), "GameComplete"), 1);
        screens->RestartButtonPressed();
        frame();
    }
}

TEST_F(GameplayScreensHandlerTest, ACardGiftComesBeforeTheCompleteScreen) {
    keys::UnlockedLevelsCount.set(1);
    keys::TotalLevels.set(10);
    build(true);
    Screens::LevelDidCompleted();
    EXPECT_TRUE(card->activeSelf());
    EXPECT_FALSE(complete->activeSelf());
    // The unlock and the ad wait while the card shows; both come with the complete screen once the
    // gift is reported.
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 1);
    EXPECT_EQ(adRequests(log(), "GameComplete"), 0);
    screens->GiftDidGivenNonStatic();
    EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 2);
    EXPECT_EQ(adRequests(log(), "GameComplete"), 1);
    EXPECT_EQ(log().countExact("Gift Did Given Non Static"), 1);
}

TEST_F(GameplayScreensHandlerTest, TheFailScreenOpensOnceAndSlowsTheGame) {
    build();
    Screens::LevelDidFailed();
    screens->LevelDidFailedNonStatic();
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.01f);
    EXPECT_EQ(adRequests(log(), "GameFail"), 1);
}

TEST_F(GameplayScreensHandlerTest, LeavingRestoresNormalSpeedAndGoesThroughTheLoadingScene) {
    struct Case {
        const char* name;
        std::function<void(Screens&)> press;
        int selected, total;
        const char* target;
        int selectedAfter;
        int homeAds;
    };
    const Case cases[] = {
        {"restart", [](Screens& h) { h.RestartButtonPressed(); }, 2, 10, "Gameplay", 2, 0},
        {"home", [](Screens& h) { h.HomeButtonPressed(); }, 2, 10, "MainMenu", 2, 1},
        {"next level", [](Screens& h) { h.NextLevelButtonPressed(); }, 4, 6, "Gameplay", 5, 0},
        {"next after the last level", [](Screens& h) { h.NextLevelButtonPressed(); }, 4, 5, "Gameplay", 4, 0},
        // Without a stored level count the game's own count (ten levels) holds.
        {"next without a level count", [](Screens& h) { h.NextLevelButtonPressed(); }, 0, 0, "Gameplay", 1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys::SelectedLevel.set(c.selected);
        keys::TotalLevels.set(c.total);
        log().clear();
        build();
        screens->PauseButtonPressed();
        c.press(*screens);
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(keys::SelectedLevel.get(), c.selectedAfter);
        EXPECT_EQ(keys::ORVASceneToLoadName.get(), c.target);
        EXPECT_EQ(adRequests(log(), "GameplayHome"), c.homeAds);
        frame();
        EXPECT_EQ(engine().scenes().activeSceneName(), "ORVAInGameLoadingAnimated");
    }
}

} // namespace
