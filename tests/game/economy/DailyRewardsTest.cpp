// Daily rewards: when a reward is due, the dialogue's cells and countdown, the claim and the cycle.

#include "game/ads/AdInitializer.h"
#include "game/economy/DailyRewardDialogueHandler.h"
#include "game/economy/DailyRewardsHandler.h"
#include "game/garage/ScaleUpDown.h"
#include "game/scenes/DailyRewardDialogue.h"
#include "game/state/DateTimeText.h"
#include "game/state/ORVAGameplaySettings.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using game::DailyReward;
using game::DailyRewardDialogueHandler;
using game::ORVAGameplaySettings;
using game::RewardType;
using game::state::DateTimeText;
namespace keys = game::state::keys;

constexpr std::time_t kNow = 1'798'000'000; // a fixed moment for the device clock

// Tests follow one order: the constructor stops the clock and sets the switches, the test writes
// any earlier claim into the saved keys, and only then openMenu() runs the check. A test that
// calls restart() calls holdClock() again before opening a menu, so the new run starts from the
// same moment and settings.
class DailyRewardsTest : public testing_support::EngineTest {
protected:
    DailyRewardsTest() { holdClock(); }

    void holdClock() {
        engine().application().stopWallClockAt(kNow);
        auto& settings = ORVAGameplaySettings::Instance();
        settings.DailyRewards = true;
        settings.HoursToCheckBeforeNextReward = 24.0f;
        // With this off, an open dialogue means that a reward is due. Tests that need the dialogue
        // while the countdown still runs turn it on themselves.
        settings.AlwaysShowDailyRewardOnStart = false;
    }
    // Hours may be fractional or negative: 24 + 1/3600 stands for one second past the period, and
    // -30 gives a time 30 hours ahead of the stopped clock.
    static std::string hoursAgo(double hours) {
        return DateTimeText::format(kNow - static_cast<std::time_t>(hours * 3600.0));
    }
    /// A menu with the daily-reward check, started.
    void openMenu() {
        loadFixture([](engine::Scene& scene) { game::addDailyRewards(scene); });
        frame();
    }
    DailyRewardDialogueHandler* dialogue() {
        // A dialogue already marked for destruction counts as closed, though the lookup may still
        // find its object. Ask again after a frame or a restart instead of keeping the pointer.
        auto* object = engine::GameObject::find("DailyRewardDialogue");
        return object && !object->isDestroyPending() ? object->getComponent<DailyRewardDialogueHandler>() : nullptr;
    }
    /// The state a claim of day `claimedDays` (counted from 1) `hours` ago leaves.
    void claimedEarlier(int claimedDays, double hours) {
        keys::LastSavedTime.set(hoursAgo(hours));
        // The count from 1 and the saved index from 0 meet here: after claiming day 3 the stored 3
        // names day 4, the next one to give.
        keys::NextDailyRewardToShowIndex.set(claimedDays);
    }
};

TEST_F(DailyRewardsTest, ARewardIsDueOnceMoreThanThePeriodHasPassedSinceTheClaim) {
    struct Case {
        const char* what;
        std::function<void()> before;
        bool dialogueOpens;
        // Index from 0 of the day that can be claimed, or -1 when nothing is due.
        int claimableNow;
    };
    // The limit itself is not enough: at exactly 24 hours nothing is due, one second later day 4
    // is. The fresh install has to stay first, because saved keys outlive restart() and the later
    // cases overwrite both of them.
    const Case cases[] = {
        {"fresh install", [] {}, true, 0},
        {"25 hours after day 1", [this] { claimedEarlier(1, 25); }, true, 1},
        {"exactly 24 hours after day 3", [this] { claimedEarlier(3, 24); }, false, -1},
        {"24 hours and a second after day 3", [this] { claimedEarlier(3, 24.0 + 1.0 / 3600.0); }, true, 3},
        {"1 hour after day 2", [this] { claimedEarlier(2, 1); }, false, -1},
        {"clock set back before the claim", [this] { claimedEarlier(2, -30); }, false, -1},
        {"a saved time that does not parse", [] {
             keys::LastSavedTime.set("yesterday-ish");
             keys::NextDailyRewardToShowIndex.set(4);
         }, true, 4},
    };
    for (const auto& c : cases) {
        // The check runs once per process, so without a new run the second case would open no
        // dialogue whatever its saved time.
        restart();
        holdClock();
        c.before();
        openMenu();
        EXPECT_EQ(dialogue() != nullptr, c.dialogueOpens) << c.what;
        EXPECT_EQ(keys::DailyRewardToShowNow.get(), c.claimableNow) << c.what;
        // The flag is raised whether or not a reward was due.
        EXPECT_TRUE(game::AdInitializer::DailyRewardCheck.get()) << c.what;
    }
}

TEST_F(DailyRewardsTest, TheCheckRunsOncePerProcess) {
    openMenu();
    ASSERT_TRUE(dialogue());
    // Closing claims nothing, so the reward is still due when the menu opens again. Its absence
    // then can only come from the check not running a second time.
    dialogue()->CloseButtonPressed();
    frame();
    openMenu(); // back to the menu in the same run: nothing due is asked again
    EXPECT_FALSE(dialogue());
    EXPECT_EQ(log().count("Showing Daily Reward"), 1);
}

TEST_F(DailyRewardsTest, SwitchedOffTheCheckRemovesItselfAndWritesNothing) {
    ORVAGameplaySettings::Instance().DailyRewards = false;
    openMenu();
    EXPECT_FALSE(engine::GameObject::find("DailyRewards"));
    EXPECT_FALSE(dialogue());
    // Presence is asked instead of a value, because a value read from an unwritten key would not
    // show that nothing was stored.
    EXPECT_FALSE(keys::DailyRewardToShowNow.isPresent());
    EXPECT_FALSE(keys::NextDailyRewardToShowIndex.isPresent());
}

TEST_F(DailyRewardsTest, TheDialogueMarksClaimedDaysAndPutsTheGlowOnToday) {
    claimedEarlier(3, 30);
    openMenu();
    DailyRewardDialogueHandler* d = dialogue();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->Rewards.size(), 7u);
    for (std::size_t i = 0; i < d->Rewards.size(); ++i) {
        game::DailyRewardUI& cell = *d->Rewards[i].UI;
        EXPECT_EQ(cell.Claimed->activeSelf(), i < 3) << i;
        EXPECT_EQ(cell.Heading->text, i == 3 ? "Today" : "Day " + std::to_string(i + 1)) << i;
        EXPECT_EQ(cell.Icon->gameObject().getComponent<game::ScaleUpDown>() != nullptr, i == 3) << i;
    }
    game::DailyRewardUI& today = *d->Rewards[3].UI;
    EXPECT_EQ(today.Heading->color, (engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    EXPECT_EQ(d->ClaimObjectGlow->parent(), &today.gameObject());
    EXPECT_TRUE(d->ClaimObjectGlow->activeSelf());
    EXPECT_TRUE(d->Claim->activeSelf());
    EXPECT_FALSE(d->NoClaim->activeSelf());
    // Day 4 gives catalogue product 0: the cell names it and its amount.
    EXPECT_EQ(today.Name->text, ORVAGameplaySettings::getProducts()[0].ProductName);
    EXPECT_EQ(today.Ammount->text, std::to_string(ORVAGameplaySettings::getProducts()[0].AmmountToAddWhenPurchased));

    // The week fits the visible area: the row stands in its middle.
    auto& row = *d->RewardCellsParent->getComponent<engine::RectTransform>();
    auto& area = *d->RewardCellsParent->parent()->getComponent<engine::RectTransform>();
    const float step = 150.0f + 10.0f;
    const float rowWidth = 7.0f * step - 10.0f;
    EXPECT_FLOAT_EQ(row.anchoredPosition.x, 0.5f * (area.sizeDelta.x - rowWidth));

    // In an area narrower than the row, the first unclaimed day comes to the middle, but the row
    // stops at either end rather than leave part of the area empty.
    area.sizeDelta.x = 500.0f;
    struct Case {
        int claimedDays;
        float x;
    };
    for (const Case c : {Case{3, -0.5f * step - 3.0f * step + 250.0f}, Case{0, 0.0f}, Case{6, 500.0f - rowWidth}}) {
        keys::NextDailyRewardToShowIndex.set(c.claimedDays);
        d->RefreshClaim();
        EXPECT_FLOAT_EQ(row.anchoredPosition.x, c.x) << c.claimedDays << " days claimed";
    }
}

TEST_F(DailyRewardsTest, ClaimingPaysTheDayAndMovesTheCycleOnWrappingAfterTheLast) {
    struct Case {
        const char* what;
        int day; // from 0
        int nextAfter;
        int coins, diamonds, product0, product1;
    };
    // The cycle: 250 coins, 2 diamonds, 500 coins, product 0, 5 diamonds, 1000 coins, product 1.
    const int amount0 = ORVAGameplaySettings::getProducts()[0].AmmountToAddWhenPurchased;
    const int amount1 = ORVAGameplaySettings::getProducts()[1].AmmountToAddWhenPurchased;
    // The index moves on by one, and after index 6, the last of seven days, it returns to 0.
    const Case cases[] = {
        {"day 1: coins", 0, 1, 250, 0, 0, 0},
        {"day 2: diamonds", 1, 2, 0, 2, 0, 0},
        {"day 4: a product", 3, 4, 0, 0, amount0, 0},
        {"day 7: a product, and back to day 1", 6, 0, 0, 0, 0, amount1},
    };
    for (const auto& c : cases) {
        restart();
        holdClock();
        claimedEarlier(c.day, 48);
        // Wallets and counts survive restart(), so they are emptied for each case. What they hold
        // afterwards is then exactly what this claim paid.
        for (const auto& wallet : {keys::TotalCoins, keys::TotalDiamonds}) wallet.set(0);
        for (int product : {0, 1}) keys::Product(product).set(0);
        openMenu();
        ASSERT_TRUE(dialogue()) << c.what;
        dialogue()->ClaimDailyReward();
        frame();
        EXPECT_FALSE(dialogue()) << c.what;
        EXPECT_EQ(keys::NextDailyRewardToShowIndex.get(), c.nextAfter) << c.what;
        // The clock stands still, so the saved claim time can be compared as exact text.
        EXPECT_EQ(keys::LastSavedTime.get(), DateTimeText::format(kNow)) << c.what;
        EXPECT_EQ(keys::DailyRewardToShowNow.get(), -1) << c.what << ": nothing more to claim in this run";
        EXPECT_EQ(keys::TotalCoins.get(), c.coins) << c.what;
        EXPECT_EQ(keys::TotalDiamonds.get(), c.diamonds) << c.what;
        EXPECT_EQ(keys::Product(0).get(), c.product0) << c.what;
        EXPECT_EQ(keys::Product(1).get(), c.product1) << c.what;
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f) << c.what;
    }
}

TEST_F(DailyRewardsTest, ClosingWithoutClaimingOffersTheSameDayNextTime) {
    claimedEarlier(2, 30);
    openMenu();
    ASSERT_TRUE(dialogue());
    dialogue()->CloseButtonPressed();
    frame();
    EXPECT_EQ(keys::NextDailyRewardToShowIndex.get(), 2);
    restart();
    holdClock();
    // Nothing is written after the restart: the claim time from 30 hours ago and index 2 are still
    // saved, and that is what makes the same day due again.
    openMenu();
    ASSERT_TRUE(dialogue());
    EXPECT_EQ(dialogue()->CurrentDailyRewardToShowIndex, 2);
}

TEST_F(DailyRewardsTest, TheCountdownRunsInTheOpenDialogueUntilTheRewardIsDue) {
    // The reward is not due yet, so without this switch no dialogue would open to show the
    // countdown.
    ORVAGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
    claimedEarlier(1, 24.0 - 2.0 / 3600.0); // two seconds to go
    openMenu();
    DailyRewardDialogueHandler* d = dialogue();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->CurrentDailyRewardToShowIndex, -1);
    EXPECT_TRUE(d->NoClaim->activeSelf());
    EXPECT_FALSE(d->Claim->activeSelf());
    // The frame run by openMenu() has already used a little of the two seconds, and the rest is
    // cut to whole seconds: just under 2 shows as 1.
    EXPECT_EQ(d->TimeDisplay->text, "00:00:01");
    frames(30, 1.0 / 30.0); // one second of game time
    EXPECT_EQ(d->CurrentDailyRewardToShowIndex, -1);
    // The two runs make 65 frames, about 2.17 seconds, which passes the two-second mark. The
    // stopped device clock does not advance, so frame time alone gets the reward there, and the
    // open dialogue switches over without being reopened.
    frames(35, 1.0 / 30.0);
    EXPECT_EQ(d->CurrentDailyRewardToShowIndex, 1);
    EXPECT_EQ(keys::DailyRewardToShowNow.get(), 1);
    EXPECT_TRUE(d->Claim->activeSelf());
    EXPECT_FALSE(d->NoClaim->activeSelf());
    EXPECT_EQ(d->Rewards[1].UI->Heading->text, "Today");
}

TEST(DailyRewardCountdown, ShowsHoursMinutesAndSecondsWithoutWholeDays) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // Fractions are cut, not rounded, so 59.99 seconds stays 59 and does not carry into the
    // minute. Whole days drop out: 29 hours shows 5, and 54 hours and a second shows 6 hours and a
    // second.
    const Case cases[] = {
        {5 * 3600 + 3 * 60 + 7.9, "05:03:07"}, {29 * 3600.0, "05:00:00"}, {0.4, "00:00:00"},
        {23 * 3600 + 59 * 60 + 59.99, "23:59:59"}, {54 * 3600.0 + 1.0, "06:00:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(DailyRewardDialogueHandler::countdownText(c.seconds), c.shown) << c.seconds;
}

TEST_F(DailyRewardsTest, ASavedTimeIsReadInTheLocaleItWasWrittenIn) {
    struct Locale {
        const char* name;
        const char* looksLike;
    };
    const Locale locales[] = {{"en_US.UTF-8", "/"}, {"de_DE.UTF-8", "."}};
    for (const auto& l : locales) {
        ::setenv("LC_ALL", l.name, 1);
        // The locale is changed before the restart, so one run both writes and reads the saved
        // time under the same locale.
        restart();
        holdClock();
        claimedEarlier(2, 3);
        EXPECT_NE(keys::LastSavedTime.get().find(l.looksLike), std::string::npos) << keys::LastSavedTime.get();
        ORVAGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
        openMenu();
        ASSERT_TRUE(dialogue()) << l.name;
        EXPECT_EQ(keys::DailyRewardToShowNow.get(), -1) << l.name;
        // 21 hours to go less the frame the dialogue has been open.
        EXPECT_EQ(dialogue()->TimeDisplay->text, "20:59:59") << l.name;
    }
    // A German text read under the American locale does not parse: it counts as long past.
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    restart();
    holdClock();
    // The stopped clock falls on this same date in UTC. Read correctly, the text would lie within
    // the period and give -1, so the 5 below shows that it did not parse.
    keys::LastSavedTime.set("23.12.2026 15:04:05");
    keys::NextDailyRewardToShowIndex.set(5);
    openMenu();
    EXPECT_EQ(keys::DailyRewardToShowNow.get(), 5);
    ::unsetenv("LC_ALL");
}

} // namespace
