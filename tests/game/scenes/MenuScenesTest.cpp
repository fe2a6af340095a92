// The menu scenes as built: the back key in every scene, and the keyboard reaching the controls
// a player can use (and only the dialogue's while one is up).
#include "engine/ads/AdSandbox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAutomation.h"
#include "game/economy/DailyRewardUI.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/DateTimeText.h"
#include "game/state/GameMixer.h"
#include "game/shell/ORVAApplication.h"
#include "game/state/PrefKeys.h"
#include "tests/support/PlayerTap.h"
#include "tests/support/StepUntil.h"
#include "tests/game/scenes/AuditedSceneTest.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace keys = game::state::keys;

class MenuScenesTest : public testing_support::AuditedSceneTest {
protected:
    MenuScenesTest() {
        engine().application().setScreenSize(1280, 720);
        m_ui = &engine().addModule<engine::UiSystem>();
        watchRules();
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
    void tap(const char* name) { ASSERT_TRUE(testing_support::playerTap(engine(), *m_ui, name)); }
    bool isShown(const char* name) { return m_ui->automation().isVisible(name); }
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

    /// Closes the dialogues of a first start as they come up, one a round; returns the order they
    /// came in. Each round, at most one of them may be up.
    std::vector<std::string> closeFirstRunDialogues() {
        const std::pair<const char*, const char*> dialogues[] = {
            {"DailyRewardDialogue", "DailyRewardDialogue/Window/CloseButton"},
            {"PrivacyDialogue", "PrivacyDialogue/Window/DoneButton"},
            {"InformationDialogue", "InformationDialogue/Window/DoneButton"},
            {"UpdateDialogue", "UpdateDialogue/Window/NotNowButton"}};
        std::vector<std::string> order;
        for (int round = 0; round < 8; ++round) {
            m_ui->refreshLayout();
            std::vector<std::pair<const char*, const char*>> up;
            for (const auto& d : dialogues)
                if (m_ui->automation().isVisible(d.second)) up.push_back(d);
            EXPECT_LE(up.size(), 1u) << "dialogues stacked: " << up.front().first << " and " << up.back().first;
            for (const auto& [name, close] : up) {
                order.emplace_back(name);
                EXPECT_TRUE(m_ui->automation().click(close)) << close;
            }
            frames(3);
        }
        return order;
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
        // A first start's dialogues take the back key while they are up.
        if (std::string(c.scene) == "MainMenu") closeFirstRunDialogues();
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
        // At most a hundredth; the first-time help at a level's start holds it lower still.
        EXPECT_FLOAT_EQ(engine().time().timeScale(), std::min(before, 0.01f));
        press(engine::KeyCode::Escape);
        EXPECT_EQ(engine::GameObject::find(c.dialogue), nullptr);
        EXPECT_FLOAT_EQ(engine().time().timeScale(), before) << "closing gives back the time from before it";
        EXPECT_EQ(engine().scenes().activeSceneName(), c.scene);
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
    closeFirstRunDialogues();
    press(engine::KeyCode::Escape);
    ASSERT_NE(engine::GameObject::find("ExitDialogue"), nullptr);
    ASSERT_EQ(tabVisits(6), (std::set<std::string>{"YesButton", "NoButton"}));
    for (int i = 0; i < 4 && focused() != "NoButton"; ++i) press(engine::KeyCode::Tab);
    press(engine::KeyCode::Return);
    EXPECT_EQ(engine::GameObject::find("ExitDialogue"), nullptr);
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
}

TEST_F(MenuScenesTest, OnAFirstStartTheNoticesComeUpOneAtATimeAndKeepTheKeyboard) {
    open("MainMenu");
    frames(30);
    // Only the notice shown takes the keyboard: the menu's buttons behind it stay out of reach.
    m_ui->refreshLayout();
    for (const std::string& name : tabVisits(8))
        EXPECT_TRUE(name == "ClaimButton" || name == "CloseButton") << name << " is behind the daily reward";
    const std::vector<std::string> order = closeFirstRunDialogues();
    EXPECT_EQ(order, (std::vector<std::string>{"DailyRewardDialogue", "PrivacyDialogue", "InformationDialogue"}));
    // Then the menu itself is the player's.
    EXPECT_TRUE(tabVisits(20).count("StartButton"));
}

// A dialogue's primary button has the focus as soon as it is on top: Return presses it at once.
TEST_F(MenuScenesTest, ReturnAtTheFirstDialogueClaimsTheDailyRewardAndAtQuitStays) {
    open("MainMenu");
    frames(30);
    ASSERT_TRUE(isShown("DailyRewardDialogue")) << "a first start opens with the daily reward";
    EXPECT_EQ(focused(), "ClaimButton");
    const int before = keys::TotalCoins.get();
    press(engine::KeyCode::Return);
    frames(5);
    EXPECT_GT(keys::TotalCoins.get(), before) << "Return at the daily reward claimed nothing";
    closeFirstRunDialogues();

    press(engine::KeyCode::Escape);
    ASSERT_NE(engine::GameObject::find("ExitDialogue"), nullptr);
    EXPECT_EQ(focused(), "NoButton") << "QUIT? defaults to staying";
    press(engine::KeyCode::Return);
    EXPECT_EQ(engine::GameObject::find("ExitDialogue"), nullptr);
    EXPECT_FALSE(engine().application().isQuitRequested());
}

// The daily-reward row shows the whole week at once, whichever day is due: no part of the visible
// area left empty, no day cut; a claimed day says so on a band of its own, clear of what it gave.
TEST_F(MenuScenesTest, TheDailyRewardRowShowsTheWholeWeekAndMarksClaimedDaysClearOfTheirReward) {
    for (int claimedDays : {0, 3, 6}) {
        SCOPED_TRACE(claimedDays);
        if (claimedDays > 0) {
            restart();
            engine().application().setScreenSize(1280, 720);
            m_ui = &engine().addModule<engine::UiSystem>();
            watchRules();
            game::registerScenes(engine().scenes());
            keys::LastSavedTime.set(game::state::DateTimeText::format(game::state::DateTimeText::now() - 30 * 3600));
            keys::NextDailyRewardToShowIndex.set(claimedDays);
        }
        open("MainMenu");
        frames(30);
        ASSERT_TRUE(isShown("DailyRewardDialogue"));
        m_ui->refreshLayout();
        auto rectOf = [](const engine::GameObject& object) {
            return object.getComponent<engine::RectTransform>()->screenRect();
        };
        auto* area = engine::findUiObject("DailyRewardDialogue/Window/RewardArea");
        ASSERT_NE(area, nullptr);
        const engine::Rect visible = rectOf(*area);
        std::vector<engine::GameObject*> cells;
        for (engine::GameObject* cell : engine::findUiObject("RewardArea/RewardCells")->children())
            if (cell->getComponent<game::DailyRewardUI>()) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 7u);
        const engine::Rect first = rectOf(*cells.front()), last = rectOf(*cells.back());
        EXPECT_GE(first.x, visible.x) << "the first day is cut";
        EXPECT_LE(last.x + last.width, visible.x + visible.width + 0.5f) << "the last day is cut";
        const float leftGap = first.x - visible.x, rightGap = visible.x + visible.width - (last.x + last.width);
        EXPECT_NEAR(leftGap, rightGap, 2.0f) << "the row stands to one side";
        EXPECT_LT(leftGap, 0.05f * visible.width) << "part of the row's area is empty";
        for (int i = 0; i < 7; ++i) {
            auto& cell = *cells[static_cast<std::size_t>(i)]->getComponent<game::DailyRewardUI>();
            const bool isClaimed = i < claimedDays;
            ASSERT_EQ(cell.Claimed->activeInHierarchy(), isClaimed) << "day " << i + 1;
            EXPECT_TRUE(isShown(engine::objectPath(cell.Ammount->gameObject()).c_str())) << "day " << i + 1;
            if (!isClaimed) continue;
            const engine::Rect mark = rectOf(*cell.Claimed->findChild("ClaimedBand")->findChild("ClaimedText"));
            EXPECT_FALSE(mark.overlaps(rectOf(cell.Icon->gameObject()))) << "CLAIMED over the icon of day " << i + 1;
            EXPECT_FALSE(mark.overlaps(rectOf(cell.Ammount->gameObject()))) << "CLAIMED over the amount of day " << i + 1;
            EXPECT_FALSE(mark.overlaps(rectOf(cell.Name->gameObject()))) << "CLAIMED over the name of day " << i + 1;
        }
    }
}

// Every store pack reads what it gives and what it costs, and the balance at the top takes the
// credit at the tap: the amount on a button is the amount paid.
TEST_F(MenuScenesTest, EveryStorePackShowsWhatItGivesAndItsPriceAndTheBalanceTakesItAtOnce) {
    open("Store");
    frames(30);
    auto textOf = [this](const std::string& name) { return m_ui->automation().textOf(name).value_or("(no text)"); };
    struct Case {
        const char* pack;
        const game::state::IntKey& wallet;
        const char* shown; // the wallet's figure on the screen
    };
    const Case cases[] = {{"Coins20000", keys::TotalCoins, "Wallet/Coins"},
                          {"Coins60000", keys::TotalCoins, "Wallet/Coins"},
                          {"Coins3", keys::TotalCoins, "Wallet/Coins"},
                          {"Coins4", keys::TotalCoins, "Wallet/Coins"},
                          {"Coins5", keys::TotalCoins, "Wallet/Coins"},
                          {"Diamonds1", keys::TotalDiamonds, "Wallet/Diamonds"},
                          {"Diamonds3", keys::TotalDiamonds, "Wallet/Diamonds"},
                          {"Diamonds5", keys::TotalDiamonds, "Wallet/Diamonds"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        m_ui->refreshLayout();
        std::string digits;
        for (char ch : textOf(c.pack))
            if (ch != ',') digits += ch;
        ASSERT_FALSE(digits.empty());
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << "the pack reads " << textOf(c.pack);
        EXPECT_TRUE(isShown((std::string(c.pack) + "/Currency").c_str()));
        EXPECT_TRUE(isShown((std::string(c.pack) + "/Price").c_str()));
        EXPECT_EQ(textOf(std::string(c.pack) + "/Price"), "FREE");
        const int before = c.wallet.get();
        tap(c.pack);
        frame();
        EXPECT_EQ(c.wallet.get() - before, std::stoi(digits)) << "the pack pays another amount than it reads";
        EXPECT_EQ(textOf(c.shown), std::to_string(c.wallet.get())) << "the balance on the screen lags";
    }
    // What is bought once reads OWNED from the tap that buys it, and again on the next visit.
    for (const char* once : {"RemoveAds", "UnlockItems"}) {
        SCOPED_TRACE(once);
        EXPECT_EQ(textOf(std::string(once) + "/Price"), "FREE");
        tap(once);
        frame();
        EXPECT_EQ(textOf(std::string(once) + "/Price"), "OWNED");
    }
    EXPECT_EQ(textOf("UnlockLevels/Price"), "FREE") << "bought again and again, it stays FREE";
    open("Store");
    frames(30);
    EXPECT_EQ(textOf("RemoveAds/Price"), "OWNED");
    EXPECT_EQ(textOf("UnlockItems/Price"), "OWNED");
}

// The menu's tip stands aside while a menu panel is open: the panels reach down across its line.
TEST_F(MenuScenesTest, TheTipStandsAsideWhileAMenuPanelIsOpen) {
    open("MainMenu");
    closeFirstRunDialogues();
    frames(60); // the tip fades in
    ASSERT_TRUE(isShown("Tips"));
    tap("StuntModesButton");
    frames(30);
    ASSERT_TRUE(isShown("ModeSelection"));
    EXPECT_FALSE(isShown("Tips")) << "the tip runs across the mode panel's edge";
    tap("ModeBack");
    frames(30);
    EXPECT_FALSE(isShown("ModeSelection"));
    EXPECT_TRUE(isShown("Tips"));
}

// The back key closes the dialogue on top, whichever it is, before the scene's own back key
// (which would open QUIT? over it).
TEST_F(MenuScenesTest, TheBackKeyClosesTheMainMenuDialogueOnTopBeforeAnythingElse) {
    open("MainMenu");
    ASSERT_TRUE(isShown("DailyRewardDialogue")) << "a first start opens with the daily reward";
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(isShown("DailyRewardDialogue"));
    EXPECT_EQ(engine::GameObject::find("ExitDialogue"), nullptr);
    closeFirstRunDialogues();

    struct Case {
        const char* opener; // the menu button that opens it
        const char* dialogue;
    };
    const Case cases[] = {{"SettingsButton", "SettingsPanel"}, {"StuntModesButton", "ModeSelection"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogue);
        tap(c.opener);
        frames(30); // slid in
        ASSERT_TRUE(isShown(c.dialogue));
        press(engine::KeyCode::Escape);
        frames(30);
        EXPECT_FALSE(isShown(c.dialogue));
        EXPECT_EQ(engine::GameObject::find("ExitDialogue"), nullptr) << "QUIT? opened over it";
    }
    // With nothing left on top, the back key is the main menu's again.
    press(engine::KeyCode::Escape);
    EXPECT_NE(engine::GameObject::find("ExitDialogue"), nullptr);
}

// A test ad over the quit dialogue owns the pointer, the keys and the back key: the dialogue's
// hidden YES cannot be reached through it, and its Close takes a real click.
TEST_F(MenuScenesTest, ATestAdOverTheQuitDialogueOwnsEveryInput) {
    open("MainMenu");
    closeFirstRunDialogues();
    press(engine::KeyCode::Escape);
    ASSERT_NE(engine::GameObject::find("ExitDialogue"), nullptr);
    auto& sandbox = engine::ads::AdSandbox::of(engine());
    if (!sandbox.isShowingAd()) ASSERT_TRUE(sandbox.present("AdMob", engine::ads::AdKind::Interstitial, [] {}));
    frames(200); // past the wait for its close button
    ASSERT_TRUE(sandbox.canCloseShownAd());

    for (int i = 0; i < 3; ++i) press(engine::KeyCode::Tab);
    press(engine::KeyCode::Return);
    EXPECT_FALSE(engine().application().isQuitRequested()) << "Tab and Return pressed YES under the ad";
    EXPECT_NE(engine::GameObject::find("ExitDialogue"), nullptr);
    EXPECT_FALSE(sandbox.isShowingAd()) << "the keys reach the ad's own Close";

    ASSERT_TRUE(sandbox.present("AdMob", engine::ads::AdKind::Interstitial, [] {}));
    frames(200);
    tap("TestAdOverlay/Close");
    EXPECT_FALSE(sandbox.isShowingAd()) << "the ad's Close took no click";
    EXPECT_NE(engine::GameObject::find("ExitDialogue"), nullptr);

    // Shown again: the back key closes the ad, not the dialogue under it.
    ASSERT_TRUE(sandbox.present("AdMob", engine::ads::AdKind::Interstitial, [] {}));
    frames(200);
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(sandbox.isShowingAd());
    EXPECT_NE(engine::GameObject::find("ExitDialogue"), nullptr);
    EXPECT_FALSE(engine().application().isQuitRequested());
}

// The main menu's rating prompt, on its second showing: it takes its turn with the dialogues of a
// start, is drawn over every menu control (a tap on STUNT MODES lands on the prompt) and LATER is what the
// back key presses.
TEST_F(MenuScenesTest, TheRatingPromptTakesItsTurnAndIsDrawnOverTheMenu) {
    game::ORVAApplication::MainMenuDisplayCount = 1;
    open("MainMenu");
    ASSERT_TRUE(isShown("RateUsDialogue"));
    EXPECT_FALSE(isShown("DailyRewardDialogue")) << "stacked with the daily reward";
    const engine::GameObject* stuntModes = engine::findUiObject("StuntModesButton");
    ASSERT_NE(stuntModes, nullptr);
    const engine::UiHit hit = m_ui->layout().hitTest(m_ui->layout().find(stuntModes)->screenRect.center());
    ASSERT_NE(hit.element, nullptr);
    EXPECT_EQ(engine::objectPath(*hit.element->object).rfind("RateUsDialogue", 0), 0u)
        << "drawn under " << engine::objectPath(*hit.element->object);
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(isShown("RateUsDialogue"));
    EXPECT_EQ(engine::GameObject::find("ExitDialogue"), nullptr);
    EXPECT_TRUE(isShown("DailyRewardDialogue")) << "the next one's turn";
}

// A coin purchase asks for a rating: the dialogue is there to be seen (title, text and its three
// buttons over a shade), it keeps the product screen's buttons from the player, slows the game to
// a tenth while up and gives the time back when it goes.
TEST_F(MenuScenesTest, TheRatingDialogueAfterACoinPurchaseIsDrawnModalAndGivesTheTimeBack) {
    keys::TotalCoins.set(5000);
    keys::TotalDiamonds.set(100);
    open("ProductPurchase");
    tap("ProductCell0/CoinPurchaseButton");
    ASSERT_EQ(keys::Product(0).get(), 5) << "bought";
    frames(2);
    for (const char* part : {"RatingDialogue/Shade", "RatingDialogue/Window/Title", "RatingDialogue/Window/Message",
                             "RatingDialogue/Window/RateButton", "RatingDialogue/Window/NotNowButton",
                             "RatingDialogue/Window/RemindMeLatterButton"})
        EXPECT_TRUE(isShown(part)) << part;
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.1f);
    tap("ProductCell2/DiamondPurchaseButton");
    EXPECT_EQ(keys::Product(2).get(), 0) << "a product bought through the dialogue";
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(isShown("RatingDialogue"));
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
    EXPECT_EQ(engine().scenes().activeSceneName(), "ProductPurchase") << "the back key left the screen";
}

// The saved volumes are what the player hears from the first frame of the menu, not only once
// SETTINGS has been opened.
TEST_F(MenuScenesTest, TheSavedVolumesReachTheMixerWithoutOpeningTheSettings) {
    keys::BackgroundMusicVolume.set(-20.0f);
    keys::EffectsVolume.set(-12.0f);
    open("MainMenu");
    EXPECT_FALSE(isShown("SettingsPanel"));
    float music = 0.0f, effects = 0.0f;
    ASSERT_TRUE(game::GameMixer::mixer()->getFloat(game::GameMixer::kMusicVolume, music));
    ASSERT_TRUE(game::GameMixer::mixer()->getFloat(game::GameMixer::kEffectsVolume, effects));
    EXPECT_FLOAT_EQ(music, -20.0f);
    EXPECT_FLOAT_EQ(effects, -12.0f);
}

// A volume dragged to any point reads in whole decibels beside its slider, on one line (the
// rules check that every shown text fits).
TEST_F(MenuScenesTest, AVolumeReadsInWholeDecibelsBesideItsSlider) {
    open("MainMenu");
    closeFirstRunDialogues();
    tap("SettingsButton");
    ASSERT_TRUE(testing_support::stepUntil(engine(), [&] { return isShown("SettingsPanel"); }));
    auto* music = engine::GameObject::find("MusicSlider");
    ASSERT_NE(music, nullptr);
    music->getComponent<engine::Slider>()->setNormalizedValue(0.5667f); // -17.33 dB
    frames(2);
    EXPECT_EQ(m_ui->automation().textOf("MusicSliderValue").value_or(""), "-17 dB");
}

// The keys press a dialogue's controls only as a tap could: not through the black-out that
// covers the screen while the graphics quality changes, neither the back key nor Return on the
// control that had the focus.
TEST_F(MenuScenesTest, TheKeysPressNothingThroughACover) {
    open("MainMenu");
    closeFirstRunDialogues();
    for (const char* control : {"StuntModesButton", "FreeModeButton", "SetupSettings", "SetupQuality2"}) {
        if (std::string(control) == "SetupQuality2") {
            press(engine::KeyCode::Return); // the panel's first control, SOUND ON, has the focus
            keys::SoundOFF.set(1);
        }
        m_ui->refreshLayout();
        const auto done = m_ui->automation().click(control);
        ASSERT_TRUE(done) << control << ": " << done.message;
        frame();
        if (std::string(control) == "SetupQuality2") break;
        ASSERT_TRUE(testing_support::stepUntil(engine(), [&] { return !isShown("SetupBlackOut"); }));
    }
    ASSERT_TRUE(isShown("SetupBlackOut"));
    press(engine::KeyCode::Return);
    EXPECT_EQ(keys::SoundOFF.get(), 1) << "Return pressed SOUND ON under the black-out";
    press(engine::KeyCode::Escape);
    EXPECT_TRUE(isShown("SettingPanel")) << "the back key pressed BACK under the black-out";
    ASSERT_TRUE(testing_support::stepUntil(engine(), [&] { return !isShown("SetupBlackOut"); }));
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(isShown("SettingPanel"));
}

} // namespace
