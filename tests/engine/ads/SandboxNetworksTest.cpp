// The stand-in networks as the game uses them: answers after the load time and never inside the
// call, one test ad on screen at a time that closes only after its delay, banners as strips, and
// AppLovin's events by named message.
#include "SandboxTestSupport.h"
#include "engine/ads/AdColony.h"
#include "engine/ads/AdMob.h"
#include "engine/ads/AppLovin.h"
#include "engine/ads/VideoAds.h"
#include "engine/ads/Vungle.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ads = engine::ads;

namespace {

/// Keeps the AppLovin events its object receives.
class EventRecorder : public engine::Behaviour {
    SD_COMPONENT(EventRecorder, engine::Behaviour)

public:
    std::vector<std::string> events;
    // Called through the method table by name, not directly. Events are kept in order of arrival,
    // duplicates included, so tests can compare the whole list.
    void onAppLovinEventReceived(const std::string& name) { events.push_back(name); }
    // The bound string is the name under which the message is looked up, so it has to match the
    // one AppLovin's events are sent with.
    static void bindMethods(engine::MethodTable& t) {
        t.bind("onAppLovinEventReceived", &EventRecorder::onAppLovinEventReceived);
    }
};

class SandboxNetworksTest : public sandbox_test::SandboxTest {};

} // namespace

TEST_F(SandboxNetworksTest, AnInterstitialLoadsAfterItsLoadTimeAndItsTestAdClosesOnlyAfterTheDelay) {
    sandbox().network("AdMob").loadSeconds = 1.0;
    auto ad = ads::AdMobInterstitial::create("ca-app-pub-1/2");
    int loaded = 0, closed = 0;
    ad->onLoaded.addListener([&] { ++loaded; });
    ad->onClosed.addListener([&] { ++closed; });

    ad->load({});
    EXPECT_EQ(loaded, 0) << "answers never come inside the call";
    wait(0.9);
    EXPECT_FALSE(ad->isLoaded());
    wait(0.2);
    ASSERT_TRUE(ad->isLoaded());
    EXPECT_EQ(loaded, 1);

    ad->show();
    frame();
    EXPECT_EQ(textOf("TestAdOverlay/Title"), "Test ad");
    EXPECT_EQ(textOf("TestAdOverlay/Network"), "AdMob");
    EXPECT_FALSE(ad->isLoaded()) << "an ad is shown once";
    EXPECT_FALSE(sandbox().closeShownAd()) << "the close button comes after a few seconds";
    EXPECT_FALSE(engine::Engine::current().module<engine::UiSystem>()->automation().isVisible("TestAdOverlay/Close"));

    wait(sandbox().settings().closeAfterSeconds + 0.1);
    // The player closes it the way a player does: a tap on the close button.
    auto tap = engine::Engine::current().module<engine::UiSystem>()->automation().click("TestAdOverlay/Close");
    ASSERT_TRUE(tap) << tap.message;
    EXPECT_EQ(closed, 0);
    frames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sandbox().isShowingAd());
    EXPECT_EQ(engine::GameObject::find("TestAdOverlay"), nullptr);
}

TEST_F(SandboxNetworksTest, WithoutFillOrWithoutAnIdentifierNothingLoads) {
    sandbox().network("AdMob").fill = false;
    auto unfilled = ads::AdMobInterstitial::create("ca-app-pub-1/2");
    auto unnamed = ads::AdMobInterstitial::create("");
    sandbox().network("AdMob").fill = true;
    std::vector<std::string> failures;
    for (auto* ad : {unfilled.get(), unnamed.get()})
        ad->onFailedToLoad.addListener([&](std::string why) { failures.push_back(why); });
    // Fill is off again before either ad loads, so both lack it. That the ad with the empty
    // identifier still reports "no ad unit" shows that a missing identifier is reported ahead of
    // missing fill.
    sandbox().network("AdMob").fill = false;
    unfilled->load({});
    unnamed->load({});
    wait(1.0);
    EXPECT_EQ(failures, (std::vector<std::string>{"no fill", "no ad unit"}));
    unfilled->show();
    EXPECT_FALSE(sandbox().isShowingAd());
}

TEST_F(SandboxNetworksTest, OneTestAdAtATime) {
    ads::VideoAds::initialize("1234567");
    ads::AppLovin::setSdkKey("key");
    ads::AppLovin::initializeSdk();
    auto& receiver = engine::GameObject::create("Receiver").addComponent<EventRecorder>();
    // The receiver is registered by object name and before the preload, so the events of this load
    // and of the refused show below both reach it.
    ads::AppLovin::setEventReceiver("Receiver");
    ads::AppLovin::preloadInterstitial();
    wait(1.5);
    ASSERT_TRUE(ads::VideoAds::isReady());
    ASSERT_TRUE(ads::AppLovin::hasPreloadedInterstitial());

    ads::VideoAds::show();
    ASSERT_TRUE(sandbox().isShowingAd());
    std::vector<ads::ShowResult> results;
    // Asked for while the first video is on screen. The refusal comes through the callback as
    // Failed instead of being dropped, and it takes a few frames to arrive.
    ads::VideoAds::show(ads::VideoAds::kRewardedPlacement,
                        {[&](ads::ShowResult r) { results.push_back(r); }});
    ads::AppLovin::showInterstitial();
    frames(2);
    EXPECT_EQ(sandbox().shownAd()->network, "UnityAds");
    EXPECT_EQ(results, (std::vector<ads::ShowResult>{ads::ShowResult::Failed}));
    // Only the last event is compared, because the earlier preload has already put events of its
    // own in the list.
    EXPECT_EQ(receiver.events.back(), ads::AppLovinEventNames::InterstitialNotReady);
    EXPECT_TRUE(ads::AppLovin::hasPreloadedInterstitial()) << "a refused show keeps the ad";
}

TEST_F(SandboxNetworksTest, AppLovinEventsReachTheRegisteredObjectByName) {
    auto& receiver = engine::GameObject::create("AdController").addComponent<EventRecorder>();
    // Has no effect on the list checked below, where InterstitialReady appears once, for the
    // second preload after start-up.
    ads::AppLovin::preloadInterstitial(); // before start-up: nothing
    ads::AppLovin::setSdkKey("key");
    ads::AppLovin::initializeSdk();
    ads::AppLovin::setEventReceiver("AdController");
    // Switches off the banner alone. The interstitial still fills, so one run produces both a
    // success and a failure event.
    sandbox().network("AppLovin").bannerFill = false;
    ads::AppLovin::preloadInterstitial();
    ads::AppLovin::showAd();
    wait(1.0);
    EXPECT_EQ(receiver.events, (std::vector<std::string>{ads::AppLovinEventNames::InterstitialReady,
                                                         ads::AppLovinEventNames::BannerLoadFailed}));
    EXPECT_FALSE(ads::AppLovin::isBannerOnScreen());

    // Once the object has gone, events are dropped with a warning.
    engine().destroy(receiver.gameObject());
    // Lets the destruction take effect, so that the lookup by name fails when the next event is
    // sent. The recorder belonged to that object and is not read after this.
    frame();
    sandbox().network("AppLovin").bannerFill = true;
    ads::AppLovin::showAd();
    wait(1.0);
    // Losing the receiver costs only the message: the banner itself still loads and appears.
    EXPECT_TRUE(ads::AppLovin::isBannerOnScreen());
    EXPECT_TRUE(log().contains("no object named 'AdController'", engine::LogLevel::Warning));
}

TEST_F(SandboxNetworksTest, BannersAreStripsAlongTheTopInTheOrderTheyWereMade) {
    ads::AppLovin::setSdkKey("key");
    ads::AppLovin::initializeSdk();
    auto admob = ads::AdMobBanner::create("ca-app-pub-1/3", ads::AdMobBannerSize::SmartBanner,
                                          ads::AdMobBannerPosition::Top);
    // AdMob's banner is created and loaded before AppLovin's is asked for, which gives the order
    // expected below.
    admob->load({});
    ads::AppLovin::showAd();
    wait(1.0);
    EXPECT_EQ(sandbox().visibleBanners(), (std::vector<std::string>{"AdMob", "AppLovin"}));
    EXPECT_EQ(textOf("TestBanners/Banner AdMob/Text"), "Test banner  -  AdMob");

    admob->hide();
    // Hiding takes effect at once, with no frame in between, and leaves the other network's banner
    // in place.
    EXPECT_EQ(sandbox().visibleBanners(), (std::vector<std::string>{"AppLovin"}));
    // Shown again first, so that destroy() is tested on a banner that is on screen.
    admob->show();
    admob->destroy();
    ads::AppLovin::hideAd();
    frame();
    EXPECT_TRUE(sandbox().visibleBanners().empty());
    // With the last strip gone, the object that held them goes as well, after a frame.
    EXPECT_EQ(engine::GameObject::find("TestBanners"), nullptr);
}

TEST_F(SandboxNetworksTest, TheVideoServiceRaisesErrorsAndEndsRewardedVideosAsSet) {
    EXPECT_THROW(ads::VideoAds::show(), ads::AdServiceError) << "not started";
    // An empty identifier raises nothing but leaves the service not started. It does not block the
    // later call with a proper one.
    ads::VideoAds::initialize("");
    EXPECT_FALSE(ads::VideoAds::isInitialized()) << "no game identifier";
    ads::VideoAds::initialize("1234567");
    EXPECT_THROW(ads::VideoAds::show(), ads::AdServiceError) << "nothing loaded yet";
    EXPECT_FALSE(ads::VideoAds::isReady("someOtherPlacement"));

    for (auto outcome : {ads::ShowResult::Finished, ads::ShowResult::Skipped, ads::ShowResult::Failed}) {
        sandbox().network("UnityAds").rewarded = outcome;
        // The outcome is set before this wait, which also gives the service time to load a new
        // video after the one used up in the previous round.
        wait(1.5);
        ASSERT_TRUE(ads::VideoAds::isReady(ads::VideoAds::kRewardedPlacement));
        std::vector<ads::ShowResult> results;
        ads::VideoAds::show(ads::VideoAds::kRewardedPlacement,
                            {[&](ads::ShowResult r) { results.push_back(r); }});
        // A Failed outcome never puts an ad on screen. closeTestAd() then has nothing to close and
        // merely lets time pass, which is why its result is not checked here.
        EXPECT_EQ(sandbox().isShowingAd(), outcome != ads::ShowResult::Failed) << nameOf(outcome);
        closeTestAd();
        // The callback writes to `results`, which lives for this round only, so it has to be
        // delivered before the round ends.
        frames(2);
        EXPECT_EQ(results, std::vector<ads::ShowResult>{outcome}) << nameOf(outcome);
    }
}

TEST_F(SandboxNetworksTest, AnAdColonyInterstitialExpiresAndIsShownOnlyOnce) {
    sandbox().network("AdColony").expireSeconds = 5.0;
    std::vector<ads::AdColonyInterstitialRef> ready, expiring;
    std::vector<std::string> failedZones;
    auto& events = ads::AdColony::events();
    events.onRequestInterstitial.addListener([&](ads::AdColonyInterstitialRef ad) { ready.push_back(ad); });
    events.onExpiring.addListener([&](ads::AdColonyInterstitialRef ad) { expiring.push_back(ad); });
    events.onRequestInterstitialFailedWithZone.addListener(
        [&](std::string zone) { failedZones.push_back(zone); });

    // Only "vz1" and "vz2" are declared, so the request for "vzUnknown" below ends in the failure
    // event with its zone name. The two requests for "vz1" yield two separate ads.
    ads::AdColony::configure("app1", {}, {}, {"vz1", "vz2"});
    ads::AdColony::requestInterstitialAd("vz1", {});
    ads::AdColony::requestInterstitialAd("vz1", {});
    ads::AdColony::requestInterstitialAd("vzUnknown", {});
    wait(1.0);
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(failedZones, std::vector<std::string>{"vzUnknown"});

    ads::AdColony::showAd(ready[0]);
    EXPECT_TRUE(sandbox().isShowingAd());
    EXPECT_TRUE(closeTestAd());
    ads::AdColony::showAd(ready[0]);
    EXPECT_FALSE(sandbox().isShowingAd()) << "an interstitial is shown once";

    // The second ad was loaded before the first was shown and closed, so another five seconds
    // takes it past its limit of 5.0 s. Having been shown, the first one must raise no such event.
    wait(5.0);
    ASSERT_EQ(expiring.size(), 1u) << "the shown ad does not expire, the other one does";
    EXPECT_EQ(expiring[0], ready[1]);
    ads::AdColony::showAd(ready[1]);
    EXPECT_FALSE(sandbox().isShowingAd());
}

TEST_F(SandboxNetworksTest, VungleCachesAgainAfterEveryPlay) {
    std::vector<std::string> started;
    int playableChanges = 0;
    ads::Vungle::events().onAdStarted.addListener(
        [&](std::string placement) { started.push_back(placement); });
    // Ignores the flag and counts changes in both directions, so becoming playable and ceasing to
    // be so each add one.
    ads::Vungle::events().onAdPlayable.addListener([&](std::string, bool) { ++playableChanges; });
    ads::Vungle::init("vungle-app");
    // init names no placement, so this is the first mention of "P1". Nothing is cached yet, as
    // loading takes time.
    EXPECT_FALSE(ads::Vungle::isAdvertAvailable("P1"));
    wait(1.1);
    ASSERT_TRUE(ads::Vungle::isAdvertAvailable("P1"));
    ads::Vungle::playAd("P1");
    frame();
    EXPECT_EQ(started, std::vector<std::string>{"P1"});
    EXPECT_FALSE(ads::Vungle::isAdvertAvailable("P1"));
    EXPECT_TRUE(closeTestAd());
    // Caching starts over after the play, so the placement needs its load time again before it is
    // available.
    wait(1.2);
    EXPECT_TRUE(ads::Vungle::isAdvertAvailable("P1"));
    EXPECT_EQ(playableChanges, 3); // cached, played, cached again
}
