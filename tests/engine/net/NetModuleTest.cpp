#include "engine/net/NetModule.h"
#include "engine/net/WebRequest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::net::NetModule;
using engine::net::WebRequest;
using testing_support::LocalHttpServer;
using namespace std::chrono_literals;

class NetModuleTest : public testing_support::EngineTest {
protected:
    LocalHttpServer server;
};

class Waiter : public engine::Behaviour {
    SD_COMPONENT(Waiter, engine::Behaviour)
public:
    engine::Routine wait(std::string url) {
        // Nothing else in the test holds this request, so it goes when the routine's frame does.
        auto request = WebRequest::get(std::move(url));
        co_await request;
        ++resumed;
    }
    // Stays 0 for as long as the routine is suspended at its await.
    int resumed = 0;
};

TEST_F(NetModuleTest, EngineShutdownAbortsRequestsInFlightWithoutWaiting) {
    // The server would answer long after the request's own timeout: only an abort ends it early.
    server.serve("/slow.xml", {.body = "<doc/>", .delay = 30s});
    auto request = WebRequest::get(server.url("/slow.xml"), {.totalTimeoutMs = 20000});
    ASSERT_TRUE(testing_support::stepUntil(engine(), [&] { return server.hits("/slow.xml") == 1; }));
    ASSERT_FALSE(request->isDone());

    // The test's own pointer keeps the request alive across the restart, so its final state can
    // still be read.
    restart();

    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->error(), "aborted: the engine shut down");
    request->abort(); // the module is gone; nothing may reach for it
    EXPECT_EQ(engine().module<NetModule>(), nullptr) << "the new engine starts without transfers";
}

TEST_F(NetModuleTest, ARoutineThatDiesTakesItsRequestWithIt) {
    server.serve("/slow.xml", {.body = "<doc/>", .delay = 500ms});
    Waiter* waiter = nullptr;
    loadFixture([&](engine::Scene& scene) { waiter = &scene.createObject("Waiter").addComponent<Waiter>(); });
    waiter->startCoroutine(waiter->wait(server.url("/slow.xml")));
    ASSERT_TRUE(testing_support::stepUntil(engine(), [&] { return server.hits("/slow.xml") == 1; }));
    auto* module = engine().module<NetModule>();
    ASSERT_EQ(module->activeCount(), 1u);
    ASSERT_EQ(waiter->resumed, 0) << "still waiting for the answer";

    engine::destroy(&waiter->gameObject());
    // The count is read only after this frame, which gives the destruction time to reach the
    // transfer.
    frame();
    EXPECT_EQ(module->activeCount(), 0u) << "nobody holds the request any more: its transfer stops";
    // Run past the moment the server answers; nothing may touch the freed request (ASan watches).
    testing_support::stepUntil(engine(), [] { return false; }, 600ms);
    // The 600 ms above outlast the 500 ms delay, and a count still at 1 shows that nothing was
    // sent again.
    EXPECT_EQ(server.hits("/slow.xml"), 1);
}

TEST_F(NetModuleTest, RequestsRunSideBySide) {
    server.serve("/slow.xml", {.body = "slow", .delay = 10s});
    server.serve("/fast.xml", testing_support::CannedResponse::text("fast"));
    auto slow = WebRequest::get(server.url("/slow.xml"));
    auto fast = WebRequest::get(server.url("/fast.xml"));
    // Were transfers queued, the fast one would have to sit out the 10 s of the slow one, which
    // was started first.
    ASSERT_TRUE(testing_support::stepUntil(engine(), [&] { return fast->isDone(); }));
    EXPECT_TRUE(fast->succeeded()) << fast->error();
    EXPECT_FALSE(slow->isDone()) << "a slow server holds up only its own request";
}

TEST_F(NetModuleTest, OnTheGameClockAnswersArriveOnTheFrameTheClockSaysAndALateOneEndsTheRun) {
    // 1/8 s of game time at 1/16 s a frame: a request started in frame 1 is delivered in frame 3,
    // whether the server answers at once or after 300 ms of wall time.
    engine::net::NetModule::of(engine()).deliverOnGameClock(0.125, 2.0);
    server.serve("/fast.xml", testing_support::CannedResponse::text("fast"));
    server.serve("/late.xml", {.body = "late", .delay = 300ms});
    server.serve("/never.xml", {.body = "never", .delay = 30s});
    frame(0.0625);
    auto fast = WebRequest::get(server.url("/fast.xml"));
    auto late = WebRequest::get(server.url("/late.xml"));
    std::this_thread::sleep_for(100ms); // the fast answer is in long before its frame
    frame(0.0625);
    EXPECT_FALSE(fast->isDone()) << "not before its frame";
    frame(0.0625);
    EXPECT_TRUE(fast->succeeded()) << fast->error();
    EXPECT_TRUE(late->succeeded()) << "its frame waited for it: " << late->error();
    EXPECT_EQ(late->text(), "late");
    EXPECT_FALSE(engine().application().isQuitRequested());

    auto never = WebRequest::get(server.url("/never.xml"));
    frames(3, 0.0625);
    EXPECT_TRUE(never->isDone());
    EXPECT_FALSE(never->succeeded());
    EXPECT_TRUE(log().contains("never.xml had no answer after 2 s", engine::LogLevel::Error));
    EXPECT_EQ(engine().application().exitStatus(), 1);
}

} // namespace
