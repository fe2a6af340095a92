#include "engine/ui/Fader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ASyncSceneLoader.h"
#include "game/shell/FirstTimeSceneLoad.h"
#include "game/shell/LoadCustomSceneOnStart.h"
#include "game/shell/LoadCustomSceneOnStartWithSceneName.h"
#include "game/shell/LoadingAnimationSelector.h"
#include "game/shell/ORVAApplication.h"
#include "game/shell/ORVAInGameLoading.h"
#include "game/shell/ORVAStartLoading.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"
#include "tests/support/TestEngine.h"

#include <string>
#include <vector>

namespace keys = game::state::keys;

namespace {

/// What the loading scene's pieces showed, frame by frame.
struct LoadingScreen {
    // None of these pointers owns its object. They stay null until the loading scene's builder
    // runs, which happens when the scene is loaded and not when it is registered.
    game::ASyncSceneLoader* loader = nullptr;
    engine::Fader* cover = nullptr;
    engine::Fader* panel = nullptr;
    engine::Image* bar = nullptr;
    engine::GameObject* mask = nullptr;
    engine::Text* percentage = nullptr;
};

class SceneLoadingTest : public testing_support::EngineTest {
protected:
    LoadingScreen screen;
    // Grows across calls of framesUntil within one test, so a text seen during an early wait is
    // still at the front later.
    std::vector<std::string> shownTexts;

    // The default argument gives TEST_F the default constructor it needs, while a derived fixture
    // can pass false to leave the main menu unregistered.
    explicit SceneLoadingTest(bool hasMainMenu = true) {
        auto& scenes = engine().scenes();
        for (const char* name : {"Store", "Start"}) scenes.registerScene(name, [](engine::Scene&) {});
        if (hasMainMenu) scenes.registerScene("MainMenu", [](engine::Scene&) {});
    }

    /// The animated loading scene; `withName` uses the fixed-destination starter.
    void registerLoadingScene(const std::string& fixedTarget = "") {
        // The builder runs later, after this call has returned, so the target name is captured by
        // copy; a captured reference could dangle by then.
        engine().scenes().registerScene("ORVAInGameLoadingAnimated", [this, fixedTarget](engine::Scene& s) {
            auto& cover = s.createObject("BlackGui");
            screen.cover = &cover.addComponent<engine::Fader>();
            auto& panel = s.createObject("LoadingScreen");
            panel.setActive(false);
            screen.panel = &panel.addComponent<engine::Fader>();
            auto& bar = s.createObject("Bar", &panel);
            screen.bar = &bar.addComponent<engine::Image>();
            screen.bar->type = engine::Image::Type::Filled;
            screen.bar->setFillAmount(0.0f);
            screen.mask = &s.createObject("Mask", &panel);
            // The y scale of 2 differs from the usual 1 so that a test can tell whether the loader
            // changes x alone.
            screen.mask->transform().setLocalScale({0.0f, 2.0f, 1.0f});
            screen.percentage = &s.createObject("Percentage", &panel).addComponent<engine::Text>();
            auto& holder = s.createObject("Loader");
            screen.loader = &holder.addComponent<game::ASyncSceneLoader>();
            screen.loader->BlackGui = screen.cover;
            screen.loader->LoadingScreen = screen.panel;
            screen.loader->LoadingScaleImage = &bar;
            screen.loader->LoadingTextMaskImage = screen.mask;
            screen.loader->LoadingPercentage = screen.percentage;
            if (fixedTarget.empty()) {
                holder.addComponent<game::LoadCustomSceneOnStart>().Loader = screen.loader;
            } else {
                auto& starter = holder.addComponent<game::LoadCustomSceneOnStartWithSceneName>();
                starter.SceneName = fixedTarget;
                starter.Loader = screen.loader;
            }
        });
    }
    /// Frames until `scene` is active (at most `limit`), noting each new percentage text.
    int framesUntil(const std::string& scene, int limit = 400) {
        // Counts from 1, so a hit in the first frame returns 1. With the default limit the wait is
        // at most 400 × 0.02 = 8 s.
        for (int n = 1; n <= limit; ++n) {
            frame(0.02);
            // Returning before the text is read matters: once the target is active, the loading
            // scene's objects may be gone and the pointers in screen stale.
            if (engine().scenes().activeSceneName() == scene) return n;
            // The first text is stored as it is, later ones only when they differ from the last:
            // "0", "0", "12" leaves "0", "12".
            if (screen.percentage && (shownTexts.empty() || shownTexts.back() != screen.percentage->text))
                shownTexts.push_back(screen.percentage->text);
        }
        return -1;
    }
};

TEST_F(SceneLoadingTest, LoadLevelShowsTheLoadingSceneWhichLoadsTheTargetBehindItsProgressBar) {
    registerLoadingScene();
    loadFixture([](engine::Scene& s) { s.createObject("Menu"); });
    engine::time().holdTimeScale(game::state::timeholds::kPhotoPause, 0.0f); // a paused game must not freeze the loading screen
    game::ORVAApplication::LoadLevel("Store");
    EXPECT_EQ(keys::ORVASceneToLoadName.get(), "Store");
    EXPECT_EQ(engine().scenes().activeSceneName(), "Fixture"); // code after the call runs here
    frame(0.02);
    ASSERT_EQ(engine().scenes().activeSceneName(), "ORVAInGameLoadingAnimated");
    frame(0.02); // the loader starts
    EXPECT_EQ(screen.percentage->text, "0");
    EXPECT_TRUE(screen.panel->gameObject().activeSelf());
    EXPECT_TRUE(screen.panel->isFadingIn);
    EXPECT_FALSE(screen.panel->isFadingOut);
    EXPECT_TRUE(screen.panel->group().blocksRaycasts);
    EXPECT_TRUE(screen.cover->isFadingOut);
    EXPECT_FLOAT_EQ(engine::time().timeScale(), 1.0f);

    // Nothing is loaded during the first second.
    EXPECT_EQ(framesUntil("Store", 48), -1);
    EXPECT_EQ(screen.percentage->text, "0");
    const int more = framesUntil("Store");
    ASSERT_GT(more, 0);
    EXPECT_EQ(shownTexts.front(), "0");
    ASSERT_GT(shownTexts.size(), 3u);
    int previous = -1;
    for (const std::string& t : shownTexts) {
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.find_first_not_of("0123456789"), std::string::npos) << t;
        EXPECT_GE(std::stoi(t), previous);
        previous = std::stoi(t);
    }
    EXPECT_GT(previous, 0);
}

// Uses the starter with a fixed destination, so no name is put into the store. A progress of 0.25,
// for example, would give both the bar's fill and the mask's x scale as 0.35.
TEST_F(SceneLoadingTest, TheBarAndMaskFollowTheProgressWithATenthsHeadStart) {
    registerLoadingScene("Store");
    loadFixture([](engine::Scene&) {});
    engine().scenes().loadScene("ORVAInGameLoadingAnimated");
    frame(0.02);
    frame(0.02);
    // No scene is called "never", so this just runs 52 frames, 1.04 s, and its result of -1 is of
    // no interest.
    framesUntil("never", 52); // the first second and a little more
    ASSERT_TRUE(screen.loader->async);
    // The routine's last step saw a progress of at most the load's present one.
    const float shownProgress = screen.mask->transform().localScale().x - 0.1f;
    EXPECT_GT(shownProgress, 0.0f);
    EXPECT_LE(shownProgress, screen.loader->async->progress());
    EXPECT_FLOAT_EQ(screen.bar->fillAmount(), shownProgress + 0.1f);
    EXPECT_EQ(screen.mask->transform().localScale().y, 2.0f);
    EXPECT_GT(framesUntil("Store"), 0);
}

TEST_F(SceneLoadingTest, AnUnknownSceneIsLoggedAndThePlayerGoesBackToTheMainMenu) {
    registerLoadingScene();
    loadFixture([](engine::Scene&) {});
    game::ORVAApplication::LoadLevel("NoSuchScene");
    EXPECT_GT(framesUntil("MainMenu", 200), 0);
    EXPECT_TRUE(log().contains("There is no scene 'NoSuchScene' to load; back to the main menu", engine::LogLevel::Error));
    EXPECT_FALSE(engine().application().isQuitRequested());
}

class SceneLoadingWithoutMenuTest : public SceneLoadingTest {
protected:
    SceneLoadingWithoutMenuTest() : SceneLoadingTest(false) {}
};

// The missing scene is the main menu itself, so the usual way back cannot work and quitting is the
// only end left.
TEST_F(SceneLoadingWithoutMenuTest, AMissingMainMenuEndsTheGameWithTheError) {
    registerLoadingScene();
    loadFixture([](engine::Scene&) {});
    game::ORVAApplication::LoadLevel("MainMenu");
    for (int i = 0; i < 100 && !engine().application().isQuitRequested(); ++i) frame(0.02);
    EXPECT_TRUE(engine().application().isQuitRequested());
    EXPECT_TRUE(log().contains("There is no scene 'MainMenu' to load and no main menu to go back to; the game ends",
                               engine::LogLevel::Error));
}

TEST_F(SceneLoadingTest, TheFirstSceneMovesOnAfterItsAnimationAndAFifthOfASecond) {
    loadFixture([](engine::Scene& s) { s.createObject("Intro").addComponent<game::ORVAStartLoading>(); });
    frame(0.02); // started
    // These 58 frames make 1.16 s after the start, just short of the move; the two below bring it
    // to 1.20 s.
    frames(58, 0.02);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Fixture");
    frames(2, 0.02);
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenu");
}

TEST_F(SceneLoadingTest, ThePlainLoaderOpensTheHandedOverSceneAtOnce) {
    // Writes the key directly, in place of LoadLevel, to test the loader's reading of it alone.
    keys::ORVASceneToLoadName.set("Store");
    loadFixture([](engine::Scene& s) { s.createObject("Loader").addComponent<game::ORVAInGameLoading>(); });
    frame(0.02);
    frame(0.02);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Store");
}

TEST_F(SceneLoadingTest, OnlyTheChosenIconShowsAndAnUnfinishedScreenComplainsEveryFrame) {
    std::vector<engine::GameObject*> icons;
    game::LoadingAnimationSelector* selector = nullptr;
    loadFixture([&](engine::Scene& s) {
        auto& parent = s.createObject("Icons");
        selector = &parent.addComponent<game::LoadingAnimationSelector>();
        // The index counts tagged icons only. Among Wheel, Label and Car, 1 therefore means Car,
        // although Label is the second child.
        selector->LoadedAnimationIndex = 1;
        for (const char* name : {"Wheel", "Label", "Car"}) {
            icons.push_back(&s.createObject(name, &parent));
            if (std::string(name) != "Label") icons.back()->setTag("AnimatedIcon");
        }
    });
    frames(3, 0.02);
    EXPECT_EQ(selector->GetLength(), 2);
    EXPECT_EQ(selector->names, (std::vector<std::string>{"Wheel", "Car"}));
    EXPECT_FALSE(icons[0]->activeSelf());
    EXPECT_TRUE(icons[1]->activeSelf()); // not an icon: left alone
    EXPECT_TRUE(icons[2]->activeSelf());
    const int complaints = log().countExact("Havent Finalized Loading Screen Animation Yet !!");
    EXPECT_GE(complaints, 3);
    // Finalizing brings the length from 2 down to 1 and ends the complaints, so the count taken
    // before must not grow.
    selector->Finalize();
    frames(3, 0.02);
    EXPECT_EQ(selector->GetLength(), 1);
    EXPECT_EQ(log().countExact("Havent Finalized Loading Screen Animation Yet !!"), complaints);
}

TEST_F(SceneLoadingTest, TheFirstVisitPanelShowsOnTheFirstVisitOnly) {
    engine::GameObject* panel = nullptr;
    auto build = [&](engine::Scene& s) {
        panel = &s.createObject("Welcome");
        panel->setActive(false);
        s.createObject("Switch").addComponent<game::FirstTimeSceneLoad>().OnLoad = panel;
    };
    // The same scene is built afresh in each round, so only the stored flag can make the second
    // and third rounds differ from the first.
    for (bool expected : {true, false, false}) {
        loadFixture(build);
        frame(0.02);
        EXPECT_EQ(panel->activeSelf(), expected);
        EXPECT_EQ(keys::SceneVisited("Fixture").get(), 1);
    }
    restart();
    loadFixture(build);
    frame(0.02);
    EXPECT_FALSE(panel->activeSelf()); // remembered across runs
}

} // namespace
