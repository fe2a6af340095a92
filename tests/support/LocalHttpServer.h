#pragma once
// A real HTTP server on 127.0.0.1 for tests, on a free port picked by the system, that answers
// each path with a crafted response. It starts in its constructor and stops in its destructor;
// delays and slow bodies are cut short when it stops, so a test never waits on them.
//
//     testing_support::LocalHttpServer server;
//     server.serve("/doc.xml", CannedResponse::text("<a/>"));
//     server.serve("/slow.xml", {.body = "<a/>", .delay = std::chrono::seconds(5)});
//     server.serve("/cut.xml", {.body = std::string(1000, 'x'), .cutAfter = 10});
//     server.serve("/old.xml", CannedResponse::redirect(server.url("/doc.xml")));
//     auto request = engine::net::WebRequest::get(server.url("/doc.xml"));
//     ...
//     EXPECT_EQ(server.hits("/doc.xml"), 1);
//
// Paths without a response get 404. Each connection carries one request (the server closes it
// after answering), so no idle connection outlives a test. With Tls::SelfSigned it speaks HTTPS
// with a fresh certificate that nobody trusts.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace testing_support {

/// One crafted answer. Fields combine: a delay, then the status and headers, then the body
/// (whole, chunked, dripped, or cut short; the first of cutAfter, chunked and drip that is set).
struct CannedResponse {
    int status = 200;
    std::string body{};
    std::string contentType = "text/plain";
    /// Extra headers, e.g. {"Location", "/elsewhere"}.
    std::vector<std::pair<std::string, std::string>> headers{};
    /// Wait this long before answering anything.
    std::chrono::milliseconds delay{0};
    /// Send only this many bytes of the body and close the connection; Content-Length still
    /// announces the whole body.
    std::optional<std::size_t> cutAfter{};
    /// When above zero, send the body dripBytes at a time with this pause before each piece.
    std::chrono::milliseconds dripInterval{0};
    std::size_t dripBytes = 1;
    /// Send the body in chunked encoding, with no Content-Length (its size shows only as it arrives).
    bool chunked = false;

    static CannedResponse text(std::string body, int status = 200);
    static CannedResponse bytes(std::string body, std::string contentType);
    /// A redirect to `location` (absolute, or a path on this server).
    static CannedResponse redirect(std::string location, int status = 302);
};

class LocalHttpServer {
public:
    enum class Tls { None, SelfSigned };

    explicit LocalHttpServer(Tls tls = Tls::None);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Answers GET (and HEAD) of `path` with `response` from now on, replacing an earlier one.
    void serve(std::string path, CannedResponse response);

    int port() const { return m_port; }
    /// "http://127.0.0.1:PORT" (https with Tls::SelfSigned), without a trailing slash.
    const std::string& baseUrl() const { return m_baseUrl; }
    /// baseUrl() + path.
    std::string url(std::string_view path) const { return m_baseUrl + std::string(path); }

    /// Every request that arrived, as "GET /path", in order of arrival.
    std::vector<std::string> requests() const;
    /// How many requests asked for `path`.
    int hits(std::string_view path) const;

    /// A URL on 127.0.0.1 where nothing listens (connections are refused).
    static std::string refusingUrl(std::string_view path = "/");

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    /// Sleeps, unless the server stops first; false when it stopped.
    bool pause(std::chrono::milliseconds duration);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_baseUrl;

    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_isStopping = false;
    std::map<std::string, CannedResponse, std::less<>> m_responses;
    std::vector<std::string> m_requests;
};

} // namespace testing_support
