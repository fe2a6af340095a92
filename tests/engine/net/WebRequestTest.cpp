/*
 * Runs web requests against a local server and checks what they hand back: text, picture,
 * progress, status code and error. Most tests start a request, step the engine until it is done
 * and only then read the result. Refused addresses and aborted requests differ: they must be done
 * at once, without another frame.
 */
#include "engine/net/NetModule.h"
#include "engine/net/WebRequest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::net::RequestOptions;
using engine::net::WebRequest;
using testing_support::CannedResponse;
using testing_support::LocalHttpServer;
using namespace std::chrono_literals;

class WebRequestTest : public testing_support::EngineTest {
protected:
    // Returns false when stepUntil gives up before the request is done, so callers assert on the
    // result before they read anything from the request.
    bool finish(const std::shared_ptr<WebRequest>& request) {
        return testing_support::stepUntil(engine(), [&] { return request->isDone(); });
    }

    LocalHttpServer server;
};

// Fetches a URL the way the game does: from a routine that awaits the request.
class Fetcher : public engine::Behaviour {
    SD_COMPONENT(Fetcher, engine::Behaviour)
public:
    engine::Routine fetch(std::string url) {
        // Kept in a member, not a local, so the test can look at the request both while the
        // routine waits and after it has ended. The test reads it straight after startCoroutine,
        // which relies on the routine running up to its await inside that call.
        request = WebRequest::get(std::move(url));
        co_await request;
        resumedAtFrame = engine::time().frameCount();
        text = request->text();
    }
    std::shared_ptr<WebRequest> request;
    // -1 means the routine has not resumed yet; the test steps until a frame number of 0 or more
    // appears here.
    std::int64_t resumedAtFrame = -1;
    std::string text;
};

TEST_F(WebRequestTest, RoutineAwaitsTheTextOfADownload) {
    const std::string body = "<Pernolivast_SERVER><Event/></Pernolivast_SERVER>";
    server.serve("/advertisement_settings/com.stuntdrive.game.xml", CannedResponse::text(body));
    Fetcher* fetcher = nullptr;
    loadFixture([&](engine::Scene& scene) { fetcher = &scene.createObject("Fetcher").addComponent<Fetcher>(); });

    fetcher->startCoroutine(fetcher->fetch(server.url("/advertisement_settings/com.stuntdrive.game.xml")));
    ASSERT_FALSE(fetcher->request->isDone()) << "a request never completes inside the call that starts it";
    ASSERT_TRUE(testing_support::stepUntil(engine(), [&] { return fetcher->resumedAtFrame >= 0; }));

    const auto& request = *fetcher->request;
    EXPECT_TRUE(request.succeeded());
    EXPECT_EQ(request.responseCode(), 200);
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.progress(), 1.0f);
    EXPECT_EQ(fetcher->text, body);
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /advertisement_settings/com.stuntdrive.game.xml"});
    // The finished transfer no longer counts as active, even though the fetcher still holds the
    // request object.
    EXPECT_EQ(engine().module<engine::net::NetModule>()->activeCount(), 0u);
}

TEST_F(WebRequestTest, ProgressRisesWhileTheBodyArrives) {
    // Forty bytes sent ten at a time, 20 ms apart, arrive in four pieces, which leaves time for
    // progress to lie strictly between 0 and 1.
    server.serve("/big.xml", {.body = std::string(40, 'x'), .dripInterval = 20ms, .dripBytes = 10});
    auto request = WebRequest::get(server.url("/big.xml"));
    float seenBetween = 0.0f;
    ASSERT_TRUE(testing_support::stepUntil(engine(), [&] {
        // Sampled inside the stepping condition, because the values in between are gone once the
        // request is done. If progress jumped straight from 0 to 1, seenBetween would stay 0 and
        // the check below would fail.
        if (request->progress() > 0.0f && request->progress() < 1.0f) seenBetween = request->progress();
        return request->isDone();
    }));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_GT(seenBetween, 0.0f);
    EXPECT_EQ(request->progress(), 1.0f);
}

TEST_F(WebRequestTest, DecodesDownloadedPngAndJpeg) {
    const auto picture = testing_support::gradientImage(5, 3);
    struct Case {
        const char* path;
        std::string bytes;
        const char* type;
        int tolerance; // JPEG is lossy
    };
    // The tolerance is the largest difference allowed in one byte: 0 wants the PNG back exactly,
    // while 24 lets a JPEG byte of 100 come back as anything from 76 to 124.
    const Case cases[] = {
        {"/icon.png", testing_support::pngBytes(picture), "image/png", 0},
        {"/icon.jpg", testing_support::jpegBytes(picture), "image/jpeg", 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.serve(c.path, CannedResponse::bytes(c.bytes, c.type));
        auto request = WebRequest::get(server.url(c.path));
        ASSERT_TRUE(finish(request));
        ASSERT_TRUE(request->succeeded()) << request->error();
        // The text is the raw body, whatever its type, so the zero bytes inside a PNG must not cut
        // it short.
        EXPECT_EQ(request->text(), c.bytes);
        auto image = request->image();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 5);
        EXPECT_EQ(image->height, 3);
        // The sizes have to match before the loop runs, since it indexes both buffers with one
        // counter.
        ASSERT_EQ(image->rgba.size(), picture.rgba.size());
        for (std::size_t i = 0; i < picture.rgba.size(); ++i)
            ASSERT_LE(std::abs(int(image->rgba[i]) - int(picture.rgba[i])), c.tolerance) << "byte " << i;
    }

    server.serve("/notes.txt", CannedResponse::text("not a picture"));
    auto text = WebRequest::get(server.url("/notes.txt"));
    ASSERT_TRUE(finish(text));
    // The result is merely empty here, so the reason is looked for in the log.
    EXPECT_FALSE(text->image());
    EXPECT_TRUE(log().contains("not a PNG or JPEG", engine::LogLevel::Warning));
}

TEST_F(WebRequestTest, FollowsRedirectsUpToTheLimit) {
    server.serve("/doc.xml", CannedResponse::text("<doc/>"));
    // The chain takes three hops, /r1 to /r2 to /r3 to /doc.xml, and mixes relative targets with
    // an absolute one.
    server.serve("/r1", CannedResponse::redirect("/r2", 301));
    server.serve("/r2", CannedResponse::redirect("/r3", 307));
    server.serve("/r3", CannedResponse::redirect(server.url("/doc.xml"), 302));

    // Three hops use up a limit of 3 exactly, so the document is fetched. With the limit of 2
    // below, the third redirect is one too many and the hit count stays at 1.
    auto within = WebRequest::get(server.url("/r1"), {.maxRedirects = 3});
    ASSERT_TRUE(finish(within));
    EXPECT_TRUE(within->succeeded()) << within->error();
    EXPECT_EQ(within->text(), "<doc/>");
    EXPECT_EQ(server.hits("/doc.xml"), 1);

    auto over = WebRequest::get(server.url("/r1"), {.maxRedirects = 2});
    ASSERT_TRUE(finish(over));
    EXPECT_FALSE(over->succeeded());
    EXPECT_NE(over->error().find("too many redirects"), std::string::npos) << over->error();
    EXPECT_EQ(server.hits("/doc.xml"), 1) << "the request past the limit is never made";
}

TEST_F(WebRequestTest, FailuresEndWithAOneLineReason) {
    const std::string kilobyte(1000, 'x');
    server.serve("/missing.xml", CannedResponse::text("gone", 404));
    server.serve("/broken.xml", CannedResponse::text("oops", 500));
    server.serve("/slow.xml", {.body = "<doc/>", .delay = 10s});
    server.serve("/drip.xml", {.body = kilobyte, .dripInterval = 50ms});
    server.serve("/cut.xml", {.body = kilobyte, .cutAfter = 10});
    server.serve("/huge.xml", CannedResponse::text(kilobyte));
    // A chunked body announces no total length, so the excess can show only as the bytes come in.
    server.serve("/huge-chunked.xml", {.body = kilobyte, .chunked = true});
    // The first address is plain HTTP, so the scheme rule has to be applied again to the place a
    // redirect points to.
    server.serve("/to-file", CannedResponse::redirect("file:///etc/passwd"));
    server.serve("/to-ftp", CannedResponse::redirect("ftp://127.0.0.1/x"));

    // 300 ms is far less than the 10 s delay of /slow.xml, and it is a limit on the whole
    // transfer, so a body that keeps dripping in does not extend it.
    const RequestOptions quick{.connectTimeoutMs = 1000, .totalTimeoutMs = 300};
    // One byte less than the 1000-byte body, so the smallest possible excess must already fail.
    const RequestOptions small{.maxBytes = 999};
    struct Case {
        std::string url;
        RequestOptions options;
        const char* reason;
        long responseCode;
    };
    // The status code tells how far a request got: 0 when no answer came, 200 when the headers
    // arrived but the body failed, 302 when the redirect was not followed.
    const Case cases[] = {
        {server.url("/missing.xml"), {}, "HTTP 404", 404},
        {server.url("/broken.xml"), {}, "HTTP 500", 500},
        {LocalHttpServer::refusingUrl("/doc.xml"), {}, "connect", 0},
        {server.url("/slow.xml"), quick, "timed out", 0},
        {server.url("/drip.xml"), quick, "timed out", 200},
        {server.url("/cut.xml"), {}, "cut short", 200},
        {server.url("/huge.xml"), small, "too large", 200},
        {server.url("/huge-chunked.xml"), small, "too large", 200},
        {server.url("/to-file"), {}, "refused redirect", 302},
        {server.url("/to-ftp"), {}, "refused redirect", 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each case, so that the warning checked at the end belongs to this request
        // and not to an earlier one.
        log().clear();
        auto request = WebRequest::get(c.url, c.options);
        ASSERT_TRUE(finish(request));
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error().find(c.reason), std::string::npos) << request->error();
        EXPECT_EQ(request->error().find('\n'), std::string::npos);
        EXPECT_EQ(request->responseCode(), c.responseCode);
        EXPECT_EQ(request->text(), "") << "a failed request has no body";
        EXPECT_TRUE(log().contains(request->error(), engine::LogLevel::Warning));
    }
}

TEST_F(WebRequestTest, RefusesWhatIsNotAnHttpUrlWithoutSendingAnything) {
    const std::string port = std::to_string(server.port());
    // Most entries carry the port of the running server, so a request sent by mistake would show
    // up in its list at the end.
    const std::string refused[] = {
        "ftp://127.0.0.1:" + port + "/doc.xml",
        "file:///etc/passwd",
        "gopher://127.0.0.1:" + port + "/",
        "javascript:alert(1)",
        "",
        "127.0.0.1:" + port + "/doc.xml",
        "http://",
        "http://127.0.0.1:" + port + "/a b",
        "http://127.0.0.1:" + port + "/\r\nX-Injected: 1",
        "http://127.0.0.1:" + port + "/" + std::string(9000, 'a'),
    };
    for (const auto& url : refused) {
        // Shortened because the last address is over 9000 characters long.
        SCOPED_TRACE(url.substr(0, 60));
        auto request = WebRequest::get(url);
        EXPECT_TRUE(request->isDone()) << "refused at once, without a frame";
        EXPECT_FALSE(request->succeeded());
        EXPECT_FALSE(request->error().empty());
        EXPECT_EQ(request->error().find('\n'), std::string::npos);
    }
    auto scheme = WebRequest::get("ftp://127.0.0.1:" + port + "/doc.xml");
    EXPECT_NE(scheme->error().find("refused scheme 'ftp'"), std::string::npos) << scheme->error();
    // Gives anything that was started after all a few frames to reach the server before its list
    // is checked.
    frames(5);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebRequestTest, RefusesAServerWhoseCertificateIsNotTrusted) {
    LocalHttpServer tlsServer(LocalHttpServer::Tls::SelfSigned);
    tlsServer.serve("/doc.xml", CannedResponse::text("<doc/>"));
    // Uses the default options, under which a self-signed certificate must end the connection
    // before any HTTP is sent; hence the hit count of 0.
    auto request = WebRequest::get(tlsServer.url("/doc.xml"));
    ASSERT_TRUE(finish(request));
    EXPECT_FALSE(request->succeeded());
    EXPECT_NE(request->error().find("certificate not trusted"), std::string::npos) << request->error();
    EXPECT_EQ(tlsServer.hits("/doc.xml"), 0);
}

TEST_F(WebRequestTest, AbortEndsARunningRequestAtOnce) {
    server.serve("/slow.xml", {.body = "<doc/>", .delay = 10s});
    auto request = WebRequest::get(server.url("/slow.xml"));
    // Waiting for the hit makes sure the abort meets a request the server is already working on.
    ASSERT_TRUE(testing_support::stepUntil(engine(), [&] { return server.hits("/slow.xml") == 1; }));
    request->abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(engine().module<engine::net::NetModule>()->activeCount(), 0u);
    request->abort(); // a second abort changes nothing
    // Later frames must not replace the outcome of the aborted request either.
    frames(3);
    EXPECT_EQ(request->error(), "aborted");
}

} // namespace
