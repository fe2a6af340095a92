#pragma once
// Serves the files of one folder over HTTP on 127.0.0.1, for development and tests: the game's
// configuration server (ad settings documents, brand documents, icons) without a real web
// server, and the browser version of the game beside them on the same origin. Production publishes the same tree on any static web server or CDN over HTTPS.
//
// Only GET and HEAD of regular files under the root are answered. Directories are never listed,
// and nothing outside the root is reachable: no "." or ".." segments (encoded or not), no empty
// segments, no hidden files, no NUL or backslash, and a path whose real location (after every
// symbolic link) leaves the root is refused. Anything that is not a regular file (a folder, a
// FIFO, a device) is opened without blocking and refused.
//
// One thread serves every connection from a poll loop, so a slow client holds a connection
// slot, never a worker: each request must arrive whole within the header timeout, and an answer
// the client stops reading is dropped after the send timeout. File bodies are streamed from the
// file in chunks, never read whole into memory. stop() ends the loop at once from any thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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

    /// Also serves the browser version of the game from `folder` (its page, script, WebAssembly
    /// and data) at the top of the same origin: "/" is its index.html, "/game.js" its script.
    /// A file of the folder wins over one of the root by the same name. A file with a gzip copy
    /// beside it ("game.wasm.gz") is sent compressed to a client that accepts gzip.
    bool setPageFolder(const std::filesystem::path& folder);

    /// Binds 127.0.0.1:`port`; 0 picks a free port. Returns the port, or nothing (and problem()).
    /// `address` other than 127.0.0.1 (a LAN address, or 0.0.0.0 for all) serves other machines.
    std::optional<int> bind(int port, const std::string& address = "127.0.0.1");
    /// Answers requests until stop() is called (from another thread). Needs a successful bind.
    void run();
    /// Ends run() promptly; a stop() before run() makes run() return at once.
    void stop();
    bool isRunning() const { return m_isRunning; }

    /// Receives one line per answered request, e.g. "GET /advertisement_settings/x.xml 200 1234 bytes".
    /// Called from the thread that runs the server.
    void setRequestLog(std::function<void(const std::string&)> log) { m_requestLog = std::move(log); }

    struct Limits {
        /// A request's line and headers must arrive whole within this time.
        std::chrono::milliseconds headerTimeout{5000};
        /// An answer the client accepts no byte of for this long is dropped.
        std::chrono::milliseconds sendTimeout{10000};
        /// Connections served at once; more wait in the listen queue.
        int maxConnections = 256;
    };
    void setLimits(const Limits& limits) { m_limits = limits; }

    /// Largest file served.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    /// Largest request line and headers.
    static constexpr std::size_t kMaxRequestHeadBytes = 16u << 10;

private:
    struct Connection;
    struct Answer;

    void acceptWaiting(std::size_t& open, std::size_t capacity);
    Answer answer(const std::string& head) const;
    Answer fileAnswer(const std::string& method, const std::string& decodedPath, bool acceptsGzip) const;
    void logRequest(const Connection& connection);

    std::filesystem::path m_root; // canonical
    std::filesystem::path m_page; // canonical; empty when no page is served
    std::optional<std::string> m_problem;
    Limits m_limits;
    int m_listenFd = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::atomic<bool> m_isStopRequested{false};
    std::atomic<bool> m_isRunning{false};
    std::function<void(const std::string&)> m_requestLog;
};

} // namespace app
