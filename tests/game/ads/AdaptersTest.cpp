// The AdColony and Vungle adapters over their networks.
#include "AdControllerFixture.h"
#include "game/ads/AdColonyAdHandler.h"
#include "game/ads/Constants.h"
#include "game/ads/VungleAdHandler.h"

#include <gtest/gtest.h>

namespace {

using namespace ads_test;
using game::AdColonyAdHandler;
using game::VungleAdHandler;

class AdaptersTest : public AdControllerTest {
protected:
    int requests() { return log().countExact("**** Request Ad  Interstetial Zone****"); }
};

TEST_F(AdaptersTest, AdColonyKeepsTheLastReadyInterstitialUntilItExpiresOrIsReplaced) {
    sandbox().network("AdColony").expireSeconds = 20.0;
    loadController(
        [](engine::Scene& scene) { scene.createObject("AdColony").addComponent<AdColonyAdHandler>(); });
    EXPECT_FALSE(AdColonyAdHandler::HasPreloadedInter());
    wait(1.2); // configured, then the first interstitial
    EXPECT_TRUE(log().contains("AdColony.Ads.OnConfigurationCompleted called"));
    ASSERT_TRUE(AdColonyAdHandler::HasPreloadedInter());
    auto first = AdColonyAdHandler::Ad.get();

    // Closed: a new one is asked for at once; until it is ready the closed one still answers.
    AdColonyAdHandler::PlayAd();
    ASSERT_EQ(shownNetwork(), "AdColony");
    const int before = requests();
    ASSERT_TRUE(closeTestAd());
    frame();
    EXPECT_EQ(requests(), before + 1);
    EXPECT_EQ(AdColonyAdHandler::Ad.get(), first);
    wait(0.6);
    ASSERT_TRUE(AdColonyAdHandler::HasPreloadedInter());
    EXPECT_NE(AdColonyAdHandler::Ad.get(), first);

    // Expiring: no ad until the next one is ready.
    sandbox().network("AdColony").fill = false;
    wait(20.0, 0.25);
    EXPECT_TRUE(log().contains("AdColony.Ads.OnExpiring called"));
    EXPECT_FALSE(AdColonyAdHandler::HasPreloadedInter());

    // Playing without an ad shows nothing and asks for one, once.
    const int beforePlay = requests();
    AdColonyAdHandler::PlayAd();
    EXPECT_FALSE(sandbox().isShowingAd());
    EXPECT_EQ(requests(), beforePlay + 1);
    wait(1.0);
    EXPECT_TRUE(log().contains("AdColony.Ads.OnRequestInterstitialFailedWithZone called, zone: "));
}

TEST_F(AdaptersTest, AdColonyWithoutZonesRequestsNothing) {
    game::Constants::InterstitialZoneID = std::string();
    game::Constants::CurrencyZoneID = std::string();
    AdColonyAdHandler::InitializeAdColony();
    AdColonyAdHandler::InitializeAdColony(); // the handlers go in once
    AdColonyAdHandler::ConfigureAds();
    wait(1.0);
    EXPECT_EQ(log().countExact("No Zone Added"), 1);
    EXPECT_EQ(requests(), 0);
}

TEST_F(AdaptersTest, VungleAsksForTheAndroidPlacementAndPlaysIt) {
    EXPECT_FALSE(VungleAdHandler::HasCachedAd());
    VungleAdHandler::Initialize();
    wait(1.2);
    ASSERT_TRUE(VungleAdHandler::HasCachedAd());
    EXPECT_TRUE(
        log().contains("Testing Cached Ad With Placement Reference Android ID: INTERSTITIAL-4821936"));
    VungleAdHandler::ShowVideoAd();
    frame();
    EXPECT_EQ(shownNetwork(), "Vungle");
    EXPECT_TRUE(log().contains("Ad INTERSTITIAL-4821936 is starting!"));
    ASSERT_TRUE(closeTestAd());
    EXPECT_TRUE(log().contains("is completed view:True"));
    EXPECT_EQ(log().countExact("SDK initialized"), 1);
}

} // namespace
