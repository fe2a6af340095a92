// The audit's rules on a small fixture of screens: each rule reports its fault once, with the
// rule, the objects and the frame, and keeps quiet where the state is sound.

#include "engine/ui/Button.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HelpManager.h"
#include "game/scenes/GameAudit.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/PrefKeys.h"
#include "game/state/VehicleOwnership.h"
#include "game/state/TimeHolds.h"
#include "game/state/Wallet.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Anchor;
namespace ui = engine::ui;
namespace holds = game::state::timeholds;

/// A menu with a PLAY button; over it a quit dialogue (backdrop, YES) and a dialogue that draws
/// nothing behind its text and has no control, both switched off.
void buildScreens(engine::Scene& scene) {
    auto& canvas = ui::canvas(scene, "MenuCanvas");
    ui::button(canvas, "Play", "PLAY", {Anchor::Center, {0, 0}, {240, 80}});
    auto& quit = ui::panel(canvas, "ExitDialogue", {Anchor::Stretch, {0, 0}, {0, 0}}).gameObject();
    quit.addComponent<engine::ModalScreen>();
    ui::button(quit, "Yes", "YES", {Anchor::Center, {0, -100}, {160, 60}});
    quit.setActive(false);
    auto& bare = ui::rect(canvas, "Notice", {Anchor::Center, {0, 0}, {400, 200}});
    bare.addComponent<engine::ModalScreen>();
    ui::text(bare, "Body", "Thanks!", {Anchor::Center, {0, 0}, {300, 60}});
    bare.setActive(false);
    auto& replay = ui::canvas(scene, "ReplayCanvas", 10);
    ui::button(replay, "ReplayEnd", "END", {Anchor::BottomRight, {-40, 40}, {160, 56}});
    replay.setActive(false);
}

class GameAuditTest : public testing_support::EngineTest {
protected:
    GameAuditTest() {
        engine().application().setScreenSize(1280, 720);
        m_ui = &engine().addModule<engine::UiSystem>();
        m_audit = &engine().addModule<game::GameAudit>();
    }
    std::vector<std::string> rulesBroken() const {
        std::vector<std::string> out;
        for (const auto& v : m_audit->violations()) out.push_back(v.rule);
        return out;
    }
    long broken(std::string_view rule) const {
        return std::count_if(m_audit->violations().begin(), m_audit->violations().end(),
                             [&](const auto& v) { return v.rule == rule; });
    }
    /// The level scene past the first-time help, a few frames in.
    game::GameController& loadLevel() {
        game::registerScenes(engine().scenes());
        game::state::keys::firstTime.set(2);
        engine().scenes().loadScene("Gameplay");
        frames(3);
        auto* controller = game::GameController::Instance.get().get();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    engine::GameObject& object(const char* path) { return *engine::findUiObject(path); }
    void show(const char* name, bool isShown) { engine::GameObject::find("MenuCanvas")->findChild(name)->setActive(isShown); }

    engine::UiSystem* m_ui = nullptr;
    game::GameAudit* m_audit = nullptr;
};

TEST_F(GameAuditTest, ATimeHoldNeedsItsScreenOnTheScreen) {
    loadFixture(buildScreens);
    // The quit dialogue up: its hold is explained for as long as it stays.
    show("ExitDialogue", true);
    engine().time().holdTimeScale(holds::kExitDialogue, 0.1f);
    frames(60);
    EXPECT_TRUE(rulesBroken().empty());
    // The replay hides the result screen it was opened from, whose hold stays for its return.
    engine().time().holdTimeScale(holds::kResultScreen, 0.01f);
    for (engine::GameObject* root : engine().scenes().activeScene().rootObjects())
        if (root->name() == "ReplayCanvas") root->setActive(true);
    frames(60);
    EXPECT_TRUE(rulesBroken().empty());
    engine().time().releaseTimeScale(holds::kResultScreen);
    // A hold whose dialogue never draws: reported once, after a grace for its screen to come up.
    engine().time().holdTimeScale(holds::kRatingDialogue, 0.1f);
    frames(20);
    EXPECT_TRUE(rulesBroken().empty()) << "within the grace";
    frames(60);
    ASSERT_EQ(rulesBroken(), std::vector<std::string>{"time-scale-holder"});
    EXPECT_NE(m_audit->violations()[0].detail.find("'RatingDialogue' at 0.1"), std::string::npos)
        << m_audit->violations()[0].detail;
    EXPECT_TRUE(log().contains("Audit: time-scale-holder at frame ", engine::LogLevel::Warning));
}

TEST_F(GameAuditTest, AModalDrawsABackdropAndAControlAndOwnsEveryPress) {
    loadFixture(buildScreens);
    show("ExitDialogue", true);
    frames(2);
    // Return on a control the dialogue covers (as a focus left behind it would press it).
    m_ui->pointer().activate(*object("MenuCanvas/Play").getComponent<engine::Button>());
    m_ui->pointer().activate(*object("ExitDialogue/Yes").getComponent<engine::Button>());
    show("ExitDialogue", false);
    show("Notice", true);
    frames(2);
    EXPECT_EQ(rulesBroken(), (std::vector<std::string>{"covered-control-pressed", "modal-draws"}));
    EXPECT_NE(m_audit->violations()[0].detail.find("'MenuCanvas/Play'"), std::string::npos);
    EXPECT_NE(m_audit->violations()[1].detail.find("'MenuCanvas/Notice' draws no backdrop"), std::string::npos)
        << m_audit->violations()[1].detail;
}

TEST_F(GameAuditTest, ErrorLinesOutsideTheGamesOwnTableAreReported) {
    loadFixture(buildScreens);
    engine::Debug::logError("No File Found At Persistance Storage... Trying To Save Assets File To Storage");
    engine::Debug::logError("RampTwo is On");
    frame();
    EXPECT_TRUE(rulesBroken().empty());
    engine::Debug::logError("MissingReferenceException in Tutorial.update: the object was destroyed");
    frame();
    EXPECT_EQ(rulesBroken(), std::vector<std::string>{"error-line"});
}

/// A panel with two buttons laid one over the other, a label too long for its line, a grey label
/// on a grey panel and a white label on a pale veil over it; beside it a sound panel of the same
/// kinds laid out right, with a gold button and a locked one whose light label sits on a dark dim.
void buildCrowdedPanel(engine::Scene& scene) {
    auto& canvas = ui::canvas(scene, "PanelCanvas");
    auto& panel = ui::panel(canvas, "Crowded", {Anchor::Left, {20, 0}, {400, 400}}, {0.5f, 0.5f, 0.5f, 1.0f}).gameObject();
    ui::button(panel, "Back", "BACK", {Anchor::Center, {0, 100}, {200, 60}});
    ui::button(panel, "More", "MORE >", {Anchor::Center, {60, 110}, {200, 60}});
    ui::text(panel, "Title", "A TITLE FAR TOO LONG FOR ITS LINE", {Anchor::Center, {0, 0}, {120, 30}}, 28).wrap = false;
    ui::text(panel, "Hint", "grey on grey", {Anchor::Center, {0, -100}, {300, 40}}, 20).color = {0.6f, 0.6f, 0.6f, 1.0f};
    auto& veil = ui::panel(panel, "Veil", {Anchor::Center, {0, -160}, {300, 40}}, {1.0f, 1.0f, 1.0f, 0.8f}).gameObject();
    ui::text(veil, "Note", "white on a pale veil", {Anchor::Stretch, {0, 0}, {0, 0}}, 20);
    auto& fine = ui::panel(canvas, "Fine", {Anchor::Right, {-20, 0}, {400, 400}}, {0.1f, 0.1f, 0.15f, 1.0f}).gameObject();
    ui::button(fine, "Ok", "OK", {Anchor::Center, {0, 100}, {200, 60}});
    ui::button(fine, "Cancel", "CANCEL", {Anchor::Center, {0, 20}, {200, 60}});
    ui::text(fine, "Label", "Sound", {Anchor::Center, {0, -100}, {300, 40}}, 20);
    ui::button(fine, "Reward", "DAILY REWARD", {Anchor::Center, {-100, -160}, {180, 50}}, {0.85f, 0.6f, 0.1f, 1.0f}, 20);
    auto& locked = ui::button(fine, "Level", "2", {Anchor::Center, {100, -160}, {180, 50}}, {0.98f, 0.55f, 0.1f, 1.0f});
    auto& dim = ui::panel(locked.gameObject(), "Lock", {Anchor::Stretch, {0, 0}, {0, 0}}, {0.05f, 0.05f, 0.08f, 0.75f});
    ui::text(dim.gameObject(), "LockText", "LOCKED", {Anchor::Stretch, {0, 0}, {0, 0}}, 18, engine::TextAnchor::MiddleCenter,
             {0.8f, 0.8f, 0.8f, 1.0f});
    // Straight over the world: with no panel only a text's own dark edge reads, even mid-fade.
    ui::text(canvas, "Sky", "over a light sky", {Anchor::Top, {0, -30}, {300, 40}}, 24);
    ui::text(canvas, "EdgedSky", "edged, fading in", {Anchor::Bottom, {0, 30}, {300, 40}}, 24,
             engine::TextAnchor::MiddleCenter, {1.0f, 0.84f, 0.15f, 0.3f})
        .shadow = true;
}

TEST_F(GameAuditTest, OverlappingControlsATextTooLongAndALowContrastOrAnUnedgedTextOverTheWorldAreEachReported) {
    loadFixture(buildCrowdedPanel);
    frames(2);
    std::vector<std::string> found;
    for (const auto& v : m_audit->violations()) found.push_back(v.rule + ": " + v.detail);
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found.size(), 5u) << testing::PrintToString(found);
    EXPECT_NE(found[0].find("controls-overlap: 'PanelCanvas/Crowded/Back' and 'PanelCanvas/Crowded/More' overlap"),
              std::string::npos)
        << found[0];
    EXPECT_NE(found[1].find("text-contrast: 'PanelCanvas/Crowded/Hint'"), std::string::npos) << found[1];
    EXPECT_NE(found[2].find("text-contrast: 'PanelCanvas/Crowded/Veil/Note'"), std::string::npos) << found[2];
    EXPECT_NE(found[3].find("text-contrast: 'PanelCanvas/Sky' (\"over a light sky\") is drawn over the 3D world"),
              std::string::npos)
        << found[3];
    EXPECT_NE(found[4].find("text-fits: 'PanelCanvas/Crowded/Title'"), std::string::npos) << found[4];
}

// A clear tap-anywhere area drawn under a button is laid out so on purpose; one drawn over a
// button, or one that can be seen, hides it and is reported.
TEST_F(GameAuditTest, ATapAnywhereAreaUnderAControlIsNoOverlap) {
    struct Case {
        const char* name;
        bool isAreaFirst;
        float areaAlpha;
        bool isReported;
    };
    for (const Case& c : {Case{"clear area under", true, 0.0f, false}, Case{"clear area over", false, 0.0f, true},
                          Case{"shaded area under", true, 0.4f, true}}) {
        SCOPED_TRACE(c.name);
        loadFixture([&](engine::Scene& scene) {
            auto& canvas = ui::canvas(scene, "TapCanvas");
            auto area = [&] { ui::button(canvas, "TapArea", "", {Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, c.areaAlpha}); };
            if (c.isAreaFirst) area();
            ui::button(canvas, "End", "END", {Anchor::BottomRight, {-40, 40}, {160, 56}});
            if (!c.isAreaFirst) area();
        });
        frames(2);
        const auto broken = rulesBroken();
        EXPECT_EQ(std::count(broken.begin(), broken.end(), "controls-overlap"), c.isReported ? 1 : 0);
        restart();
        engine().application().setScreenSize(1280, 720);
        m_ui = &engine().addModule<engine::UiSystem>();
        m_audit = &engine().addModule<game::GameAudit>();
    }
}

TEST_F(GameAuditTest, TheCarOnTheTrackIsOneThePlayerOwns) {
    game::GameController* controller = &loadLevel();
    EXPECT_TRUE(game::state::isVehicleOwned(controller->currentVehicleNo)) << "a fresh save drives a free car";
    const auto owned = [this] { return broken("vehicle-owned"); };
    EXPECT_EQ(owned(), 0);
    // A priced car that was never bought, as a stale hand-over would leave it.
    int priced = 0;
    while (game::state::vehiclePrice(priced) == 0) ++priced;
    controller->currentVehicleNo = priced;
    frame();
    EXPECT_EQ(owned(), 1);
}

TEST_F(GameAuditTest, TheWalletChangesOnlyThroughItsWriters) {
    namespace keys = game::state::keys;
    namespace writers = game::state::walletwriters;
    game::GameController& controller = loadLevel();
    // A prop hit, a reward in diamonds and a purchase, as the game's rules write them.
    controller.IncreamentScore(25);
    game::state::addToWallet(keys::TotalDiamonds, 5, writers::kReward);
    frame();
    game::state::addToWallet(keys::TotalCoins, -10, writers::kPurchase);
    frame();
    EXPECT_TRUE(rulesBroken().empty()) << testing::PrintToString(rulesBroken());
    // A stray write hidden behind a writer's in the same frame, and diamonds taken behind the
    // wallet's back.
    const int coins = keys::TotalCoins.get();
    keys::TotalCoins.set(coins + 1000);
    game::state::addToWallet(keys::TotalCoins, 10, writers::kGift);
    keys::TotalDiamonds.set(0);
    frame();
    ASSERT_EQ(rulesBroken(), (std::vector<std::string>{"wallet-writers", "wallet-writers"}));
    EXPECT_NE(m_audit->violations()[0].detail.find("\"TotalCoins\" went from " + std::to_string(coins) + " to " +
                                                   std::to_string(coins + 1000)),
              std::string::npos)
        << m_audit->violations()[0].detail;
    EXPECT_NE(m_audit->violations()[1].detail.find("\"TotalDiamonds\" went from 5 to 0"), std::string::npos)
        << m_audit->violations()[1].detail;
}

TEST_F(GameAuditTest, TheResultScreenShowsWhatTheRunPaid) {
    game::GameController& controller = loadLevel();
    controller.TryAgain();
    frames(5);
    ASSERT_TRUE(controller.coinsTextOnTryAgain->gameObject().activeInHierarchy());
    EXPECT_EQ(broken("award-shown"), 0) << testing::PrintToString(rulesBroken());
    // The screen showing the wallet's total in place of the award.
    controller.coinsTextOnTryAgain->text = std::to_string(game::state::keys::TotalCoins.get() + 1);
    frame();
    ASSERT_EQ(broken("award-shown"), 1) << testing::PrintToString(rulesBroken());
}

TEST_F(GameAuditTest, ARunSpeaksOneVerdictAndShowsOneKindOfOutcome) {
    game::GameController& controller = loadLevel();
    auto* help = controller.LiveCommentaryHelp->getComponent<game::HelpManager>();
    ASSERT_NE(help, nullptr);
    help->showPerfectLandingString();
    controller.TryAgain();
    frames(5);
    EXPECT_EQ(broken("one-verdict"), 0) << testing::PrintToString(rulesBroken());
    // A second verdict on the same landing, then a second kind of outcome screen after the first
    // went (never shown together, which the one-outcome rule would see).
    help->showWorstLandingString();
    frame();
    controller.tryAgainScreen->setActive(false);
    controller.gameFailedScreen->setActive(true);
    frames(2);
    std::vector<std::string> found;
    for (const auto& v : m_audit->violations())
        if (v.rule == "one-verdict") found.push_back(v.family + ": " + v.detail);
    ASSERT_EQ(found.size(), 2u) << testing::PrintToString(found);
    EXPECT_EQ(found[0], "verdict: 2 landing verdicts spoken in one run");
    EXPECT_EQ(found[1], "outcome: one run showed the outcome screens GameFailScreen, TryAgainScreen");
}

} // namespace
