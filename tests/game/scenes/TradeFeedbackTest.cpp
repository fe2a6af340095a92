// What answers a purchase, a claim, a gift and the removal of the ads, through the real scenes
// (the store, the product screen, the garage, the daily reward, the card after a level): a sound
// once on the effects volume, and a toast over the screen that made it.
#include "game/garage/ThirdPersonVehicleHandler.h"
#include "game/gameplay/GameplayScreensHandler.h"
#include "game/shell/TradeSounds.h"
#include "game/shell/TradeToasts.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "game/state/Wallet.h"
#include "tests/game/scenes/SoundedSceneTest.h"
#include "tests/support/PlayerTap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace keys = game::state::keys;

enum class TradeAction { StorePack, RemoveAds, ProductBuy, GarageBuy, DailyClaim, CardGift };

class TradeFeedbackTest : public testing_support::SoundedSceneTest {
protected:
    TradeFeedbackTest() {
        m_trades = &engine().addModule<game::TradeSounds>();
        m_toasts = &engine().addModule<game::TradeToasts>();
    }

    /// Into the scene where the action is one tap away; the tap itself is `act`.
    void prepare(TradeAction action) {
        keys::TotalLevels.set(game::ORVAGameplaySettings::getTotalNoOfLevels());
        keys::UnlockedLevelsCount.set(1);
        keys::TotalCoins.set(5000);
        keys::TotalDiamonds.set(100);
        switch (action) {
        case TradeAction::StorePack:
        case TradeAction::RemoveAds:
            engine().scenes().loadScene("Store");
            frames(3);
            break;
        case TradeAction::ProductBuy:
            engine().scenes().loadScene("ProductPurchase");
            frames(3);
            break;
        case TradeAction::DailyClaim:
            engine().scenes().loadScene("MainMenu");
            frames(30); // a first start opens on the daily reward
            break;
        case TradeAction::GarageBuy:
        case TradeAction::CardGift:
            engine().scenes().loadScene("GamePlay");
            frames(2);
            click("AirHelpOk");
            click("ObjectiveOk");
            if (action == TradeAction::CardGift) {
                game::GameplayScreensHandler::LevelDidCompleted();
                frames(2);
                break;
            }
            click("PauseButton");
            click("GarageButton");
            for (int i = 0; i < 600 && !game::ThirdPersonVehicleHandler::Instance.get(); ++i) frame();
            ASSERT_TRUE(game::ThirdPersonVehicleHandler::Instance.get()) << "in the garage";
            frames(2);
            if (m_ui->automation().isVisible("AirHelpOk")) click("AirHelpOk");
            // Into a bay with a car for sale (the walk there is the garage's own test).
            engine::GameObject* bay = engine::GameObject::find("Garage/Bay7");
            engine::GameObject* walker = engine::GameObject::findWithTag("Player");
            ASSERT_TRUE(bay && walker);
            walker->transform().setPosition(bay->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f));
            frames(10);
            click("BuyCarButton");
            break;
        }
    }
    static const char* control(TradeAction action) {
        switch (action) {
        case TradeAction::StorePack: return "Coins20000";
        case TradeAction::RemoveAds: return "RemoveAds";
        case TradeAction::ProductBuy: return "ProductCell0/CoinPurchaseButton";
        case TradeAction::GarageBuy: return "PurchaseYes";
        case TradeAction::DailyClaim: return "ClaimButton";
        case TradeAction::CardGift: return "RandomCardScreen/Card0";
        }
        return "";
    }
    /// The tap as the player makes it (pressed on one frame, released on the next, where the
    /// trade is made).
    void act(TradeAction action) { ASSERT_TRUE(testing_support::playerTap(engine(), *m_ui, control(action))); }
    static std::uint64_t countOf(const game::state::TradeCounts& c, TradeAction action) {
        switch (action) {
        case TradeAction::DailyClaim: return c.rewards;
        case TradeAction::CardGift: return c.gifts;
        default: return c.purchases;
        }
    }

    game::TradeSounds* m_trades = nullptr;
    game::TradeToasts* m_toasts = nullptr;
};

class EachTrade : public TradeFeedbackTest, public testing::WithParamInterface<TradeAction> {};
class EachTradeAndVolume : public TradeFeedbackTest,
                           public testing::WithParamInterface<std::tuple<TradeAction, bool>> {};

const char* const kActionNames[] = {"StorePack", "RemoveAds", "ProductBuy", "GarageBuy", "DailyClaim", "CardGift"};
const auto kActions = testing::Values(TradeAction::StorePack, TradeAction::RemoveAds, TradeAction::ProductBuy,
                                      TradeAction::GarageBuy, TradeAction::DailyClaim, TradeAction::CardGift);

TEST_P(EachTradeAndVolume, SoundsOnceOnTheEffectsVolume) {
    const auto [action, isEffectsOff] = GetParam();
    prepare(action);
    if (HasFatalFailure()) return;
    setVolume(game::GameMixer::kMusicVolume, -80.0f);
    setVolume(game::GameMixer::kEffectsVolume, isEffectsOff ? -80.0f : 0.0f);
    frame();
    loudness();
    const float before = loudness();
    const game::state::TradeCounts played = m_trades->played();
    m_ui->refreshLayout();
    ASSERT_TRUE(m_ui->automation().click(control(action)));
    frame();
    loudness(); // the press's own click
    const float after = loudness();
    frames(2);
    EXPECT_EQ(countOf(m_trades->played(), action), countOf(played, action) + 1) << "once, for coins and diamonds alike";
    if (isEffectsOff) {
        EXPECT_LT(after, 1e-4f) << "silent with the effects off";
    } else {
        EXPECT_GT(after, before + 0.01f) << "heard over what was playing";
    }
}

// The toast says what the trade gave, on the frame it was made, drawn over the screen that made
// it (the dialogue, the card screen), takes no tap, and is gone after its time of real time.
TEST_P(EachTrade, ShowsWhatItGaveOverItsScreenAndGoes) {
    const TradeAction action = GetParam();
    prepare(action);
    if (HasFatalFailure()) return;
    frames(2);
    const int coins = keys::TotalCoins.get(), diamonds = keys::TotalDiamonds.get();
    const std::uint64_t count = countOf(engine().local<game::state::TradeCounts>(), action);
    EXPECT_EQ(m_toasts->shownText(), "");

    act(action);
    ASSERT_EQ(countOf(engine().local<game::state::TradeCounts>(), action), count + 1) << "the trade was made";
    std::string expected;
    if (keys::TotalCoins.get() > coins)
        expected = game::state::creditText(keys::TotalCoins.get() - coins, "COINS");
    else if (keys::TotalDiamonds.get() > diamonds)
        expected = game::state::creditText(keys::TotalDiamonds.get() - diamonds, "DIAMONDS");
    const std::string shown = m_toasts->shownText();
    switch (action) {
    case TradeAction::RemoveAds: EXPECT_EQ(shown, "ADS REMOVED"); break;
    case TradeAction::GarageBuy: EXPECT_EQ(shown, "CAR BOUGHT"); break;
    case TradeAction::ProductBuy: EXPECT_TRUE(shown.ends_with(" BOUGHT")) << shown; break;
    case TradeAction::CardGift:
    case TradeAction::DailyClaim:
        // A product given reads its name; coins and diamonds their amount.
        if (!expected.empty()) {
            EXPECT_EQ(shown, expected);
        } else {
            EXPECT_TRUE(shown.ends_with(" RECEIVED")) << shown;
        }
        break;
    case TradeAction::StorePack: EXPECT_EQ(shown, "+20,000 COINS"); break;
    }

    // What the player saw on that frame (the layout the frame was drawn from, not brought up to
    // date): the toast drawn after the screen on top, taking no tap; then its text in the dump,
    // not covered.
    {
        const engine::UiLayout& layout = m_ui->layout();
        const engine::GameObject* text = engine::GameObject::find("TradeToast/Edge/Band/Text");
        ASSERT_NE(text, nullptr);
        const engine::UiElement* toast = layout.find(text);
        ASSERT_NE(toast, nullptr) << "not laid out on the frame of the trade";
        if (const engine::GameObject* modal = layout.topModal()) {
            EXPECT_GT(toast, layout.find(modal)) << "under the screen '" << modal->name() << "'";
        }
        const engine::UiHit hit = layout.hitTest(toast->screenRect.center());
        for (const engine::GameObject* o = hit.element ? hit.element->object : nullptr; o; o = o->parent())
            EXPECT_NE(o->name(), "TradeToast") << "the toast takes taps";
    }
    const std::vector<std::string> dump = m_ui->automation().dumpLines();
    EXPECT_NE(std::find(dump.begin(), dump.end(), "UI visible: text 'TradeToast/Edge/Band/Text' shows '" + shown + "'"),
              dump.end())
        << "uidump:\n"
        << dump.back();

    // Shown for 1.5 s of real time, whatever the game's clock does, then gone.
    const double shownAt = engine().time().unscaledTime();
    while (engine().time().unscaledTime() - shownAt < game::TradeToasts::kShownSeconds - 0.1) {
        ASSERT_EQ(m_toasts->shownText(), shown) << "gone early, at "
                                                << engine().time().unscaledTime() - shownAt << " s";
        frame();
    }
    frames(12);
    EXPECT_EQ(m_toasts->shownText(), "");
    EXPECT_FALSE(m_ui->automation().isVisible("TradeToast"));
}

std::string actionName(const testing::TestParamInfo<TradeAction>& info) {
    return kActionNames[static_cast<int>(info.param)];
}
std::string actionAndVolumeName(const testing::TestParamInfo<std::tuple<TradeAction, bool>>& info) {
    return std::string(kActionNames[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) ? "EffectsOff" : "EffectsOn");
}

INSTANTIATE_TEST_SUITE_P(Actions, EachTrade, kActions, actionName);
INSTANTIATE_TEST_SUITE_P(Actions, EachTradeAndVolume, testing::Combine(kActions, testing::Bool()), actionAndVolumeName);

// A toast belongs to the scene it was shown in: leaving the store with one up leaves it behind.
TEST_F(TradeFeedbackTest, AToastGoesWithItsScene) {
    prepare(TradeAction::StorePack);
    act(TradeAction::StorePack);
    ASSERT_EQ(m_toasts->shownText(), "+20,000 COINS");
    engine().scenes().loadScene("MainMenu");
    frame();
    EXPECT_EQ(m_toasts->shownText(), "");
    EXPECT_EQ(engine::GameObject::find("TradeToast"), nullptr);
    // The next trade shows again, in the new scene.
    frames(30);
    m_ui->refreshLayout();
    ASSERT_TRUE(testing_support::playerTap(engine(), *m_ui, "ClaimButton"));
    EXPECT_NE(m_toasts->shownText(), "");
    EXPECT_TRUE(m_ui->automation().showsText(m_toasts->shownText()));
}

} // namespace
