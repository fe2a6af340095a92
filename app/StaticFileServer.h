#pragma once
// Serves the files of one folder over HTTP on 127.0.0.1, for development and tests: the game's
// configuration server (ad settings documents, brand documents, icons) without a real web
// server. Production publishes the same tree on any static web server or CDN over HTTPS.
//
// Only GET and HEAD of regular files under the root are answered. Directories are never listed,
// and nothing outside the root is reachable: no "." or ".." segments (encoded or not), no empty
// segments, no hidden files, no NUL or backslash, and a path whose real location (after every
// symbolic link) leaves the root is refused.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace app {

class StaticFileServer {
public:
    /// Files are served from `root`, which must be a folder (see isValid and problem).
    explicit StaticFileServer(const std::filesystem::path& root);
    ~StaticFileServer();
    StaticFileServer(const StaticFileServer&) = delete;
    StaticFileServer& operator=(const StaticFileServer&) = delete;

    /// Why the server cannot start, or nothing.
    const std::optional<std::string>& problem() const { return m_problem; }

    /// Binds 127.0.0.1:`port`; 0 picks a free port. Returns the port, or nothing (and problem()).
    std::optional<int> bind(int port);
    /// Answers requests until stop() is called (from another thread). Needs a successful bind.
    void run();
    void stop();
    bool isRunning() const;

    /// Receives one line per answered request, e.g. "GET /advertisement_settings/x.xml 200 1234 bytes".
    /// Called from the server's worker threads, one at a time.
    void setRequestLog(std::function<void(const std::string&)> log) { m_requestLog = std::move(log); }

    /// Largest file served.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

private:
    void serveFile(const httplib::Request& request, httplib::Response& response) const;
    void logRequest(const httplib::Request& request, const httplib::Response& response);

    std::filesystem::path m_root; // canonical
    std::optional<std::string> m_problem;
    std::unique_ptr<httplib::Server> m_server;
    std::function<void(const std::string&)> m_requestLog;
};

} // namespace app
