// Banners (AppLovin first, AdMob when AppLovin reports a failed load) and rewarded videos (the
// coin variant pays 1000 coins for a finished video, once).
#include "AdControllerFixture.h"
#include "engine/ads/VideoAds.h"
#include "game/ads/WatchVideoGetCoins.h"
#include "game/state/PrefKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace ads_test;
using game::AdInitializer;
namespace keys = game::state::keys;
using engine::ads::ShowResult;

class BannersAndRewardedTest : public AdControllerTest {};

TEST_F(BannersAndRewardedTest, AFailedAppLovinBannerSwitchesToTheAdMobBanner) {
    // Set before the ads start, so that the very first AppLovin banner load already fails.
    sandbox().network("AppLovin").bannerFill = false;
    startAds();
    wait(0.2);
    EXPECT_TRUE(sandbox().visibleBanners().empty())
        << "AdMob's is hidden at start-up, AppLovin's still loading";
    wait(1.0);
    EXPECT_TRUE(log().contains("Applovin Banner Failed Trying To Show Admob Banner"));
    EXPECT_EQ(sandbox().visibleBanners(), std::vector<std::string>{"AdMob"});

    AdInitializer::HideBannerView();
    EXPECT_TRUE(sandbox().visibleBanners().empty());
    // Removing ads is stored as RemoveAds = 1 and also drops the AdMob banner and interstitial
    // objects, so the calls below run without them.
    AdInitializer::DisableAllAds();
    EXPECT_EQ(keys::RemoveAds.get(), 1);
    EXPECT_FALSE(AdInitializer::bannerView.get());
    EXPECT_FALSE(AdInitializer::interstitial.get());
    // Neither a direct request nor the AppLovin failure path, which switched to AdMob earlier in
    // this test, may bring a banner back once ads are removed. The wait gives a late load time to
    // show itself.
    AdInitializer::ShowBannerView();
    AdInitializer::ApplovinBannerFailed();
    wait(1.0);
    EXPECT_TRUE(sandbox().visibleBanners().empty());
    EXPECT_TRUE(log().contains("Exception Hiding Banner"));
}

TEST_F(BannersAndRewardedTest, AFailedAdMobBannerLeavesTheAppLovinBannerUp) {
    sandbox().network("AdMob").bannerFill = false;
    startAds();
    wait(1.0);
    EXPECT_TRUE(log().contains("Admob Banner did Failed To Load.... Trying To Show Apploving Banner Ads"));
    EXPECT_EQ(sandbox().visibleBanners(), std::vector<std::string>{"AppLovin"});
}

TEST_F(BannersAndRewardedTest, ARewardedVideoPaysOnlyWhenFinishedAndOnlyOnce) {
    for (auto outcome : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        SCOPED_TRACE(nameOf(outcome));
        // Each outcome gets a fresh game, and the balance is set after the restart, so a payment
        // from one pass cannot count in the next.
        restartGame();
        keys::TotalCoins.set(500);
        sandbox().network("UnityAds").rewarded = outcome;
        startAds();
        wait(1.5);
        ASSERT_TRUE(AdInitializer::CanShowUnityAdIncentivized());
        AdInitializer::ShowUnityAdIncentivizedGetCoins();
        AdInitializer::ShowUnityAdIncentivizedGetCoins(); // a second tap while the video plays
        // The result is ignored on purpose: with the Failed outcome there is no ad on screen to
        // close.
        closeTestAd();
        frames(3);
        // Starting from 500, a finished video gives 500 + 1000 = 1500. Paying for both taps would
        // give 2500.
        EXPECT_EQ(keys::TotalCoins.get(), outcome == ShowResult::Finished ? 1500 : 500);
        const char* line = outcome == ShowResult::Finished  ? "The ad was successfully shown."
                           : outcome == ShowResult::Skipped ? "The ad was skipped before reaching the end."
                                                            : "The ad failed to be shown.";
        // A video that failed never reached the screen, so the second tap tried again.
        EXPECT_EQ(log().countExact(line), outcome == ShowResult::Failed ? 2 : 1);
    }
}

TEST_F(BannersAndRewardedTest, TheCallbackVariantReportsTheOutcomeAndFalseAtOnceWithoutAVideo) {
    std::vector<bool> reports;
    auto record = [&](bool finished) { reports.push_back(finished); };
    // Called before the ads are started, so no video can be ready yet.
    AdInitializer::ShowUnityAdIncentivized(record);
    EXPECT_EQ(reports, std::vector<bool>{false}) << "nothing ready: false in the same call";
    EXPECT_FALSE(sandbox().isShowingAd());

    startAds();
    wait(1.5);
    AdInitializer::ShowUnityAdIncentivized(record);
    // Still only the earlier false: the outcome is reported when the video ends, not when it is
    // shown.
    EXPECT_EQ(reports.size(), 1u);
    closeTestAd();
    frames(2);
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_EQ(keys::TotalCoins.get(), 0) << "only the coin variant pays";
}

TEST_F(BannersAndRewardedTest, TheVideoOfferIsShownOnlyInFramesWithAVideoReady) {
    game::WatchVideoGetCoins* offer = nullptr;
    // The offer and its panel are built in the same scene as the controller, and the pointer is
    // kept for use after loading.
    loadController([&](engine::Scene& scene) {
        auto& panel = scene.createObject("OfferPanel");
        offer = &scene.createObject("Offer").addComponent<game::WatchVideoGetCoins>();
        offer->UI = &panel;
    });
    engine::GameObject* panel = offer->UI.get();
    frame();
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(finishStartUp());
    wait(1.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(offer->CanShow);
    offer->WatchVideoAndGetCoins();
    frame();
    EXPECT_FALSE(panel->activeSelf()) << "the video is playing, the next one not loaded yet";
    closeTestAd();
    // Time for the next video to load; the panel comes back by itself, without another call on the
    // offer.
    wait(1.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(keys::TotalCoins.get(), 1000);
}

TEST_F(BannersAndRewardedTest, WalletCreditsAddToTheBalanceAndNeverWrapIt) {
    keys::TotalCoins.set(2147000000);
    AdInitializer::PurchaseCoinsFive();
    // The balance is 483647 below the largest 32-bit int. The pack reaches past that, so the sum
    // stops at the limit instead of turning negative.
    EXPECT_EQ(keys::TotalCoins.get(), 2147483647);
    AdInitializer::PurchaseDiamondsThree();
    AdInitializer::PurchaseDiamondsFive();
    // Both packs together, added to a balance that starts at zero.
    EXPECT_EQ(keys::TotalDiamonds.get(), 120);
    // Unlocking takes its number from the stored level total, so that must be set first: 12 levels
    // give 12 unlocked.
    keys::TotalLevels.set(12);
    AdInitializer::UnlockAllLevels();
    EXPECT_EQ(keys::UnlockedLevelsCount.get(), 12);
}

} // namespace
