/*
 * Checks which configuration server addresses are accepted and what web requests do with and
 * without one. The address belongs to the running engine: it starts empty, which means offline,
 * and restarting the engine empties it again. Requests made offline are finished when they are
 * returned, while those sent to the local test server need the engine to be stepped until they are
 * done.
 */
#include "engine/net/ConfigServer.h"
#include "engine/net/WebRequest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::net;

class ConfigServerTest : public testing_support::EngineTest {};

TEST_F(ConfigServerTest, TakesOnlyAbsoluteHttpAddresses) {
    struct Case {
        const char* given;
        const char* kept; // nullptr: refused, offline
    };
    // An empty address is a valid way to choose offline and logs no error, unlike the refused
    // ones, though both leave the address empty. Accepted addresses lose all their trailing
    // slashes.
    const Case cases[] = {
        {"http://127.0.0.1:8765", "http://127.0.0.1:8765"},
        {"https://config.stuntdrive.example/game/", "https://config.stuntdrive.example/game"},
        {"http://127.0.0.1:8765///", "http://127.0.0.1:8765"},
        {"", ""},
        {"ftp://127.0.0.1", nullptr},
        {"127.0.0.1:8765", nullptr},
        {"http://", nullptr},
        {"http:///path", nullptr},
        {"http://host name", nullptr},
        {"http://host/?q=1", nullptr},
        {"http://host/\nX: y", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // Starts each case from a valid address, so a refused one must clear it and not just leave
        // the setting as it was.
        setConfigServer("http://previous");
        // Drops earlier messages, so an error found below can only come from this case.
        log().clear();
        setConfigServer(c.given);
        EXPECT_EQ(configServer(), c.kept ? c.kept : "");
        EXPECT_EQ(checkConfigServerAddress(c.given).has_value(), c.kept == nullptr);
        EXPECT_EQ(log().contains("running offline", engine::LogLevel::Error), c.kept == nullptr);
    }
}

TEST_F(ConfigServerTest, OfflineRequestsFailAtOnceWithALogLine) {
    ASSERT_EQ(configServer(), "") << "every engine starts offline";
    // With no server set, the second request is built from an empty base and is just a path. It
    // must fail in the same way as the first.
    for (auto request : {WebRequest::getFromConfigServer("/advertisement_settings/com.stuntdrive.game.xml"),
                         WebRequest::get(configServer() + "/advertisement_settings/ApplicationBrands.xml")}) {
        // No frame has been run since the requests were made, so code that waits on isDone() never
        // has to wait while offline.
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error().find("offline"), std::string::npos) << request->error();
    }
    // One line for each of the two requests.
    EXPECT_EQ(log().count("offline: no configuration server is set"), 2);
    // Playing offline is normal: a player's console stays free of it.
    EXPECT_TRUE(log().contains("offline: no configuration server is set", engine::LogLevel::Info));
    EXPECT_FALSE(log().contains("offline: no configuration server is set", engine::LogLevel::Warning));
}

TEST_F(ConfigServerTest, RequestsGoToTheServerSetAndEachEngineStartsOffline) {
    testing_support::LocalHttpServer server;
    server.serve("/advertisement_settings/ApplicationBrands.xml", testing_support::CannedResponse::text("<Brands/>"));
    // The added slash must be dropped when the address is stored, as the paths begin with one of
    // their own.
    setConfigServer(server.baseUrl() + "/");
    auto request = WebRequest::getFromConfigServer("/advertisement_settings/ApplicationBrands.xml");
    // The request completes while frames run, so the engine is stepped here. The result is
    // asserted because the text is only worth reading once the request is done.
    ASSERT_TRUE(testing_support::stepUntil(engine(), [&] { return request->isDone(); }));
    EXPECT_EQ(request->text(), "<Brands/>") << request->error();

    restart();
    EXPECT_EQ(configServer(), "");
}

} // namespace
