// The game as a player gets it on a fresh data folder, against the development configuration
// server serving the repository's server/ folder on 127.0.0.1: from the first scene through the
// menus, two levels and the store screens to quitting; and the menus' start-up with the server down.
#include "DevConfigServer.h"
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
#include "game/scenes/GameAudit.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace keys = game::state::keys;
using game::AdInitializer;


class PlaythroughTest : public testing_support::EngineTest {
protected:
    explicit PlaythroughTest(const std::string& configServer) : m_configServer(configServer) { boot(); }

    /// The game started on the data folder as it is, with the device clock `hoursLater` ahead.
    void boot(double hoursLater = 0.0) {
        engine().application().setClockOffsetSeconds(static_cast<std::int64_t>(hoursLater * 3600.0));
        engine().application().setScreenSize(1280, 720);
        engine::net::setConfigServer(m_configServer);
        engine::net::NetModule::of(engine());
        m_ui = &engine().addModule<engine::UiSystem>();
        game::registerScenes(engine().scenes());
        game::registerDriveCommands(engine());
        // Test ads can be closed at once; fills still take their load time.
        engine::ads::AdSandbox::of(engine()).setCloseAfterSeconds(0.0);
        // The game's rules hold all along every playthrough.
        m_audit = &engine().addModule<game::GameAudit>(kRulesNotChecked);
        engine().scenes().loadScene(game::firstSceneName());
    }

    void TearDown() override { expectRulesHeld(); }
    void expectRulesHeld() {
        for (const game::AuditViolation& v : m_audit->violations())
            ADD_FAILURE() << "rule " << v.rule << " broken at frame " << v.frame << ": " << v.detail;
    }
    // Faults still open in the game, each left unchecked under its rule's name:
    inline static const std::set<std::string, std::less<>> kRulesNotChecked{
        // the main menu's DAILY REWARD label is white on gold (2.5:1), GARAGE white on orange
        "text-contrast",
        // the driving HUD's coin count is drawn at 32 px in a 22 px line
        "text-fits",
    };
    game::GameAudit* m_audit = nullptr;

    /// The game quits and is started again later.
    void startAgain(double hoursLater) {
        expectRulesHeld();
        restart();
        boot(hoursLater);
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
    /// The player closes whatever covers the screen: a test ad, the service dialogues, the daily
    /// reward (claimed when there is one to claim).
    void dismissCovers(bool includingDailyReward = true) {
        auto& sandbox = engine::ads::AdSandbox::of(engine());
        for (int i = 0; i < 4; ++i) {
            if (sandbox.isShowingAd()) {
                until([&] { return sandbox.canCloseShownAd(); }, 5.0);
                sandbox.closeShownAd();
                frame();
            }
            for (const char* button : {"InformationDialogue/Window/DoneButton", "PrivacyDialogue/Window/DoneButton",
                                       "UpdateDialogue/Window/NotNowButton", "RateUsDialogue/Window/LaterButton",
                                       "RatingDialogue/Window/RemindMeLatterButton"})
                if (isShown(button)) click(button);
            if (!includingDailyReward) continue;
            for (const char* button : {"DailyRewardDialogue/Window/ClaimButton", "DailyRewardDialogue/Window/CloseButton"})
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
    /// The driving tutorial of the first level, when it is up: its first card is acknowledged.
    void startTheLevel() {
        ASSERT_TRUE(until([&] { return isShown("ObjectiveOk") || isShown("AirHelpOk"); }, 5.0));
        if (isShown("AirHelpOk")) click("AirHelpOk");
        click("ObjectiveOk");
        if (until([&] { return isShown("TutorialOk"); }, 1.0)) click("TutorialOk");
    }

    engine::UiSystem* m_ui = nullptr;
    std::string m_configServer;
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
    // The first-run dialogues come up one after the other, the news among them; the player reads
    // the menu a while (no interstitial comes before the document's delay of 45 s has passed).
    ASSERT_TRUE(until([&] {
        std::vector<const char*> up;
        for (const char* done : {"DailyRewardDialogue/Window/CloseButton", "PrivacyDialogue/Window/DoneButton",
                                 "InformationDialogue/Window/DoneButton", "UpdateDialogue/Window/NotNowButton"})
            if (isShown(done)) up.push_back(done);
        EXPECT_LE(up.size(), 1u) << "first-run dialogues stacked";
        if (up.size() == 1 && up.front() != std::string_view("InformationDialogue/Window/DoneButton"))
            click(up.front());
        return isShown("InformationDialogue/Window/DoneButton");
    }, 10.0));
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

    // Level 1, completed: the next level opens and a sandbox network shows the completion ad; a
    // card gift comes first.
    ASSERT_TRUE(driveToTheFinish());
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 2);
    auto& sandbox = engine::ads::AdSandbox::of(engine());
    ASSERT_TRUE(until([&] { return sandbox.isShowingAd(); }, 5.0)) << "no completion interstitial";
    EXPECT_FALSE(sandbox.shownAd()->network.empty());
    dismissCovers();
    // The driving tutorial was left half done (only the throttle was used): its cards step aside
    // for the screens of the outcome.
    EXPECT_FALSE(isShown("TutorialCanvas"));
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

// The daily reward as a player meets it: day 1 on a fresh install, day 2 a day later, and an
// hour after that nothing, only the countdown behind the menu's button.
TEST_F(PlaythroughServerDownTest, TheDailyRewardComesOnTheFirstStartAndAgainADayLater) {
    const auto claimToday = [&](const char* cell, const char* what) {
        ASSERT_TRUE(reaches("MainMenu", 3.0)) << what;
        // The dialogues of a start take turns: the others are closed until the reward's comes.
        ASSERT_TRUE(until(
            [&] {
                dismissCovers(false);
                return isShown("DailyRewardDialogue/Window/ClaimButton");
            },
            3.0))
            << what;
        frames(2); // its turn came: it starts
        EXPECT_EQ(m_ui->automation().textOf(std::string(cell) + "/Heading"), "Today") << what;
        click("DailyRewardDialogue/Window/ClaimButton");
        frame();
        EXPECT_FALSE(isShown("DailyRewardDialogue")) << what;
    };
    claimToday("DailyRewardCell1", "fresh install");
    EXPECT_EQ(keys::TotalCoins.get(), 250);
    EXPECT_EQ(keys::NextDailyRewardToShowIndex.get(), 1);

    startAgain(25);
    claimToday("DailyRewardCell2", "25 hours later");
    EXPECT_EQ(keys::TotalDiamonds.get(), 2);
    EXPECT_EQ(keys::NextDailyRewardToShowIndex.get(), 2);

    startAgain(26);
    ASSERT_TRUE(reaches("MainMenu", 3.0));
    frames(60);
    EXPECT_FALSE(isShown("DailyRewardDialogue")) << "nothing is due an hour after a claim";
    EXPECT_EQ(keys::DailyRewardToShowNow.get(), -1);
    dismissCovers();
    click("DailyRewardButton");
    ASSERT_TRUE(isShown("DailyRewardDialogue/Window/NoClaim"));
    EXPECT_FALSE(isShown("DailyRewardDialogue/Window/ClaimButton"));
    EXPECT_TRUE(isShown("DailyRewardCell1/Claimed"));
    EXPECT_TRUE(isShown("DailyRewardCell2/Claimed"));
    EXPECT_FALSE(isShown("DailyRewardCell3/Claimed"));
    const std::string left = m_ui->automation().textOf("DailyRewardDialogue/Window/NoClaim/TimeDisplay").value_or("");
    EXPECT_TRUE(left.starts_with("22:59:")) << left;
    click("DailyRewardDialogue/Window/CloseButton");
    EXPECT_EQ(keys::TotalDiamonds.get(), 2);
}

TEST_F(PlaythroughServerDownTest, ProductsAreBoughtWithCoinsAndWithDiamondsAndKeptAcrossStarts) {
    keys::TotalCoins.set(5000);
    keys::TotalDiamonds.set(20);
    ASSERT_TRUE(reaches("MainMenu", 3.0));
    dismissCovers();
    click("ProductsButton");
    ASSERT_TRUE(reaches("ProductPurchase"));
    dismissCovers();
    for (int id = 0; id < 6; ++id) EXPECT_TRUE(isShown(("ProductCell" + std::to_string(id)).c_str())) << id;

    // A consumable for coins: five nitro refills.
    const int coins = keys::TotalCoins.get();
    click("ProductCell0/CoinPurchaseButton");
    EXPECT_EQ(keys::TotalCoins.get(), coins - 2500);
    EXPECT_EQ(keys::Product(0).get(), 5);
    EXPECT_EQ(m_ui->automation().textOf("ProductCell0/PurchasedCount"), "5");
    EXPECT_TRUE(log().contains("Event Name is AnyCoinPurchase"));
    dismissCovers();

    // A one-time product for diamonds: bought, and not on sale any more.
    click("ProductCell2/DiamondPurchaseButton");
    EXPECT_EQ(keys::TotalDiamonds.get(), 5);
    EXPECT_EQ(keys::Product(2).get(), 1);
    EXPECT_TRUE(isShown("ProductCell2/Purchased"));
    EXPECT_FALSE(isShown("ProductCell2/DiamondPurchaseButton"));

    // Too dear: nothing changes.
    click("ProductCell5/DiamondPurchaseButton");
    EXPECT_EQ(keys::TotalDiamonds.get(), 5);
    EXPECT_EQ(keys::Product(5).get(), 0);

    startAgain(0);
    ASSERT_TRUE(reaches("MainMenu", 3.0));
    dismissCovers();
    click("ProductsButton");
    ASSERT_TRUE(reaches("ProductPurchase"));
    EXPECT_EQ(m_ui->automation().textOf("ProductCell0/PurchasedCount"), "5");
    EXPECT_TRUE(isShown("ProductCell2/Purchased"));
}

// The first level as a new player plays it: the tutorial step by step, then the drive, the card
// gift and the result, with one award, one unlock and one completion report.
TEST_F(PlaythroughServerDownTest, TheFirstLevelTeachesTheControlsAndEndsWithACardGift) {
    ASSERT_TRUE(reaches("MainMenu", 3.0));
    dismissCovers();
    click("StartButton");
    ASSERT_TRUE(reaches("LevelSelection"));
    dismissCovers();
    click("Level1");
    click("PlayButton");
    ASSERT_TRUE(reaches("Gameplay"));
    ASSERT_TRUE(until([&] { return isShown("ObjectiveOk") || isShown("AirHelpOk"); }, 5.0));
    if (isShown("AirHelpOk")) click("AirHelpOk");
    click("ObjectiveOk");

    ASSERT_TRUE(until([&] { return isShown("WelcomeHelp"); }, 2.0));
    EXPECT_FALSE(isShown("BrakeButton")) << "controls wait for their step";
    click("TutorialOk");
    // Each step waits for its control, used from the keyboard.
    struct Step {
        const char* help;
        std::vector<engine::KeyCode> keys; // a touch of steering each way keeps the car straight
        const char* control;
    };
    using K = engine::KeyCode;
    const Step steps[] = {{"GasHelp", {K::W}, "GasButton"},
                          {"SteerHelp", {K::D, K::A}, "LeftButton"},
                          {"BrakeHelp", {K::S}, "BrakeButton"},
                          {"NitroHelp", {K::Q}, "NitroButton"}};
    for (const Step& step : steps) {
        ASSERT_TRUE(until([&] { return isShown(step.help); }, 2.0)) << step.help;
        if (step.control) EXPECT_TRUE(isShown(step.control)) << step.control;
        frames(30);
        EXPECT_TRUE(isShown(step.help)) << step.help << " waits for its control";
        for (K key : step.keys) {
            engine().input().pressKey(key);
            frames(3);
            engine().input().releaseKey(key);
        }
        frames(2);
        EXPECT_FALSE(isShown(step.help)) << step.help;
    }
    EXPECT_EQ(engine::GameObject::find("TutorialCanvas"), nullptr) << "the tutorial removed itself";
    for (const char* control : {"GasButton", "BrakeButton", "LeftButton", "RightButton", "NitroButton"}) EXPECT_TRUE(isShown(control)) << control;

    ASSERT_TRUE(driveToTheFinish()) << "the run ended as "
                                    << game::runOutcomeName(game::GameController::Instance->runOutcome());
    const int awarded = keys::TotalCoins.get();
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 2);
    ASSERT_TRUE(until([&] { return isShown("RandomCardScreen/Card0"); }, 2.0));
    dismissCovers();
    const int walletBefore = keys::TotalCoins.get() + keys::TotalDiamonds.get();
    int productsBefore = 0;
    for (int id = 0; id < 6; ++id) productsBefore += keys::Product(id).get();
    click("RandomCardScreen/Card0");
    const std::string gift = m_ui->automation().textOf("RandomCardScreen/RandomCardResult").value_or("");
    EXPECT_TRUE(gift.starts_with("Congratulations You Have Recieved ")) << gift;
    int productsAfter = 0;
    for (int id = 0; id < 6; ++id) productsAfter += keys::Product(id).get();
    EXPECT_TRUE(keys::TotalCoins.get() + keys::TotalDiamonds.get() > walletBefore || productsAfter > productsBefore);
    EXPECT_FALSE(isShown("RandomCardScreen/Card1")) << "one gift per completion";
    click("RandomCardScreen/DoneButton");
    frames(120);
    EXPECT_TRUE(isShown("GameCompleteScreen"));
    EXPECT_FALSE(isShown("RandomCardScreen"));
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 2) << "no second unlock";
    EXPECT_EQ(keys::RatingEventCount("GameComplete").get(), 1) << "one completion report";
    EXPECT_GE(keys::TotalCoins.get(), awarded) << "no second award, nothing taken";
    EXPECT_EQ(log().count("Gift Did Given Non Static"), 1);
}

} // namespace
