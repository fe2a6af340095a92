// The game as a player gets it on a fresh data folder, against the development configuration
// server serving the repository's server/ folder on 127.0.0.1: from the first scene through the
// menus, two levels and the store screens to quitting; and the menus' start-up with the server down.
#include "app/StaticFileServer.h"
#include "engine/ads/AdSandbox.h"
#include "engine/net/ConfigServer.h"
#include "engine/net/NetModule.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdInitializer.h"
#include "game/economy/RatingSystem.h"
#include "game/gameplay/DriveCommands.h"
#include "game/gameplay/GameController.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace keys = game::state::keys;
using game::AdInitializer;

/// stuntdrive-config-server's server on the repository's server/ folder, logging each request.
class DevConfigServer {
public:
    DevConfigServer() : m_server(std::filesystem::path(SD_SOURCE_DIR) / "server") {
        m_server.setRequestLog([this](const std::string& line) {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(line);
        });
        m_port = m_server.bind(0).value_or(0);
        m_thread = std::thread([this] { m_server.run(); });
        for (int i = 0; i < 5000 && !m_server.isRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DevConfigServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    bool saw(const std::string& path) {
        std::lock_guard lock(m_mutex);
        for (const auto& line : m_requests)
            if (line.find(path) != std::string::npos) return true;
        return false;
    }

private:
    app::StaticFileServer m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

class PlaythroughTest : public testing_support::EngineTest {
protected:
    explicit PlaythroughTest(const std::string& configServer) {
        engine().application().setScreenSize(1280, 720);
        engine::net::setConfigServer(configServer);
        engine::net::NetModule::of(engine());
        m_ui = &engine().addModule<engine::UiSystem>();
        game::registerScenes(engine().scenes());
        game::registerDriveCommands(engine());
        // Test ads can be closed at once; fills still take their load time.
        engine::ads::AdSandbox::of(engine()).setCloseAfterSeconds(0.0);
        engine().scenes().loadScene(game::firstSceneName());
    }

    /// Frames of 1/60 s until `done`, with a little real time between them for the server.
    bool until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            frame();
            if (done()) return true;
            if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    bool reaches(const char* scene, double seconds = 10.0) {
        if (!until([&] { return engine().scenes().activeSceneName() == scene; }, seconds)) return false;
        frames(2); // its objects start, its screen is laid out
        return true;
    }
    bool isShown(const char* name) {
        m_ui->refreshLayout();
        return m_ui->automation().isVisible(name);
    }
    /// The player closes whatever covers the screen: a test ad, the service dialogues.
    void dismissCovers() {
        auto& sandbox = engine::ads::AdSandbox::of(engine());
        for (int i = 0; i < 4; ++i) {
            if (sandbox.isShowingAd()) {
                until([&] { return sandbox.canCloseShownAd(); }, 5.0);
                sandbox.closeShownAd();
                frame();
            }
            for (const char* button : {"InformationDialogue/Window/DoneButton", "PrivacyDialogue/Window/DoneButton",
                                       "UpdateDialogue/Window/NotNowButton", "MainMenuCanvas/RateUsDialogue/Window/LaterButton",
                                       "DailyRewardDialogue/Window/ClaimButton", "DailyRewardDialogue/Window/CloseButton"})
                if (isShown(button)) click(button);
        }
    }
    void click(const char* name) {
        m_ui->refreshLayout();
        auto done = m_ui->automation().click(name);
        ASSERT_TRUE(done) << name << ": " << done.message;
        frame();
    }
    void pressBack() {
        engine().input().pressKey(engine::KeyCode::Escape);
        frame();
        engine().input().releaseKey(engine::KeyCode::Escape);
        frame();
    }

    /// Full throttle to the lip, hands off in flight, throttle again on the ground, until the
    /// result screen of a completed level is up.
    bool driveToTheFinish() {
        auto* controller = game::GameController::Instance.get().get();
        if (!controller || !controller->currentVehicleObj) return false;
        engine::GameObject* car = controller->currentVehicleObj.get();
        auto* vehicle = car->getComponent<engine::VehicleController>();
        bool wasAirborne = false;
        engine().input().pressKey(engine::KeyCode::W);
        const bool done = until(
            [&] {
                const bool isFlying = car->transform().position().z > 0.0f && vehicle->groundedWheelCount() == 0;
                if (isFlying && !wasAirborne) engine().input().releaseKey(engine::KeyCode::W);
                if (wasAirborne && vehicle->areAllWheelsGrounded() && !engine().input().getKey(engine::KeyCode::W))
                    engine().input().pressKey(engine::KeyCode::W);
                wasAirborne = wasAirborne || isFlying;
                return isShown("GameCompleteScreen");
            },
            40.0);
        engine().input().releaseKey(engine::KeyCode::W);
        return done;
    }
    void startTheLevel() {
        ASSERT_TRUE(until([&] { return isShown("ObjectiveOk") || isShown("AirHelpOk"); }, 5.0));
        if (isShown("AirHelpOk")) click("AirHelpOk");
        click("ObjectiveOk");
    }

    engine::UiSystem* m_ui = nullptr;
};

class PlaythroughWithServerTest : public PlaythroughTest {
protected:
    PlaythroughWithServerTest() : PlaythroughTest(server().baseUrl()) {}
    static DevConfigServer& server() {
        static DevConfigServer s; // one for the test binary's run, like ./run's
        return s;
    }
};

TEST_F(PlaythroughWithServerTest, FromTheFirstSceneThroughTwoLevelsAndTheStoreToQuitting) {
    // First scene, then the main menu directly; the ad start-up runs there and reaches the networks.
    ASSERT_TRUE(reaches("MainMenu", 3.0));
    ASSERT_TRUE(until([] { return AdInitializer::initialized.get(); }, 20.0)) << "the ad start-up did not finish";
    EXPECT_TRUE(server().saw("/advertisement_settings/com.stuntdrive.game.xml"));
    EXPECT_TRUE(server().saw("/advertisement_settings/ApplicationBrands.xml"));
    EXPECT_EQ(keys::TotalLevels.get(), game::ORVAGameplaySettings::getTotalNoOfLevels());
    EXPECT_TRUE(game::RatingSystem::Instance.get()) << "the rating scheduler runs from the menus";
    // The first-run dialogues come up; the player reads the menu a while (no interstitial comes
    // before the document's delay of 45 s has passed).
    ASSERT_TRUE(until([&] { return isShown("InformationDialogue/Window/DoneButton"); }, 5.0));
    dismissCovers();
    frames(50 * 60);
    dismissCovers();

    // Level selection: only the first level is open on a fresh install.
    click("StartButton");
    ASSERT_TRUE(reaches("LevelSelection"));
    dismissCovers();
    auto pressable = [](const char* level) {
        auto* button = engine::GameObject::find(level);
        return button && button->getComponent<engine::Button>()->interactable;
    };
    EXPECT_TRUE(pressable("Level1"));
    EXPECT_FALSE(pressable("Level2"));
    click("Level1");
    click("PlayButton");
    ASSERT_TRUE(reaches("Gameplay"));
    EXPECT_EQ(keys::SelectedLevel.get(), 0);
    startTheLevel();

    // Level 1, completed: the next level opens and a sandbox network shows the completion ad.
    ASSERT_TRUE(driveToTheFinish());
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 2);
    auto& sandbox = engine::ads::AdSandbox::of(engine());
    ASSERT_TRUE(until([&] { return sandbox.isShowingAd(); }, 5.0)) << "no completion interstitial";
    EXPECT_FALSE(sandbox.shownAd()->network.empty());
    dismissCovers();
    // A card gift comes before the result: the player picks a card and takes the gift.
    ASSERT_TRUE(isShown("RandomCardScreen/Card0"));
    const int coinsBeforeTheGift = keys::TotalCoins.get();
    click("RandomCardScreen/Card0");
    click("RandomCardScreen/DoneButton");
    EXPECT_FALSE(isShown("RandomCardScreen/Card0"));
    frames(120); // the result screen a while
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 2) << "the gift did not unlock anything more";
    EXPECT_GE(keys::TotalCoins.get(), coinsBeforeTheGift);
    dismissCovers();
    // A gift card for finishing: pick one, then done.
    if (isShown("RandomCardScreen/Card0")) {
        click("RandomCardScreen/Card0");
        frames(30);
        click("RandomCardScreen/DoneButton");
    }
    click("NextLevelButton");
    ASSERT_TRUE(until([&] { return engine().scenes().activeSceneName() == "ORVAInGameLoadingAnimated"; }, 2.0));
    ASSERT_TRUE(reaches("Gameplay"));
    EXPECT_EQ(keys::SelectedLevel.get(), 1) << "NEXT plays level 2";
    startTheLevel();
    frames(60);

    // HOME from the pause screen: the main menu through the loading screen.
    dismissCovers();
    click("PauseButton");
    click("PauseHomeButton");
    ASSERT_TRUE(reaches("MainMenu"));
    dismissCovers();

    // The store and back, the product screen and back.
    click("StoreButton");
    ASSERT_TRUE(reaches("Store"));
    dismissCovers();
    click("BackButton");
    ASSERT_TRUE(reaches("MainMenu"));
    dismissCovers();
    click("ProductsButton");
    ASSERT_TRUE(reaches("ProductPurchase"));
    dismissCovers();
    click("BackButton");
    ASSERT_TRUE(reaches("MainMenu"));
    dismissCovers();

    // Escape: the quit dialogue, at a hundredth of the speed; yes quits.
    pressBack();
    ASSERT_TRUE(isShown("ExitDialogue/Window/YesButton"));
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.01f);
    dismissCovers(); // the quit dialogue's own ad
    click("ExitDialogue/Window/YesButton");
    EXPECT_TRUE(engine().application().isQuitRequested());
}

class PlaythroughServerDownTest : public PlaythroughTest {
protected:
    PlaythroughServerDownTest() : PlaythroughTest(deadServer()) {}
    /// An address on 127.0.0.1 where nothing listens any more.
    static std::string deadServer() {
        std::string url;
        {
            DevConfigServer gone;
            url = gone.baseUrl();
        }
        return url;
    }
};

TEST_F(PlaythroughServerDownTest, TheMenusStartTheAdLayerFromTheBuiltInSettingsAndPlayOn) {
    ASSERT_TRUE(reaches("MainMenu", 3.0));
    ASSERT_TRUE(until([] { return AdInitializer::initialized.get(); }, 20.0)) << "the ad start-up did not finish";
    EXPECT_EQ(keys::TotalLevels.get(), game::ORVAGameplaySettings::getTotalNoOfLevels());
    EXPECT_TRUE(log().contains("Error Retrieving Server Ads File", engine::LogLevel::Error));
    dismissCovers();
    click("StartButton");
    ASSERT_TRUE(reaches("LevelSelection"));
}

} // namespace
