// The cross-promotion icon ad with real image downloads from a server on 127.0.0.1: the rotation
// order, its standstill while the game is paused, taps, and the links it may open.
#include "AdControllerFixture.h"
#include "game/ads/IconAdHandler.h"
#include "game/ads/StoreLinks.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace ads_test;
using game::AdInitializer;
using game::IconAdHandler;
using testing_support::CannedResponse;

class IconAdTest : public AdControllerTest {
protected:
    /// Three icons of different sizes (8, 16 and 24 pixels square), four seconds each.
    void publishIcons(std::chrono::milliseconds secondDelay = {}) {
        for (int i = 1; i <= 3; ++i) {
            auto response = CannedResponse::bytes(
                testing_support::pngBytes(testing_support::gradientImage(8 * i, 8 * i)), "image/png");
            if (i == 2) response.delay = secondDelay;
            server.serve("/icons/" + std::to_string(i) + ".png", response);
        }
        std::string icons;
        for (int i = 1; i <= 3; ++i)
            icons += "<Game" + std::to_string(i) + "><Icon Value=\"" +
                     server.url("/icons/" + std::to_string(i) + ".png") +
                     "\"/><PlayStoreURL Value=\"https://play.google.com/store/apps/details?id=game" +
                     std::to_string(i) + "\"/></Game" + std::to_string(i) + ">";
        writeLocalCopy(document("<AdvertisementIcons><DelayPerAd Value=\"4\"/><Icons>" + icons +
                                "</Icons></AdvertisementIcons>"));
        startAds();
        AdInitializer::ShowIconAd();
        frame();
        handler = engine::GameObject::find("IconAd")->getComponent<IconAdHandler>();
    }
    /// Game time in frames of 0.1 s, with a little real time between them for the server.
    void play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            frame(0.1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// The side of the picture on screen; 0 before the first.
    int shownSize() {
        auto& image = *handler->icon;
        return image.sprite ? image.sprite->texture->width() : 0;
    }

    testing_support::LocalHttpServer server;
    IconAdHandler* handler = nullptr;
};

TEST_F(IconAdTest, IconsTakeTurnsInOrderAndStandStillWhileTheGameIsPaused) {
    publishIcons();
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->DelayPerAd, 4.0f);
    std::vector<int> shown;
    int last = 0;
    for (int i = 0; i < 180 && shown.size() < 4; ++i) {
        play(0.1);
        if (shownSize() != last) shown.push_back(last = shownSize());
    }
    EXPECT_EQ(shown, (std::vector<int>{8, 16, 24, 8}));
    EXPECT_EQ(handler->icon->color, engine::colors::white);

    // Paused: nothing moves on, however long it lasts.
    engine().time().setTimeScale(0.0f);
    const int hitsBefore = server.hits("/icons/2.png");
    play(10.0);
    EXPECT_EQ(shownSize(), 8);
    EXPECT_EQ(server.hits("/icons/2.png"), hitsBefore);
    engine().time().setTimeScale(1.0f);
    play(4.5);
    EXPECT_EQ(shownSize(), 16);
}

TEST_F(IconAdTest, ATapOpensTheStorePageOfTheIconOnScreen) {
    publishIcons(std::chrono::milliseconds(2000));
    handler->IconAdDidPressed();
    EXPECT_TRUE(engine::app().openedUrls().empty()) << "nothing shown yet, nothing to open";
    play(1.0);
    ASSERT_EQ(shownSize(), 8);
    // The second icon is on its way; a tap opens the first one's page.
    play(4.0);
    ASSERT_EQ(shownSize(), 8);
    auto tap = ui().automation().click("IconAd/Icon");
    ASSERT_TRUE(tap) << tap.message;
    frame();
    EXPECT_EQ(engine::app().openedUrls(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=game1"});
}

TEST_F(IconAdTest, AnIconThatFailsToDownloadIsSkippedAndTheShownOneStays) {
    publishIcons();
    server.serve("/icons/2.png", CannedResponse::text("gone", 404));
    play(1.0);
    ASSERT_EQ(shownSize(), 8);
    play(4.5);
    EXPECT_EQ(shownSize(), 8);
    EXPECT_EQ(handler->currentshowingiconindex, 0);
    play(4.5);
    EXPECT_EQ(shownSize(), 24);
}

TEST_F(IconAdTest, WithoutIconsNothingIsDownloaded) {
    startAds();
    AdInitializer::ShowIconAd();
    play(10.0);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(engine::GameObject::find("IconAd")->getComponent<IconAdHandler>()->icon->sprite);
}

TEST(StoreLinksTest, OnlyWebAndStoreLinksAreOpened) {
    testing_support::ScratchDir data;
    engine::EngineConfig config;
    config.persistentDataDir = data.path();
    config.logToStderr = false;
    engine::Engine engine(config);
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=a", true},
        {"http://example.com/", true},
        {"market://details?id=com.example", true},
        {"MARKET://details?id=com.example", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;end", false},
        {"https:", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases)
        EXPECT_EQ(game::StoreLinks::open(url), opens) << url;
    EXPECT_EQ(engine.application().openedUrls().size(), 4u);
}

} // namespace
