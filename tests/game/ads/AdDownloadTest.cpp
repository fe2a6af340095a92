// The download of the ad settings document against a real HTTP server on 127.0.0.1.
#include "AdsTestSupport.h"
#include "engine/net/ConfigServer.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/AdvertisementHandler.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace ads_test;
using game::AdvertisementEventType;
using game::AdvertisementHandler;
using testing_support::CannedResponse;

/// Stands in for the controller behaviour that runs the download.
class DownloadHost : public engine::Behaviour {
    SD_COMPONENT(DownloadHost, engine::Behaviour)
};

// Each of the three documents holds one event with a name of its own, so the name of the first
// event in force tells which source was applied: GamePause for the local copy, GameComplete for
// the package, GameFail for the brand.
const std::string kLocal = document(event("GamePause", 0, {{"Vungle", 1}}));
const std::string kByPackage = document(event("GameComplete", 0, {{"AppLovin", 1}}));
const std::string kByBrand = document(event("GameFail", 0, {{"AdColony", 1}}));
const std::string kPackagePath = "/advertisement_settings/com.stuntdrive.game.xml";
const std::string kBrandPath = "/advertisement_settings/Default_TorqueTower.xml";

class AdDownloadTest : public testing_support::EngineTest {
protected:
    // The handler is first asked for in download(), after this body, so it starts from kLocal. The
    // limits are kept small because the failure cases lean on them: a reply held back 3000 ms
    // overruns the 600 ms total, and a body padded with 70 KiB of spaces overruns the 64 KiB cap.
    AdDownloadTest() {
        engine::net::setConfigServer(m_server.baseUrl());
        writeLocalCopy(kLocal);
        // No start-up chain runs in this fixture, so the brand is selected by hand. Its name goes
        // into the path of the fallback request, which is how TorqueTower leads to kBrandPath.
        game::AdInitializer::SelectedBrand = game::ORVASettings::Instance().Brand;
        auto& options = AdvertisementHandler::DownloadOptions.get();
        options.connectTimeoutMs = 500;
        options.totalTimeoutMs = 600;
        options.maxBytes = 64 * 1024;
    }

    /// Runs the download as the controller would; true when it told the controller it is over.
    bool download() {
        // Without a handler there is no coroutine to start, and the test sees a plain false.
        AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
        if (!handler) return false;
        DownloadHost* host = nullptr;
        // The lambda fills host through its reference capture, so host may be used only after
        // loadFixture has built the scene. The coroutine needs such a behaviour to run on.
        loadFixture([&host](engine::Scene& scene) {
            host = &scene.createObject("Controller").addComponent<DownloadHost>();
        });
        const engine::RoutineHandle routine =
            host->startCoroutine(handler->LoadAdvertisementSettingsOnline());
        // An EXPECT, because the fatal ASSERT macros return without a value and cannot be used in
        // a function that returns bool.
        EXPECT_TRUE(
            testing_support::stepUntil(engine(), [&] { return !engine().routines().isRunning(routine); }));
        // The line must occur exactly once, so a test that downloads a second time calls restart()
        // in between.
        return log().countExact("Ad File Did Loaded") == 1;
    }
    // Takes the first event by at(), which throws on an empty list, so this suits only documents
    // that hold an event.
    AdvertisementEventType eventInForce() {
        return AdvertisementHandler::GetInstance()->AdEvents.at(0).DefinedName;
    }

    testing_support::LocalHttpServer m_server;
};

TEST_F(AdDownloadTest, ThePackageDocumentIsAppliedAndKept) {
    m_server.serve(kPackagePath, CannedResponse::text(kByPackage));
    EXPECT_TRUE(download());
    EXPECT_EQ(eventInForce(), AdvertisementEventType::GameComplete);
    EXPECT_EQ(readFile(localCopyPath()), kByPackage);
    // A package document that arrives ends the search: the brand address is the fallback and sees
    // no request.
    EXPECT_EQ(m_server.hits(kBrandPath), 0);
    EXPECT_TRUE(log().contains("Tring To Read From" + m_server.url(kPackagePath)));
}

TEST_F(AdDownloadTest, WhenTheDownloadCannotWaitOnDiskItIsReadFromMemory) {
    // Something of another program's sits where the download waits to be read.
    const std::filesystem::path blocker = localCopyPath().string() + ".received";
    std::filesystem::create_directories(blocker / "inside");
    m_server.serve(kPackagePath, CannedResponse::text(kByPackage));
    EXPECT_TRUE(download());
    EXPECT_EQ(eventInForce(), AdvertisementEventType::GameComplete);
    EXPECT_EQ(readFile(localCopyPath()), kByPackage);
    EXPECT_TRUE(log().contains("it is read from memory", engine::LogLevel::Warning));
    EXPECT_TRUE(std::filesystem::exists(blocker / "inside")) << "what was there is left alone";
}

TEST_F(AdDownloadTest, AFailedPackageDownloadFallsBackToTheBrandDocument) {
    struct Case {
        const char* what;
        CannedResponse package;
    };
    // Each package reply fails in its own way. The 500 reply carries a complete, valid document,
    // so the status alone has to rule it out, and the padded one would still be well-formed, since
    // spaces may follow the root element.
    const Case cases[] = {
        {"404", CannedResponse::text("missing", 404)},
        {"500", CannedResponse::text(kByPackage, 500)},
        {"cut short", {.body = kByPackage, .cutAfter = 40}},
        {"over the size cap", CannedResponse::text(kByPackage + std::string(70 * 1024, ' '))},
        {"slower than the timeout", {.body = kByPackage, .delay = std::chrono::milliseconds(3000)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case begins with a restarted game, so the server address, the brand, the limits
        // and the local copy are all set again after this call and before the download.
        restart();
        engine::net::setConfigServer(m_server.baseUrl());
        game::AdInitializer::SelectedBrand = game::ORVASettings::Instance().Brand;
        AdvertisementHandler::DownloadOptions.get() = {500, 600, 64 * 1024, 3};
        writeLocalCopy(kLocal);
        m_server.serve(kPackagePath, c.package);
        m_server.serve(kBrandPath, CannedResponse::text(kByBrand));
        // The server outlives the cases and its counts add up, so the hit is measured against the
        // count before the download. In the third case, for instance, it goes from 2 to 3.
        const int brandHits = m_server.hits(kBrandPath);
        EXPECT_TRUE(download());
        EXPECT_EQ(m_server.hits(kBrandPath), brandHits + 1);
        EXPECT_EQ(eventInForce(), AdvertisementEventType::GameFail);
        EXPECT_EQ(readFile(localCopyPath()), kByBrand);
        EXPECT_TRUE(
            log().contains("No Ads File With Package Name Found  Trying To Read Default XML File With Path " +
                           m_server.url(kBrandPath)));
    }
    // The package address is always asked first.
    const auto requests = m_server.requests();
    // The list covers the whole loop, and its first two entries belong to the 404 case. The size
    // is asserted first because the indexing below needs both.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0], "GET " + kPackagePath);
    EXPECT_EQ(requests[1], "GET " + kBrandPath);
}

TEST_F(AdDownloadTest, WhenNothingArrivesTheLocalCopyStaysAndTheStartUpGoesOn) {
    // Only the brand address gets a prepared reply, and that one is a 410, so neither request
    // yields a document.
    m_server.serve(kBrandPath, CannedResponse::text("gone", 410));
    EXPECT_TRUE(download());
    EXPECT_TRUE(log().contains("Error Retrieving Server Ads File", engine::LogLevel::Error));
    EXPECT_EQ(readFile(localCopyPath()), kLocal);
    EXPECT_EQ(eventInForce(), AdvertisementEventType::GamePause);

    // Offline: both requests fail at once, without touching the network.
    restart();
    game::AdInitializer::SelectedBrand = game::ORVASettings::Instance().Brand;
    // The server keeps the requests of the first half, so being offline shows as a count that does
    // not grow, not as a count of zero.
    const std::size_t served = m_server.requests().size();
    EXPECT_TRUE(download());
    EXPECT_TRUE(log().contains("Error Retrieving Server Ads File", engine::LogLevel::Error));
    EXPECT_EQ(m_server.requests().size(), served);
    EXPECT_EQ(readFile(localCopyPath()), kLocal);
}

// A sign-in page of a hotel's or a train's network, well-formed as it happens.
const std::string kWebPage =
    "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Sign in</title></head>"
    "<body><a href=\"http://portal.example/login?next=ads&amp;lang=en\">Sign in</a></body></html>";

// A settings document whose root holds elements `depth` deep.
std::string nestedDocument(int depth) {
    std::string out = "<Test_SERVER>";
    for (int i = 0; i < depth; ++i) out += "<a>";
    for (int i = 0; i < depth; ++i) out += "</a>";
    return out + "</Test_SERVER>";
}

TEST_F(AdDownloadTest, ADownloadThatIsRejectedKeepsTheSettingsInForce) {
    struct Case {
        std::string text;
        std::string contentType;
        const char* reason;
    };
    const Case cases[] = {
        {"<Test_SERVER><Advertisement Name=\"GameComplete\">", "text/xml", "not well-formed XML"},
        {"{\"ads\": []}", "application/json", "not well-formed XML"},
        {"<Test_SERVER><Advertisement Name=\"GameComplete\"/></Test_SERVER>", "text/xml", "has no <AdvertisementType>"},
        {kWebPage, "text/html; charset=UTF-8", "the server answered with a web page"},
        {kWebPage, "application/xhtml+xml", "the server answered with a web page"},
        {"<html><body><a href=\"http://portal.example/login?a=1&b=2\">Sign in</a></body></html>", "text/plain",
         "not well-formed XML"},
        {kByPackage + kByPackage, "text/xml", "junk after document element"},
        // Small and well-formed, but 20,000 elements deep: refused before any tree is built.
        {nestedDocument(20000), "text/xml", "nested deeper than 256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60) + " as " + c.contentType);
        restart();
        engine::net::setConfigServer(m_server.baseUrl());
        writeLocalCopy(kLocal);
        m_server.serve(kPackagePath, CannedResponse::bytes(c.text, c.contentType));
        EXPECT_TRUE(download()) << "the start-up goes on with the local settings";
        EXPECT_TRUE(log().contains(c.reason, engine::LogLevel::Error));
        EXPECT_EQ(readFile(localCopyPath()), kLocal);
        EXPECT_FALSE(std::filesystem::exists(localCopyPath().string() + ".received")) << "nothing is left beside it";
        EXPECT_EQ(eventInForce(), AdvertisementEventType::GamePause);
        EXPECT_EQ(m_server.hits(kBrandPath), 0) << "a document did arrive; the brand's is not asked for";
    }

    // The page itself would be read (the root's name does not matter): the content type is what
    // tells it apart.
    restart();
    engine::net::setConfigServer(m_server.baseUrl());
    writeLocalCopy(kLocal);
    m_server.serve(kPackagePath, CannedResponse::bytes(kWebPage, "text/xml"));
    EXPECT_TRUE(download());
    EXPECT_EQ(readFile(localCopyPath()), kWebPage);
}

TEST_F(AdDownloadTest, ABrandNameCannotLeaveTheSettingsFolder) {
    // A brand object of its own is put in place before the name is changed. Elsewhere
    // SelectedBrand shares the record of ORVASettings, and renaming through that pointer would
    // change the settings as well.
    game::AdInitializer::SelectedBrand.get() = std::make_shared<game::ApplicationBrand>();
    game::AdInitializer::SelectedBrand.get()->BrandName = "../../admin?delete=1#x";
    EXPECT_TRUE(download());
    const auto requests = m_server.requests();
    // No reply is prepared for either address, so the download goes through both the package and
    // the brand request.
    ASSERT_EQ(requests.size(), 2u);
    // The server sees (decoded) one file name under the folder: no dot segments were resolved,
    // no query or fragment split off.
    EXPECT_EQ(requests[1], "GET /advertisement_settings/Default_../../admin?delete=1#x.xml");
    // The slash, question mark, equals sign and hash are percent-encoded while the dots stay. Dots
    // do no harm without a slash beside them, as the whole name remains one path segment.
    EXPECT_EQ(AdvertisementHandler::brandDocumentPath("../../admin?delete=1#x"),
              "/advertisement_settings/Default_..%2F..%2Fadmin%3Fdelete%3D1%23x.xml");
}

} // namespace

namespace {

TEST_F(AdDownloadTest, TheLoggedDocumentNeverShowsAKeyInTheClear) {
    const std::string withKeys =
        document(event("GameComplete", 0, {{"AppLovin", 1}}) +
                 "<AdvertisementIDs><AdvertisementID Name=\"Flurry\"><AdvertisementIDName Name=\"FlurryAPI\">"
                 "<Value>K7QZ3M9XW2P4HB6TN8RD</Value></AdvertisementIDName></AdvertisementID></AdvertisementIDs>");
    m_server.serve(kPackagePath, CannedResponse::text(withKeys));
    EXPECT_TRUE(download());
    EXPECT_EQ(readFile(localCopyPath()), withKeys) << "the stored copy keeps the key as received";
    EXPECT_FALSE(std::filesystem::exists(localCopyPath().string() + ".received"));
    for (const auto& e : log().entries())
        EXPECT_EQ(e.text.find("K7QZ3M9XW2P4HB6TN8RD"), std::string::npos) << e.text;
    EXPECT_TRUE(log().contains("****************N8RD"));
    EXPECT_TRUE(log().contains("GameComplete"));

    // An identifier nested inside identifiers is hidden with the outermost one, and the game goes on.
    restart();
    engine::net::setConfigServer(m_server.baseUrl());
    const std::string nestedKeys = document(
        event("GameComplete", 0, {{"AppLovin", 1}}) +
        "<AdvertisementIDs><AdvertisementID Name=\"Flurry\"><AdvertisementIDName Name=\"FlurryAPI\"><Value>"
        "<AdvertisementIDName><Value><AdvertisementIDName><Value>K7QZ3M9XW2P4HB6TN8RD</Value></AdvertisementIDName>"
        "</Value></AdvertisementIDName></Value></AdvertisementIDName></AdvertisementID></AdvertisementIDs>");
    m_server.serve(kPackagePath, CannedResponse::text(nestedKeys));
    EXPECT_TRUE(download());
    for (const auto& e : log().entries())
        EXPECT_EQ(e.text.find("K7QZ3M9XW2P4HB6TN8RD"), std::string::npos) << e.text;
    EXPECT_TRUE(log().contains("<Value>****************N8RD</Value>"));
}

} // namespace
