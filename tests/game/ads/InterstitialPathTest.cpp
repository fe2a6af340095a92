// One game event, one interstitial at most: the delay gate on the game clock, readiness, the
// hand-over along the failure stack and the failure limit, and "RemoveAds".
#include "AdControllerFixture.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/state/PrefKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace ads_test;
using game::AdInitializer;
using game::AdvertisementEventType;
using game::AdvertisementType;

class InterstitialPathTest : public AdControllerTest {
protected:
    /// Starts the ads on a local document holding `body`.
    void startOn(const std::string& body) {
        // The document is written before the ads start, because the delay, the failure stack and
        // the events are taken from it at start-up.
        writeLocalCopy(document(body));
        startAds();
    }
    /// The networks tried for the last event: the first choice, then every hand-over.
    std::vector<std::string> chain(const std::string& first) {
        // The first choice never appears in a hand-over line, so the caller supplies it. Each
        // hand-over line ends with the next network, which is the text after its last space. Clear
        // the log before the event, or hand-overs of earlier events join the chain.
        std::vector<std::string> tried{first};
        for (const auto& line : linesAfter("Next Ad To Show After Failure of "))
            tried.push_back(line.substr(line.rfind(' ') + 1));
        return tried;
    }
};

// Four attempts at 30, 61, 100 and 122 seconds against a gate of 60 seconds. Only an attempt that
// passes may move LastTime.
TEST_F(InterstitialPathTest, TheDelayGateCountsGameTimeFromTheLastAdThatPassedIt) {
    // No AdShowDelay in the document: the identifiers asset's 60 seconds.
    startOn(event("GameComplete", 0, {{"Admob", 100}}));
    ASSERT_EQ(AdInitializer::AD_SHOW_DELAY.get(), 60.0f);

    // No ad has been shown yet, so the wait runs from the start of the game: 60 - 30 leaves 30
    // seconds.
    advanceTo(30.0);
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_TRUE(log().contains("Cannot Show Ad This Time. Please Wait 30 (s)"));
    EXPECT_FALSE(sandbox().isShowingAd());

    advanceTo(61.0);
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(shownNetwork(), "AdMob");
    EXPECT_FLOAT_EQ(AdInitializer::LastTime.get(), 61.0f);
    ASSERT_TRUE(closeTestAd());

    // The last ad passed at 61, so 100 - 61 = 39 seconds have gone by and 60 - 39 = 21 remain.
    advanceTo(100.0);
    log().clear();
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_TRUE(log().contains("Cannot Show Ad This Time. Please Wait 21 (s)")) << "39 s since the last one";
    EXPECT_FALSE(sandbox().isShowingAd());

    // 122 - 61 = 61 seconds is enough. Had the refused attempt at 100 moved LastTime, only 22
    // seconds would have passed and this one would be refused too.
    advanceTo(122.0);
    wait(1.0); // the next AdMob ad, requested when the last one closed
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(shownNetwork(), "AdMob");
}

TEST_F(InterstitialPathTest, TheGameClockStandsStillWhileTheGameIsPaused) {
    startOn(event("GameComplete", 0, {{"Admob", 100}}));
    advanceTo(50.0);
    // With a time scale of 0 the 200 frames add nothing to the game clock, which stays at 50, so
    // 10 seconds remain. Counted in real time, 100 seconds would have passed and the ad would
    // show.
    engine().time().setTimeScale(0.0f);
    frames(200, 0.25); // fifty seconds of real time
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_FALSE(sandbox().isShowingAd());
    EXPECT_TRUE(log().contains("Cannot Show Ad This Time. Please Wait 10 (s)"));
}

TEST_F(InterstitialPathTest, AnEventChosenAsNoneLeavesTheGateUntouched) {
    // GamePause skips its first occurrence; GameFail is not in the document at all.
    startOn(event("GamePause", 1, {{"Admob", 100}}) + event("GameComplete", 0, {{"Admob", 100}}));
    // At 70 seconds the gate is open, so the two events below can be held back only by the choice
    // of no network.
    advanceTo(70.0);
    AdInitializer::ShowGamePausedAdd();
    AdInitializer::ShowGameFaillScreenAdd();
    // -1 is the value before any ad has passed the gate. If either event had taken the gate at 70,
    // the GameComplete ad below would have to wait another 60 seconds.
    EXPECT_EQ(AdInitializer::LastTime.get(), -1.0f);
    EXPECT_FALSE(log().contains("showing any add"));
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(shownNetwork(), "AdMob");
}

TEST_F(InterstitialPathTest, RemovedAdsStopEveryShowWithNothingCounted) {
    // The preference must be set before the start, since the AdMob objects are then not created at
    // all.
    game::state::keys::RemoveAds.set(1);
    // A delay of 0 takes the gate out of play, so a missing ad cannot be put down to waiting.
    startOn(R"(<AdShowDelay Value="0"/>)" + event("GameComplete", 0, {{"Vungle", 100}}));
    EXPECT_FALSE(AdInitializer::interstitial.get()) << "no AdMob objects at start-up";
    EXPECT_FALSE(AdInitializer::bannerView.get());
    wait(1.5);
    EXPECT_TRUE(sandbox().visibleBanners().empty());

    for (auto type : {AdvertisementType::Admob, AdvertisementType::Chartboost, AdvertisementType::UnityAd,
                      AdvertisementType::AppLovin, AdvertisementType::AdColony, AdvertisementType::Vungle}) {
        // The counter is reset for each network, and the direct call goes past event choice and
        // delay gate. A counter still at 0 afterwards shows that the removal stops the show before
        // it can count as a failure.
        AdInitializer::CurrentFailureIndex = 0;
        AdInitializer::ShowAdWithAdEventUnconditionally(type);
        EXPECT_EQ(AdInitializer::CurrentFailureIndex.get(), 0) << nameOf(type);
    }
    advanceTo(5.0);
    AdInitializer::ShowGameCompleteScreenAdd();
    AdInitializer::ShowBannerView();
    wait(1.0);
    EXPECT_FALSE(sandbox().isShowingAd());
    EXPECT_TRUE(sandbox().visibleBanners().empty());
    EXPECT_FALSE(log().contains("Next Ad To Show After Failure of "));
    EXPECT_FALSE(log().contains("Ads Failed Till Now"));
}

TEST_F(InterstitialPathTest, TheHandOverChainRunsAlongTheFailureStackUpToTheLimit) {
    struct Case {
        const char* name;
        std::string failureStack; // document text; empty: the default stack
        const char* first;
        int limit;
        std::vector<std::string> chain;
        int failures;
        const char* endLine;
    };
    // The default stack runs Vungle, UnityAd, AppLovin, AdColony, Admob and round again. From
    // Admob, ten networks tried make ten failures. From Chartboost the chain has eleven entries,
    // because its own failure is not counted. A stack of Chartboost alone therefore never reaches
    // the failure limit; a separate bound ends it after 20 hand-overs, which gives 21 entries and
    // 0 failures.
    const std::vector<Case> cases = {
        {"default stack",
         "",
         "Admob",
         10,
         {"Admob", "Vungle", "UnityAd", "AppLovin", "AdColony", "Admob", "Vungle", "UnityAd", "AppLovin",
          "AdColony"},
         10,
         "Reached Failure Limit, NO AD SHOWN"},
        {"Chartboost hands over uncounted",
         "",
         "Chartboost",
         10,
         {"Chartboost", "Vungle", "UnityAd", "AppLovin", "AdColony", "Admob", "Vungle", "UnityAd", "AppLovin",
          "AdColony", "Admob"},
         10,
         "Reached Failure Limit, NO AD SHOWN"},
        {"a custom limit",
         "",
         "UnityAd",
         3,
         {"UnityAd", "AppLovin", "AdColony"},
         3,
         "Reached Failure Limit, NO AD SHOWN"},
        {"a stack of Admob only",
         R"(<FailureStack><AdvertisementType Name="Admob"/></FailureStack>)",
         "Admob",
         4,
         {"Admob", "Admob", "Admob", "Admob"},
         4,
         "Reached Failure Limit, NO AD SHOWN"},
        {"a network not in the stack goes to Vungle",
         R"(<FailureStack><AdvertisementType Name="AppLovin"/><AdvertisementType Name="Vungle"/></FailureStack>)",
         "AdColony",
         4,
         {"AdColony", "Vungle", "AppLovin", "Vungle"},
         4,
         "Reached Failure Limit, NO AD SHOWN"},
        {"an empty slot ends the chain",
         R"(<FailureStack><AdvertisementType Name="Vungle"/><Other/></FailureStack>)",
         "Vungle",
         10,
         {"Vungle", "NONE"},
         1,
         nullptr},
        {"Chartboost leading only to Chartboost is bounded",
         R"(<FailureStack><AdvertisementType Name="Chartboost"/></FailureStack>)", "Chartboost", 10,
         std::vector<std::string>(21, "Chartboost"), 0, "Reached Hand Over Limit, NO AD SHOWN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartGame();
        // The networks are left without ads before the start, so nothing requested during start-up
        // can be ready and each chain runs to its end.
        setFill(false);
        startOn(R"(<AdShowDelay Value="0"/>)" + c.failureStack + event("GameComplete", 0, {{c.first, 100}}));
        AdInitializer::TotalFailuresToTest = c.limit;
        advanceTo(1.0);
        log().clear();
        AdInitializer::ShowAdWithEventType(AdvertisementEventType::GameComplete);
        EXPECT_EQ(chain(c.first), c.chain);
        EXPECT_EQ(AdInitializer::CurrentFailureIndex.get(), c.failures);
        // The case with an empty slot has no closing line to look for: Vungle fails once, the next
        // choice is NONE, and the chain ends there.
        if (c.endLine) EXPECT_EQ(log().countExact(c.endLine), 1);
        EXPECT_FALSE(sandbox().isShowingAd());
    }
}

TEST_F(InterstitialPathTest, TheChainStopsAtTheFirstNetworkThatHasAnAd) {
    setFill(false);
    // This must follow setFill(false), which would otherwise empty AdColony as well.
    sandbox().network("AdColony").fill = true;
    startOn(R"(<AdShowDelay Value="0"/>)" + event("GameComplete", 0, {{"Admob", 100}}));
    wait(1.5);
    log().clear();
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(chain("Admob"),
              (std::vector<std::string>{"Admob", "Vungle", "UnityAd", "AppLovin", "AdColony"}));
    EXPECT_EQ(shownNetwork(), "AdColony");
    // The failures of one event do not carry over to the next.
    ASSERT_TRUE(closeTestAd());
    // The second event fails over the same four networks and reaches AdColony again. A count
    // carried over from the first event would stand above 4.
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_EQ(AdInitializer::CurrentFailureIndex.get(), 4);
}

TEST_F(InterstitialPathTest, AnEventBeforeTheNetworksStartedCountsAdMobAsNotReady) {
    // No controller has started: no network is up and there is no AdMob interstitial to ask.
    AdInitializer::ShowAdWithAdEventUnconditionally(AdvertisementType::Admob);
    // The other networks are not running either, so the hand-overs go on until the default limit
    // of 10 is reached. The missing AdMob interstitial has to count as a failure, not be
    // dereferenced.
    EXPECT_EQ(AdInitializer::CurrentFailureIndex.get(), 10) << "no interstitial yet: not ready, handed over";
    EXPECT_EQ(log().countExact("Reached Failure Limit, NO AD SHOWN"), 1);
}

} // namespace
