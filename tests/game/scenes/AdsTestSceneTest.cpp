// The ad test scene as a player sees it: drawn by the headless renderer, its buttons tapped
// through the UI. With SD_TEST_PICTURES set to a folder, the frames looked at are saved there.
#include "engine/ads/AdSandbox.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdInitializer.h"
#include "game/scenes/SceneCatalogue.h"
#include "tests/support/StepUntil.h"
#include "game/state/PrefKeys.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using game::AdInitializer;

class AdsTestSceneTest : public testing_support::AuditedSceneTest {
protected:
    explicit AdsTestSceneTest(bool draws = false) {
        engine().application().setScreenSize(1280, 720);
        if (draws)
            m_renderer = &engine().addModule<engine::Renderer>(
                engine::RendererOptions{.width = 1280, .height = 720, .isHeadless = true});
        m_ui = &engine().addModule<engine::UiSystem>();
        watchRules();
        game::registerScenes(engine().scenes());
        engine().scenes().loadScene("AdsTestScene");
        frame();
        EXPECT_TRUE(testing_support::stepUntil(engine(), [] { return AdInitializer::initialized.get(); }));
        frames(90); // the networks fill
    }

    void tap(const char* control) {
        auto result = m_ui->automation().click(control);
        // A failed ASSERT leaves only this helper and not the test that called it, so later checks
        // still run. The message says why the click was refused.
        ASSERT_TRUE(result) << result.message;
        frame();
    }
    engine::ads::AdSandbox& sandbox() { return engine::ads::AdSandbox::of(engine()); }

    // Stays null unless the fixture was built to draw, so only the drawn tests may use it.
    engine::Renderer* m_renderer = nullptr;
    engine::UiSystem* m_ui = nullptr;
};

class AdsTestSceneDrawnTest : public AdsTestSceneTest {
protected:
    AdsTestSceneDrawnTest() : AdsTestSceneTest(true) {}
};

TEST_F(AdsTestSceneDrawnTest, ATestInterstitialCoversTheScreenWithItsNetworksName) {
    ASSERT_TRUE(m_renderer->isRenderingOn());
    const char* folder = std::getenv("SD_TEST_PICTURES");
    const bool isSaving = folder && *folder;
    auto save = [&](const char* name) {
        if (isSaving) m_renderer->requestScreenshot(std::filesystem::path(folder) / name);
        frame();
    };
    save("AdsTestScene.png");
    const engine::Color background = m_renderer->readScreen()->pixel(640, 700);
    EXPECT_NEAR(background.b, 0.15f, 0.05f) << "the scene's own background";
    // The rewarded-video test button of the immediate-mode GUI, once a video is ready.
    ASSERT_FALSE(m_ui->immediateGui().lastButtons().empty());
    EXPECT_EQ(m_ui->immediateGui().lastButtons()[0].label, "Show Ad");

    tap("AdsTestCanvas/AdMob");
    ASSERT_TRUE(sandbox().isShowingAd());
    save("AdsTestScene_interstitial.png");
    auto screen = m_renderer->readScreen();
    ASSERT_TRUE(screen);
    const engine::Color middle = screen->pixel(100, 600);
    EXPECT_LT(middle.r + middle.g + middle.b, 0.4f) << "the test ad's dark backdrop over the whole scene";
    EXPECT_EQ(m_ui->automation().textOf("TestAdOverlay/Title").value_or(""), "Test ad");
    EXPECT_EQ(m_ui->automation().textOf("TestAdOverlay/Network").value_or(""), "AdMob");
    EXPECT_FALSE(m_ui->automation().click("AdsTestCanvas/Unity Ads"))
        << "the scene's buttons are under the ad";
    // The immediate-mode button lies under the ad too: not drawn over it, and no tap reaches it.
    EXPECT_TRUE(m_ui->immediateGui().lastButtons().empty()) << "Show Ad is drawn over the test ad";
    EXPECT_FALSE(m_ui->immediateGui().clickButton("Show Ad"));
    const engine::Color underButton = screen->pixel(135, 110);
    EXPECT_LT(underButton.r + underButton.g + underButton.b, 0.4f) << "Show Ad shows through the test ad";
}

// The back key closes the test ad on top first, as the ad's Close does, and with nothing on top
// goes back to the menu as the Back button does.
TEST_F(AdsTestSceneTest, TheBackKeyClosesTheTestAdThenGoesBack) {
    auto pressBack = [&] {
        engine().input().pressKey(engine::KeyCode::Escape);
        frame();
        engine().input().releaseKey(engine::KeyCode::Escape);
        frame();
    };
    tap("AdsTestCanvas/AdMob");
    ASSERT_TRUE(sandbox().isShowingAd());
    frames(200); // the test ad's Close comes after a moment
    pressBack();
    EXPECT_FALSE(sandbox().isShowingAd());
    EXPECT_NE(game::state::keys::ORVASceneToLoadName.get(), "MainMenu") << "the key went past the ad";
    pressBack();
    EXPECT_EQ(game::state::keys::ORVASceneToLoadName.get(), "MainMenu");
}

TEST_F(AdsTestSceneTest, EveryButtonReachesItsOperation) {
    struct Case {
        const char* button;
        const char* line;
    };
    // The entry points this early are refused by the delay gate; nothing covers the scene yet.
    const Case cases[] = {
        {"AdsTestCanvas/Game complete", "Trying To Show AdGameComplete"},
        {"AdsTestCanvas/Main menu exit", "Trying To Show AdMainMenuExitDialogue"},
        {"AdsTestCanvas/AppLovin banner", "Trying To Show Applovin Banner Directly"},
        {"AdsTestCanvas/Show banner", nullptr},
        {"AdsTestCanvas/Hide banner", nullptr},
    };
    for (const auto& c : cases) {
        tap(c.button);
        if (c.line) {
            EXPECT_TRUE(log().contains(c.line)) << c.button;
        }
    }
    EXPECT_FALSE(sandbox().isShowingAd());
    frames(40);
    EXPECT_TRUE(sandbox().visibleBanners().empty()) << "hidden by the last button";
    // Chartboost has nothing and hands over to the next network that has.
    tap("AdsTestCanvas/Chartboost");
    EXPECT_TRUE(log().contains("Next Ad To Show After Failure of Chartboost is Vungle"));
    EXPECT_EQ(sandbox().shownAd()->network, "Vungle");
    frames(200);
    tap("TestAdOverlay/Close");
    frame();
    EXPECT_FALSE(sandbox().isShowingAd());
    tap("AdsTestCanvas/Back");
    EXPECT_EQ(game::state::keys::ORVASceneToLoadName.get(), "MainMenu") << "back goes to the menu through the loading scene";
}

} // namespace
