// The start-up chain across frames and two downloads, against the real configuration server
// serving a folder on 127.0.0.1, and with the server down.
#include "AdControllerFixture.h"
#include "app/StaticFileServer.h"
#include "engine/ads/AdColony.h"
#include "engine/ads/AdMob.h"
#include "engine/ads/AppLovin.h"
#include "engine/ads/VideoAds.h"
#include "engine/ads/Vungle.h"
#include "engine/net/ConfigServer.h"
#include "game/ads/AdvertisementHandler.h"
#include "game/ads/Constants.h"
#include "game/ads/ORVASettings.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ResourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

using namespace ads_test;
using game::AdInitializer;
using game::AdvertisementEventType;
using game::AdvertisementHandler;
using game::AdvertisementType;
using game::ORVASettings;
namespace ads = engine::ads;
namespace fs = std::filesystem;

// The package document the server publishes: another brand, other identifiers, another delay.
const std::string kServerDocument = document(R"(
  <ApplicationBrandName Value="SkidMarkStudio"/>
  <AdShowDelay Value="25"/>)" + event("GameStart", 0, {{"Vungle", 100}}) +
                                             R"(
  <AdvertisementIDs>
    <AdvertisementID Name="Admob">
      <AdvertisementIDName Name="AdmobAdUnitBannerID"><Value>ca-app-pub-1111111111111111/1111111111</Value></AdvertisementIDName>
      <AdvertisementIDName Name="AdmobAdUnitInterstetialID"><Value>ca-app-pub-1111111111111111/2222222222</Value></AdvertisementIDName>
    </AdvertisementID>
    <AdvertisementID Name="UnityAd">
      <AdvertisementIDName Name="UnityAds"><Value>7654321</Value></AdvertisementIDName>
    </AdvertisementID>
    <AdvertisementID Name="AdColony">
      <AdvertisementIDName Name="AdColonyAppID"><Value>app000000000000000001</Value></AdvertisementIDName>
      <AdvertisementIDName Name="AdColonyAppZoneID"><Value>vz000000000000000001</Value></AdvertisementIDName>
    </AdvertisementID>
  </AdvertisementIDs>)");

/// stuntdrive-config-server's server on a folder of the test's own.
class ConfigServerFolder {
public:
    // The folder exists before the server is built on it, the request log is in place before any
    // request can come, and bind() comes before the thread so that the port is known when run()
    // starts.
    ConfigServerFolder() {
        fs::create_directories(m_root / "advertisement_settings");
        m_server = std::make_unique<app::StaticFileServer>(m_root);
        // The callback does not run on the test's thread, and the test reads the same vector
        // through requests(), so both sides take the mutex.
        m_server->setRequestLog([this](const std::string& line) {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(line);
        });
        // Port 0 asks the system for a free port, which keeps parallel test runs from colliding.
        // The port actually given is what baseUrl() hands out.
        m_port = m_server->bind(0).value_or(0);
        m_thread = std::thread([this] { m_server->run(); });
        // Waits until the server is running, in at most 5000 sleeps of a millisecond. After that
        // the constructor returns either way, and the requests of the test would show the failure.
        for (int i = 0; i < 5000 && !m_server->isRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() has to come first, since the thread sits in run() until then. The join cannot be left
    // out, because destroying a thread that is still joinable ends the program.
    ~ConfigServerFolder() {
        m_server->stop();
        m_thread.join();
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anyone can ask for it. A second call with the same name replaces the file.
    void publish(const std::string& relative, const std::string& text) {
        std::ofstream(m_root / relative, std::ios::binary) << text;
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // Returns a copy made under the lock, so the caller can go through it while the server still
    // adds lines.
    std::vector<std::string> requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    // The order of the members counts: m_root is initialised from m_scratch, and the directory is
    // destroyed after the server that reads from it. The mutex and the list are destroyed first,
    // which is fine because the destructor has joined the thread by then.
    testing_support::ScratchDir m_scratch;
    fs::path m_root = m_scratch.path() / "server";
    std::unique_ptr<app::StaticFileServer> m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

class AdStartUpTest : public AdControllerTest {};

TEST_F(AdStartUpTest, TheChainAppliesTheServersDocumentAndBrandThenStartsTheNetworks) {
    ConfigServerFolder server;
    server.publish("advertisement_settings/com.stuntdrive.game.xml", kServerDocument);
    server.publish("advertisement_settings/ApplicationBrands.xml",
                   readFile(fs::path(SD_SOURCE_DIR) / "server/advertisement_settings/ApplicationBrands.xml"));
    // The address has to be set before the controller is loaded, because loading it begins the
    // chain.
    engine::net::setConfigServer(server.baseUrl());

    // Loading returns before the downloads are over, so the two checks below see the state in the
    // middle of the chain, and finishStartUp() then steps it to its end.
    auto& controller = loadController();
    EXPECT_FALSE(AdInitializer::initialized.get());
    EXPECT_EQ(AdInitializer::AD_SHOW_DELAY.get(), 0.0f) << "no delay until the identifiers are in";
    ASSERT_TRUE(finishStartUp());

    // The document: its events are in force and it is the local copy now.
    AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    ASSERT_TRUE(handler);
    // The event type occurs only in the server's document, and it is found in the handler that
    // already existed, so the download replaced the events in place.
    const auto* gameStart = handler->GetAdvertisementEventWithType(AdvertisementEventType::GameStart);
    ASSERT_TRUE(gameStart);
    EXPECT_EQ(gameStart->Advertisements.at(0).Type, AdvertisementType::Vungle);
    EXPECT_EQ(readFile(localCopyPath()), kServerDocument);

    // The brand the document names, from the brand document, in the one record everybody holds.
    const auto& brand = AdInitializer::SelectedBrand.get();
    ASSERT_TRUE(brand);
    // Compares the pointers and not the contents: the brand document is written into the record
    // that ORVASettings holds. A new record would leave other holders with the old brand.
    EXPECT_EQ(brand.get(), ORVASettings::Instance().Brand.get());
    EXPECT_EQ(brand->BrandName, "SkidMarkStudio");
    EXPECT_EQ(brand->MoreAppURL_Android, "https://play.google.com/store/apps/developer?id=SkidMark+Studio");
    EXPECT_EQ(brand->AppLovinAppID.substr(0, 6), "Qw3Er8");
    EXPECT_FALSE(log().contains(brand->AppLovinAppID)) << "the SDK key never goes to the log whole";

    // The identifiers, copied before any network started.
    EXPECT_EQ(AdInitializer::AD_SHOW_DELAY.get(), 25.0f);
    EXPECT_EQ(controller.adUnitId, "ca-app-pub-1111111111111111/1111111111");
    EXPECT_EQ(controller.adUnitIdIntestetial, "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(controller.UNITY_ADS, "7654321");
    EXPECT_EQ(game::Constants::AppID.get(), "app000000000000000001");
    EXPECT_EQ(game::Constants::InterstitialZoneID.get(), "vz000000000000000001");
    // The interstitial carries the downloaded unit, so it was created after the identifiers had
    // been copied.
    EXPECT_EQ(AdInitializer::interstitial.get()->unitId(), controller.adUnitIdIntestetial);

    // The networks, and the AppLovin banner once it has loaded.
    EXPECT_TRUE(ads::AppLovin::isInitialized());
    EXPECT_TRUE(ads::VideoAds::isInitialized());
    EXPECT_TRUE(ads::AdMob::isInitialized());
    EXPECT_TRUE(ads::AdColony::isConfigured());
    EXPECT_TRUE(ads::Vungle::isInitialized());
    EXPECT_TRUE(AdInitializer::AllowedChartboostInitialization.get());
    wait(1.0);
    EXPECT_EQ(sandbox().visibleBanners(), std::vector<std::string>{"AppLovin"});

    // Each step started the next, in this order.
    const char* const steps[] = {"Tryng Onlien File Read", "Tring To Read From", "Found Brand",
                                 "Will Initialize ads now", "Delay in Ads", "Adinitializer Initialized True",
                                 "All Ads Are Loaded"};
    // Collects the log position of the first match for each step. If the positions rise, the steps
    // began in the listed order. A step that never ran stops the test by name.
    std::vector<std::size_t> order;
    for (const char* step : steps) {
        const auto line = firstLine(step);
        ASSERT_TRUE(line) << step;
        order.push_back(*line);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    const auto requests = server.requests();
    // Two requests and no more: the package document was accepted, so the default document of the
    // brand was not asked for.
    ASSERT_EQ(requests.size(), 2u);
    // rfind from position 0 compared with 0 is a test for a prefix, so whatever the log adds after
    // the status does not matter.
    EXPECT_EQ(requests[0].rfind("GET /advertisement_settings/com.stuntdrive.game.xml 200", 0), 0u)
        << requests[0];
    EXPECT_EQ(requests[1].rfind("GET /advertisement_settings/ApplicationBrands.xml 200", 0), 0u)
        << requests[1];
}

TEST_F(AdStartUpTest, WithTheServerDownTheChainStillCompletesOnTheDocumentItHas) {
    struct Case {
        const char* name;
        // When false, the local copy is removed and none is written, as on a first start.
        bool hasCachedCopy;
        // When false, a ResourceDir replaces the game's resources for this case, so the handler
        // and the settings have no asset to start from.
        bool hasResources;
    };
    const std::string cached =
        document(R"(<AdShowDelay Value="33"/>)" + event("GameStart", 0, {{"AdColony", 100}}));
    for (const Case& c :
         {Case{"cached local copy", true, true}, Case{"nothing but the built-in document", false, false}}) {
        SCOPED_TRACE(c.name);
        // Lives to the end of the iteration and is filled before restartGame(), so the restarted
        // game already finds the replaced resources.
        std::optional<testing_support::ResourceDir> noResources;
        if (!c.hasResources) noResources.emplace();
        restartGame();
        // A copy left by the case before must not leak into this one. Removing a file that is not
        // there is no error.
        std::filesystem::remove(localCopyPath());
        if (c.hasCachedCopy) writeLocalCopy(cached);
        // An address that refuses the connection, so both downloads fail quickly, without running
        // into a timeout.
        engine::net::setConfigServer(testing_support::LocalHttpServer::refusingUrl(""));

        loadController();
        ASSERT_TRUE(finishStartUp());
        // The two failures weigh differently: a lost settings document is logged as an error, a
        // lost brand document as a warning. Neither ends the chain.
        EXPECT_TRUE(log().contains("Error Retrieving Server Ads File", engine::LogLevel::Error));
        EXPECT_TRUE(log().contains("Error Reading Brand File Online", engine::LogLevel::Warning));
        AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
        ASSERT_TRUE(handler);
        if (c.hasCachedCopy) {
            ASSERT_TRUE(handler->GetAdvertisementEventWithType(AdvertisementEventType::GameStart));
            // The cached document sets 33, so the delay in use comes from the local copy and not
            // from the asset.
            EXPECT_EQ(AdInitializer::AD_SHOW_DELAY.get(), 33.0f);
            EXPECT_EQ(readFile(localCopyPath()), cached) << "a failed download never touches the local copy";
            EXPECT_EQ(AdInitializer::SelectedBrand.get()->BrandName, "TorqueTower") << "the asset's brand";
            EXPECT_TRUE(ads::AppLovin::isInitialized());
        } else {
            // This run has no events; the built-in ones are the local copy for the next start.
            EXPECT_TRUE(handler->AdEvents.empty());
            // The handler wrote the built-in document to disk without applying it in this run,
            // which is why the event list is empty although the file has events.
            EXPECT_EQ(readFile(localCopyPath()), AdvertisementHandler::GetFileXMLData());
            EXPECT_EQ(AdInitializer::AD_SHOW_DELAY.get(), 60.0f) << "a fresh asset's delay";
            EXPECT_FALSE(ads::AppLovin::isInitialized()) << "a fresh asset has no SDK key";
        }
        EXPECT_TRUE(ads::VideoAds::isInitialized());
        // An event is still only an event: nothing is shown, nothing breaks.
        AdInitializer::ShowGameStartedAdd();
        EXPECT_FALSE(sandbox().isShowingAd());
    }
}

// Follows a bad local copy through two starts: the first rejects it, completes all the same and
// overwrites it with the download, and the second reads the new file.
TEST_F(AdStartUpTest, ARejectedLocalCopyGivesWayAndTheDownloadOfThatRunMendsIt) {
    testing_support::LocalHttpServer server;
    server.serve("/advertisement_settings/com.stuntdrive.game.xml",
                 testing_support::CannedResponse::bytes(kServerDocument, "text/xml; charset=utf-8"));
    engine::net::setConfigServer(server.baseUrl());
    // Well-formed, but an event without candidates breaks a rule.
    writeLocalCopy(document(R"(<Advertisement Name="GameStart"><SkipCount>0</SkipCount></Advertisement>)"));

    loadController();
    ASSERT_TRUE(finishStartUp());
    EXPECT_FALSE(log().contains("Error Initializing Ads"));
    EXPECT_TRUE(log().contains("rejected: ", engine::LogLevel::Error));
    // The brand document gets no prepared reply on this server, so the chain completes without
    // one.
    EXPECT_EQ(server.hits("/advertisement_settings/com.stuntdrive.game.xml"), 1);
    EXPECT_EQ(readFile(localCopyPath()), kServerDocument) << "the server's document replaced the broken copy";
    // The downloaded document was applied to the running handler too, and not merely saved for the
    // next start.
    EXPECT_EQ(AdvertisementHandler::GetInstance()->ApplicationBrandNameSTR, "SkidMarkStudio");

    // And the next start reads it without complaint.
    restartGame();
    engine::net::setConfigServer("");
    // Clears the log so that the check below looks at the second start alone. The first one did
    // log a rejection.
    log().clear();
    // Asking for the handler is enough to have the local copy read. No controller and no download
    // take part.
    ASSERT_TRUE(AdvertisementHandler::GetInstance());
    EXPECT_FALSE(log().contains("rejected"));
    EXPECT_EQ(AdvertisementHandler::GetInstance()->AdEvents[0].DefinedName, AdvertisementEventType::GameStart);
}

TEST_F(AdStartUpTest, ABrandDocumentReadsByTheSameRulesAndABrokenOneLeavesTheBrandInUse) {
    const std::string brands =
        readFile(fs::path(SD_SOURCE_DIR) / "server/advertisement_settings/ApplicationBrands.xml");
    std::string duplicate = brands;
    duplicate.insert(duplicate.find("<Brand Name=\"SkidMarkStudio\"") + 7, "Name=\"TorqueTower\" ");
    // Well-formed, but nested far deeper than any document the game reads.
    std::string deep = brands;
    std::string nest;
    for (int i = 0; i < 20000; ++i) nest += "<a>";
    for (int i = 0; i < 20000; ++i) nest += "</a>";
    deep.insert(deep.rfind("</"), nest);
    struct Case {
        std::string body;
        std::string contentType;
        const char* reason;
    };
    const Case cases[] = {
        {duplicate, "text/xml", "Brand file rejected: not well-formed XML: duplicate attribute"},
        {brands, "text/html", "Brand file rejected: the server answered with a web page"},
        {deep, "text/xml", "Brand file rejected: elements are nested deeper than 256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        restartGame();
        testing_support::LocalHttpServer server;
        server.serve("/advertisement_settings/com.stuntdrive.game.xml",
                     testing_support::CannedResponse::bytes(kServerDocument, "text/xml"));
        server.serve("/advertisement_settings/ApplicationBrands.xml",
                     testing_support::CannedResponse::bytes(c.body, c.contentType));
        engine::net::setConfigServer(server.baseUrl());
        const std::string linkBefore = ORVASettings::Instance().Brand->MoreAppURL_Android;

        loadController();
        ASSERT_TRUE(finishStartUp()) << "the start-up goes on with the brand in use";
        EXPECT_TRUE(log().contains(c.reason, engine::LogLevel::Error));
        EXPECT_EQ(server.hits("/advertisement_settings/ApplicationBrands.xml"), 1);
        EXPECT_FALSE(log().contains("Found Brand"));
        EXPECT_EQ(AdInitializer::SelectedBrand.get()->MoreAppURL_Android, linkBefore);
    }
}

TEST_F(AdStartUpTest, AControllerThatGoesAwayMidChainLeavesTheStartUpToTheNextOne) {
    testing_support::LocalHttpServer server;
    auto slow = testing_support::CannedResponse::text(kServerDocument);
    // The reply is held back long enough that the first controller is replaced while its download
    // is still under way.
    slow.delay = std::chrono::milliseconds(300);
    server.serve("/advertisement_settings/com.stuntdrive.game.xml", slow);
    engine::net::setConfigServer(server.baseUrl());

    loadController();
    // A few frames let the first request go out, which the hit count of 2 further down relies on.
    frames(3);
    // A scene change before the document arrived: its download goes with the controller.
    loadController();
    ASSERT_TRUE(finishStartUp());
    // The first chain ended with its controller before it got this far, so the networks are
    // started once and not twice.
    EXPECT_EQ(log().countExact("Will Initialize ads now"), 1);
    EXPECT_EQ(server.hits("/advertisement_settings/com.stuntdrive.game.xml"), 2);
    EXPECT_EQ(AdInitializer::SelectedBrand.get()->BrandName, "TorqueTower")
        << "no brand document: the asset's";
    // The delay comes from the served document, so the second controller ran its own download to
    // the end and did not depend on the abandoned one.
    EXPECT_EQ(AdInitializer::AD_SHOW_DELAY.get(), 25.0f);
}

} // namespace
