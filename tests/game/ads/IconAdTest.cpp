// The cross-promotion icon ad with real image downloads from a server on 127.0.0.1: the rotation
// order, its standstill while the game is paused, taps, and the links it may open.
#include "AdControllerFixture.h"
#include "game/ads/IconAdHandler.h"
#include "game/ads/StoreLinks.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestImages.h"
#include "engine/net/NetModule.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace ads_test;
using game::AdInitializer;
using game::IconAdHandler;
using testing_support::CannedResponse;

class IconAdTest : public AdControllerTest {
protected:
    /// Three icons of different sizes (8, 16 and 24 pixels square) on the configuration server,
    /// four seconds each. Their addresses are relative, as in the published documents.
    void publishIcons(std::chrono::milliseconds secondDelay = {},
                      const std::vector<std::string>& addresses = {"/icons/1.png", "icons/2.png", "/icons/3.png"},
                      bool isOnline = true) {
        if (isOnline) engine::net::setConfigServer(server.baseUrl());
        for (int i = 1; i <= 3; ++i) {
            auto response = CannedResponse::bytes(
                testing_support::pngBytes(testing_support::gradientImage(8 * i, 8 * i)), "image/png");
            if (i == 2) response.delay = secondDelay;
            server.serve("/icons/" + std::to_string(i) + ".png", response);
        }
        std::string icons;
        for (int i = 1; i <= 3; ++i)
            icons += "<Game" + std::to_string(i) + "><Icon Value=\"" + addresses[static_cast<std::size_t>(i - 1)] +
                     "\"/><PlayStoreURL Value=\"https://play.google.com/store/apps/details?id=game" +
                     std::to_string(i) + "\"/></Game" + std::to_string(i) + ">";
        writeLocalCopy(document("<AdvertisementIcons><DelayPerAd Value=\"4\"/><Icons>" + icons +
                                "</Icons></AdvertisementIcons>"));
        startAds();
        AdInitializer::ShowIconAd();
        frame();
        handler = engine::GameObject::find("IconAd")->getComponent<IconAdHandler>();
    }
    /// Frames that take no game time until every download has arrived, so the rotation runs on
    /// game time alone however slowly this machine or the server answers. (The real-time bound
    /// only keeps a broken server from hanging the test.)
    void settleDownloads() {
        auto& net = engine::net::NetModule::of(engine());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (net.activeCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
            frame(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(net.activeCount(), 0u) << "a download never finished";
    }
    /// Game time in frames of 0.1 s; each frame waits for the downloads begun before it.
    void play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            settleDownloads();
            frame(0.1);
        }
    }
    /// Frames of 0.1 s until a download is on its way (not waited for).
    void playUntilDownloading() {
        auto& net = engine::net::NetModule::of(engine());
        for (int i = 0; i < 200 && net.activeCount() == 0; ++i)
            frame(0.1);
        ASSERT_GT(net.activeCount(), 0u);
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
    std::vector<double> shownAt; // game time
    int last = 0;
    for (int i = 0; i < 180 && shown.size() < 4; ++i) {
        play(0.1);
        if (shownSize() != last) {
            shown.push_back(last = shownSize());
            shownAt.push_back(engine().time().time());
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{8, 16, 24, 8}));
    ASSERT_EQ(shownAt.size(), 4u);
    for (std::size_t i = 1; i < shownAt.size(); ++i)
        EXPECT_NEAR(shownAt[i] - shownAt[i - 1], 4.0, 0.15) << "each icon stays four seconds of game time";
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
    // The second icon is on its way (the server holds it back); a tap opens the first one's page.
    playUntilDownloading();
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

TEST_F(IconAdTest, WithoutAConfigurationServerOnlyIconsWithAFullAddressAreFetched) {
    publishIcons({}, {"/icons/1.png", server.url("/icons/2.png"), "icons/3.png"}, false);
    play(13.0);
    EXPECT_EQ(server.hits("/icons/1.png"), 0);
    EXPECT_EQ(server.hits("/icons/3.png"), 0);
    EXPECT_EQ(server.hits("/icons/2.png"), 1);
    EXPECT_EQ(shownSize(), 16);
    EXPECT_EQ(handler->currentshowingiconindex, 1);
    // The rotation went on past them: the first icon came round again at twelve seconds.
    EXPECT_EQ(log().count("Icon /icons/1.png is on the configuration server, and none is set"), 2);
    EXPECT_EQ(log().count("Icon icons/3.png is on the configuration server, and none is set"), 1);
}

TEST_F(IconAdTest, WithoutIconsNothingIsDownloaded) {
    startAds();
    AdInitializer::ShowIconAd();
    play(10.0);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(engine::GameObject::find("IconAd")->getComponent<IconAdHandler>()->icon->sprite);
}

// The gameplay scene carries no ad controller: an icon ad asked for there is simply not shown,
// which is a plain line in the log, not a warning on the player's console at every level end.
TEST_F(IconAdTest, ASceneWithoutAControllerShowsNoIconAndWarnsOfNothing) {
    AdInitializer::ShowIconAd();
    EXPECT_TRUE(log().contains("No ad controller in this scene; no icon ad shown", engine::LogLevel::Info));
    for (const auto& entry : log().entries()) EXPECT_LT(entry.level, engine::LogLevel::Warning) << entry.text;
    EXPECT_EQ(engine::GameObject::find("IconAd"), nullptr);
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
