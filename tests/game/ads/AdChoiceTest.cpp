/*
 * Checks which ad the handler picks for a game event, from small documents written as the local
 * copy of the settings. Each test builds its events, gets the handler through handlerWith and asks
 * it once or many times; draws turns repeated answers into counts per ad type. The answers depend
 * on the weights, on the order of the events and on skip counters kept in the preference store.
 * Asking is not free of effects: a call can advance a counter, so the number and order of calls
 * matter.
 */
#include "AdsTestSupport.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace ads_test;
using game::AdvertisementEventType;
using game::AdvertisementHandler;
using game::AdvertisementType;
using Event = AdvertisementEventType;
using Ad = AdvertisementType;

class AdChoiceTest : public testing_support::EngineTest {
protected:
    // The document has to be on disk before GetInstance is called. A missing handler throws,
    // because a function that returns a reference cannot use GoogleTest's ASSERT macros.
    AdvertisementHandler& handlerWith(const std::string& body) {
        writeLocalCopy(document(body));
        AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
        if (!handler) throw std::runtime_error("document rejected");
        return *handler;
    }
    // Types that were never drawn have no entry, but reading them with [] gives 0, which the tests
    // rely on.
    std::map<Ad, int> draws(AdvertisementHandler& handler, Event type, int count) {
        std::map<Ad, int> shares;
        for (int i = 0; i < count; ++i)
            ++shares[handler.GetAdTypeToShowAtAdEvent(type)];
        return shares;
    }
};

TEST_F(AdChoiceTest, SkipCountsHoldBackOccurrencesAcrossRestarts) {
    const std::string body = event("GameComplete", 2, {{"Admob", 1}});
    std::vector<Ad> seen;
    for (int occurrence = 1; occurrence <= 6; ++occurrence) {
        // The fourth occurrence left the stored count at 1, so the fifth is still held back and
        // the sixth shows Admob. With a lost count the sixth would be NONE. The handler is fetched
        // anew each time, as a restart replaces the engine.
        if (occurrence == 5) restart(); // the count goes on where it stood
        seen.push_back(handlerWith(body).GetAdTypeToShowAtAdEvent(Event::GameComplete));
    }
    EXPECT_EQ(seen, (std::vector<Ad>{Ad::NONE, Ad::NONE, Ad::Admob, Ad::NONE, Ad::NONE, Ad::Admob}));
    // Showing the ad sets the count back to 0, so the next round of two skips starts afresh.
    EXPECT_EQ(game::state::keys::AdEventSkipCount("GameComplete").get(), 0);
    EXPECT_TRUE(log().contains("Have To Skip Ad 2 Times"));
    EXPECT_TRUE(log().contains("Get Ad Type GameComplete"));
}

TEST_F(AdChoiceTest, DrawsFollowTheWeights) {
    auto& handler =
        handlerWith(event("GameFail", -1, {{"UnityAd", 70}, {"Vungle", 30}}) +
                    event("GamePause", 0, {{"UnityAd", 0}, {"Admob", 0}}) +
                    event("GameplayHome", 0, {{"AdColony", 30}, {"Vungle", 0}, {"AppLovin", 20}}));
    auto fail = draws(handler, Event::GameFail, 4000);
    // For 4000 draws at 0.7 the standard error is about 0.007, so a margin of 0.03 is roughly four
    // of them.
    EXPECT_NEAR(fail[Ad::UnityAd] / 4000.0, 0.7, 0.03);
    EXPECT_EQ(fail[Ad::UnityAd] + fail[Ad::Vungle], 4000) << "no SkipCount: every occurrence draws";
    // When all weights are 0 there is nothing to draw from, and the answer is NONE.
    EXPECT_EQ(draws(handler, Event::GamePause, 50)[Ad::NONE], 50);
    auto home = draws(handler, Event::GameplayHome, 2000);
    // A weight of 0 gives an empty range: AdColony takes 0..30, Vungle 30..30 and AppLovin 30..50.
    // The weights need not add up to 100, so AdColony's share is 30 / 50 = 0.6.
    EXPECT_EQ(home[Ad::Vungle], 0);
    EXPECT_NEAR(home[Ad::AdColony] / 2000.0, 0.6, 0.04);
    EXPECT_TRUE(log().contains("Random Number Was "));
}

TEST_F(AdChoiceTest, IconAdsAreNeverInterstitials) {
    // The lower-case "iconad" must count as the icon too; otherwise GameFail would have something
    // else to draw.
    auto& handler = handlerWith(event("SelectionScene", 0, {{"IconAd", 100}}) +
                                event("GameComplete", 0, {{"IconAd", 90}, {"Admob", 10}}) +
                                event("GameFail", 0, {{"IconAd", 60}, {"iconad", 40}, {"Vungle", 0}}) +
                                event("GameStart", 0, {{"IconAd", 100}, {"Admob", 0}}));
    EXPECT_EQ(handler.GetAdTypeToShowAtAdEvent(Event::SelectionScene), Ad::NONE);
    EXPECT_TRUE(log().contains("Selection Screen None"));
    EXPECT_TRUE(handler.TestExistanceIconAdAtAdEvent(Event::SelectionScene));
    EXPECT_FALSE(handler.TestExistanceIconAdAtAdEvent(Event::GamePause));

    // A draw on the icon chooses again until a network comes up.
    EXPECT_EQ(draws(handler, Event::GameComplete, 200)[Ad::Admob], 200);
    // Only icon ads to draw: the choice ends instead of drawing forever.
    log().clear();
    EXPECT_EQ(handler.GetAdTypeToShowAtAdEvent(Event::GameFail), Ad::NONE);
    // A count of one shows that the handler gave up after the first icon draw instead of repeating
    // it.
    EXPECT_EQ(log().count("Was Selection Icon Ad, Looping Again"), 1);
    EXPECT_TRUE(log().contains("has only icon ads to draw", engine::LogLevel::Warning));
    // A network with no weight beside the icon is never drawn either: the same bounded end.
    log().clear();
    EXPECT_EQ(handler.GetAdTypeToShowAtAdEvent(Event::GameStart), Ad::NONE);
    EXPECT_EQ(log().count("Was Selection Icon Ad, Looping Again"), 1);
    EXPECT_TRUE(log().contains("has only icon ads to draw", engine::LogLevel::Warning));
    EXPECT_FALSE(log().contains("Have To Skip Ad"));
}

TEST_F(AdChoiceTest, TheFirstEventOfATypeDecides) {
    auto& handler =
        handlerWith(event("gamecomplete", 0, {{"AdColony", 1}}) + event("GameComplete", 0, {{"Vungle", 1}}) +
                    event("SomethingNew", 0, {{"Admob", 1}}) + event("GamePause", 1, {{"Admob", 1}}));
    // All twenty go to the first entry, whose name matches despite its lower case. If the two
    // events were merged, Vungle would turn up in about half the draws.
    EXPECT_EQ(draws(handler, Event::GameComplete, 20)[Ad::AdColony], 20);
    // An unknown event name does not reject the document; the event keeps its place in the list
    // under the Default type.
    EXPECT_EQ(handler.AdEvents[2].DefinedName, Event::Default);
    EXPECT_EQ(handler.GetAdTypeToShowAtAdEvent(Event::GameStart), Ad::NONE);
    // The test aid walks every event once, advancing skip counters as a real occurrence would.
    handler.ShowAllAds();
    // GamePause skips one occurrence. The walk used it up, so the next call draws Admob.
    EXPECT_EQ(game::state::keys::AdEventSkipCount("GamePause").get(), 1);
    EXPECT_EQ(handler.GetAdTypeToShowAtAdEvent(Event::GamePause), Ad::Admob);
}

} // namespace
