#include "StaticFileServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace app {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes from 0x80 up would be where char is signed.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string contentTypeFor(const std::filesystem::path& file) {
    const std::string ext = lowerCase(file.extension().string());
    if (ext == ".xml") return "application/xml";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js") return "text/javascript; charset=utf-8";
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".css") return "text/css; charset=utf-8";
    return "application/octet-stream";
}

/// The request path (already percent-decoded once by the HTTP layer) as a path relative to the
/// root, or nothing when it is not a plain path of names. The decoded form is checked, so "%2e%2e"
/// is caught as "..", and it is never decoded again.
std::optional<std::filesystem::path> relativePathOf(std::string_view requestPath) {
    if (requestPath.empty() || requestPath.front() != '/') return std::nullopt;
    if (requestPath.find('\0') != std::string_view::npos || requestPath.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::filesystem::path relative;
    std::string_view rest = requestPath.substr(1);
    // Takes one segment per turn: "/a/b.xml" gives "a", then "b.xml", where no further slash is
    // found and the loop ends after appending it. A trailing slash would leave an empty last
    // segment and be refused.
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        // Empty segments ("//etc") would make an absolute path; dot segments and hidden files
        // ("..", ".", ".git") are never served.
        if (segment.empty() || segment.front() == '.') return std::nullopt;
        // Control characters are refused, while bytes from 0x80 up pass, so UTF-8 names work.
        // Without the cast those bytes would compare as negative where char is signed.
        for (char c : segment)
            if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) return std::nullopt;
        relative /= std::string(segment);
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    return relative;
}

// Compares whole path components, not characters: with root "/srv/data", the path "/srv/data2/x"
// differs at "data2" and is outside, though it shares the text prefix. Both paths must already be
// canonical, since ".." and links are not resolved here.
bool isInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

// What the log shows of a request path: printable, and short.
std::string printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 300)) out += (static_cast<unsigned char>(c) < ' ' || c == 0x7f) ? '?' : c;
    if (text.size() > 300) out += "...";
    return out;
}

using Clock = std::chrono::steady_clock;

// Upper bound on file data held per connection. A file of 150000 bytes is read as 65536, 65536 and
// 18928 bytes.
constexpr std::size_t kChunkBytes = 64u << 10;

const char* reasonFor(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

/// Decodes %XX once; nothing when an escape is malformed.
std::optional<std::string> percentDecoded(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: "%41" passes with i + 2 = 2 and size 3, and gives 4 * 16 + 1 =
        // 65, 'A'. "%4" has size 2 and is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hex(text[i + 1]), low = hex(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Resets the descriptor to -1, so closing twice is harmless and cannot hit a number the system has
// since given to another file.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

} // namespace

// What one request is answered with: a status line and headers, then a short text body or the
// open file, streamed.
struct StaticFileServer::Answer {
    explicit Answer(int answerStatus = 200, std::string text = {}) : status(answerStatus), body(std::move(text)) {}
    int status;
    // Left empty by the plain refusals; run() then builds a text/plain head from status and body.
    std::string head;
    std::string body;
    // Not closed by Answer itself: whoever receives the answer takes over the descriptor. It stays
    // -1 for text answers and for HEAD.
    int fileFd = -1;
    std::uintmax_t fileSize = 0;
    std::string method;
    std::string path;
};


// One client from accept to close. It owns both descriptors and closes them when destroyed, which
// is why it cannot be copied; run() keeps it behind a unique_ptr so the vector can still shift its
// elements.
struct StaticFileServer::Connection {
    explicit Connection(int socket, Clock::time_point headerDeadline) : fd(socket), deadline(headerDeadline) {}
    ~Connection() {
        closeFd(fileFd);
        closeFd(fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int fd;
    Clock::time_point deadline; // for the request head, then for the next byte the client accepts
    bool isAnswering = false;
    bool isClosed = false;
    std::string received;
    // The answer: `out` (head and short body), then the file in chunks.
    std::string out;
    std::size_t outSent = 0;
    int fileFd = -1;
    std::uintmax_t fileSize = 0;
    std::uintmax_t fileRead = 0;
    std::vector<char> chunk;
    std::size_t chunkSent = 0;
    int status = 0;
    std::string method;
    std::string path;
    // Counts body bytes for the log, without the head; it stays 0 for HEAD.
    std::uintmax_t bodyBytes = 0;
};

StaticFileServer::StaticFileServer(const std::filesystem::path& root) {
    std::error_code ec;
    // The root is resolved once here because isInside() compares it with resolved file paths. A
    // root reached through a link would otherwise match none of its own files.
    m_root = std::filesystem::canonical(root, ec);
    if (ec || !std::filesystem::is_directory(m_root, ec)) {
        m_problem = "the root '" + root.string() + "' is not a folder";
        return;
    }
    int wake[2];
    // Both ends are non-blocking: run() drains the read end until it is empty, and stop() must not
    // hang on a full pipe.
    if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        m_problem = "cannot make the stop pipe";
        return;
    }
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
}

// stop() does not wait for run() to return, so the thread inside run() must have finished before
// the server is destroyed.
StaticFileServer::~StaticFileServer() {
    stop();
    closeFd(m_listenFd);
    closeFd(m_wakeRead);
    closeFd(m_wakeWrite);
}

bool StaticFileServer::setPageFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    m_page = std::filesystem::canonical(folder, ec);
    if (ec || !std::filesystem::is_directory(m_page, ec)) {
        m_page.clear();
        m_problem = "the page folder '" + folder.string() + "' is not a folder";
        return false;
    }
    return true;
}

std::optional<int> StaticFileServer::bind(int port, const std::string& address) {
    if (m_problem) return std::nullopt;
    if (port < 0 || port > 65535) {
        m_problem = "port " + std::to_string(port) + " is out of range";
        return std::nullopt;
    }
    // Loopback unless the caller names another address: a LAN address only when asked for.
    auto refuse = [&] {
        closeFd(m_listenFd);
        m_problem = "cannot listen on " + address + ":" + std::to_string(port);
        return std::nullopt;
    };
    in_addr host{};
    if (::inet_pton(AF_INET, address.c_str(), &host) != 1) return refuse();
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) return refuse();
    const int yes = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<std::uint16_t>(port));
    socketAddress.sin_addr = host;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress) != 0 ||
        ::listen(m_listenFd, SOMAXCONN) != 0)
        return refuse();
    socklen_t length = sizeof socketAddress;
    if (::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&socketAddress), &length) != 0) return refuse();
    return ntohs(socketAddress.sin_port);
}

void StaticFileServer::stop() {
    // The flag is set before the byte is written, so a loop woken by the pipe already sees it. It
    // is not cleared again, so a later run() on the same server returns at once.
    m_isStopRequested = true;
    if (m_wakeWrite >= 0) {
        const char byte = 'x';
        // A failed write is ignored: if the pipe is full, it already holds bytes that wake the
        // poll.
        [[maybe_unused]] ssize_t n = ::write(m_wakeWrite, &byte, 1);
    }
}

void StaticFileServer::run() {
    if (m_problem || m_listenFd < 0) return;
    m_isRunning = true;
    std::vector<std::unique_ptr<Connection>> connections;
    std::vector<pollfd> polled;
    const std::size_t capacity = static_cast<std::size_t>(std::max(1, m_limits.maxConnections));

    // Moves one connection on as far as it can go without blocking.
    auto advance = [&](Connection& c) {
        if (!c.isAnswering) {
            char buffer[4096];
            while (true) {
                const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                    c.isClosed = true; // gone before asking anything
                    return;
                }
                if (n < 0) break;
                c.received.append(buffer, static_cast<std::size_t>(n));
                if (c.received.find("\r\n\r\n") != std::string::npos || c.received.size() > kMaxRequestHeadBytes) break;
            }
            // The limit holds for the head itself, whether it came in pieces or in one burst.
            const std::size_t headEnd = c.received.find("\r\n\r\n");
            if (headEnd == std::string::npos && c.received.size() <= kMaxRequestHeadBytes) return;
            const bool isWithinLimit = headEnd != std::string::npos && headEnd + 4 <= kMaxRequestHeadBytes;
            Answer a = isWithinLimit ? answer(c.received.substr(0, headEnd)) : Answer(431, "request too large\n");
            if (a.head.empty())
                a.head = "HTTP/1.1 " + std::to_string(a.status) + " " + reasonFor(a.status) +
                         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(a.body.size()) +
                         "\r\nConnection: close\r\n\r\n";
            c.isAnswering = true;
            c.out = a.head + a.body;
            c.bodyBytes = a.body.size();
            c.fileFd = a.fileFd;
            c.fileSize = a.fileSize;
            c.status = a.status;
            c.method = std::move(a.method);
            c.path = std::move(a.path);
            c.deadline = Clock::now() + m_limits.sendTimeout;
        }
        while (true) {
            if (c.outSent == c.out.size() && c.chunkSent == c.chunk.size()) {
                if (c.fileRead == c.fileSize || c.fileFd < 0) {
                    logRequest(c);
                    // Whatever else the client sent is read away, so closing does not reset the
                    // connection under the answer.
                    char sink[4096];
                    while (::recv(c.fd, sink, sizeof sink, 0) > 0) {
                    }
                    c.isClosed = true;
                    return;
                }
                c.chunk.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(kChunkBytes, c.fileSize - c.fileRead)));
                const ssize_t n = ::pread(c.fileFd, c.chunk.data(), c.chunk.size(), static_cast<off_t>(c.fileRead));
                if (n <= 0) {
                    c.isClosed = true; // the file shrank under us: the length sent cannot be met
                    return;
                }
                c.chunk.resize(static_cast<std::size_t>(n));
                c.chunkSent = 0;
                c.fileRead += static_cast<std::uintmax_t>(n);
                c.bodyBytes += static_cast<std::uintmax_t>(n);
            }
            const bool fromOut = c.outSent < c.out.size();
            const char* data = fromOut ? c.out.data() + c.outSent : c.chunk.data() + c.chunkSent;
            const std::size_t size = fromOut ? c.out.size() - c.outSent : c.chunk.size() - c.chunkSent;
            const ssize_t n = ::send(c.fd, data, size, MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
            if (n <= 0) {
                c.isClosed = true;
                return;
            }
            (fromOut ? c.outSent : c.chunkSent) += static_cast<std::size_t>(n);
            c.deadline = Clock::now() + m_limits.sendTimeout;
        }
    };

    while (!m_isStopRequested) {
        polled.clear();
        polled.push_back({m_wakeRead, POLLIN, 0});
        polled.push_back({connections.size() < capacity ? m_listenFd : -1, POLLIN, 0});
        const auto now = Clock::now();
        auto next = now + std::chrono::seconds(1);
        for (const auto& c : connections) {
            polled.push_back({c->fd, static_cast<short>(c->isAnswering ? POLLOUT : POLLIN), 0});
            next = std::min(next, c->deadline);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
        if (::poll(polled.data(), polled.size(), static_cast<int>(std::max<long long>(0, wait))) < 0 && errno != EINTR)
            break;
        if (m_isStopRequested) break;
        if (polled[0].revents) {
            char drain[64];
            while (::read(m_wakeRead, drain, sizeof drain) > 0) {
            }
        }
        for (std::size_t i = 0; i < connections.size(); ++i)
            if (polled[i + 2].revents) advance(*connections[i]);
        const auto after = Clock::now();
        // A request head that does not arrive in time, or an answer nobody reads, is dropped.
        for (auto& c : connections)
            if (after >= c->deadline) c->isClosed = true;
        std::erase_if(connections, [](const auto& c) { return c->isClosed; });
        if (polled[1].revents & POLLIN) {
            while (connections.size() < capacity) {
                const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) break;
                connections.push_back(std::make_unique<Connection>(fd, after + m_limits.headerTimeout));
            }
        }
    }
    connections.clear();
    m_isRunning = false;
}

StaticFileServer::Answer StaticFileServer::answer(const std::string& head) const {
    Answer bad(400, "bad request\n");
    const std::string line = head.substr(0, head.find("\r\n"));
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    bad.method = line.substr(0, first);
    if (second == std::string::npos || line.find(' ', second + 1) != std::string::npos) return bad;
    const std::string method = line.substr(0, first);
    const std::string target = line.substr(first + 1, second - first - 1);
    bad.path = target;
    if (line.compare(second + 1, 7, "HTTP/1.") != 0) return bad;
    if (method != "GET" && method != "HEAD") {
        Answer refused(405, "only GET and HEAD\n");
        refused.head = "HTTP/1.1 405 Method Not Allowed\r\nAllow: GET, HEAD\r\nContent-Type: text/plain\r\n"
                       "Content-Length: " + std::to_string(refused.body.size()) + "\r\nConnection: close\r\n\r\n";
        refused.method = method;
        return refused;
    }
    const auto decoded = percentDecoded(target.substr(0, target.find_first_of("?#")));
    if (!decoded) return bad;
    // Accept-Encoding: gzip (any header's name in any case; "gzip;q=0" refuses it).
    bool acceptsGzip = false;
    for (std::size_t at = head.find("\r\n"); at != std::string::npos;) {
        const std::size_t end = head.find("\r\n", at + 2);
        const std::string header = lowerCase(head.substr(at + 2, end == std::string::npos ? end : end - at - 2));
        if (header.starts_with("accept-encoding:")) {
            const std::size_t gzip = header.find("gzip");
            acceptsGzip = gzip != std::string::npos && header.compare(gzip + 4, 4, ";q=0") != 0;
        }
        at = end;
    }
    return fileAnswer(method, *decoded, acceptsGzip);
}

StaticFileServer::Answer StaticFileServer::fileAnswer(const std::string& method, const std::string& path,
                                                     bool acceptsGzip) const {
    Answer a;
    a.method = method;
    a.path = path;
    auto refuse = [&](int status, const char* body) {
        a.status = status;
        a.body = body;
        return std::move(a);
    };
    const bool isPageIndex = !m_page.empty() && path == "/";
    // A folder: never listed.
    if (!isPageIndex && !path.empty() && path.back() == '/') return refuse(404, "not found\n");
    const auto relative = isPageIndex ? std::optional<std::filesystem::path>("index.html") : relativePathOf(path);
    if (!relative) return refuse(400, "bad path\n");
    std::error_code ec;
    // The page's own files are the names at the top of its folder.
    std::filesystem::path base = m_root;
    if (!m_page.empty() && std::distance(relative->begin(), relative->end()) == 1 &&
        std::filesystem::is_regular_file(m_page / *relative, ec))
        base = m_page;
    const std::filesystem::path real = std::filesystem::canonical(base / *relative, ec);
    if (ec || !isInside(base, real)) return refuse(404, "not found\n");
    // A compressed copy made beside the file at build time goes to a client that takes it.
    std::filesystem::path sent = real;
    std::string encoding;
    if (acceptsGzip && base == m_page) {
        std::filesystem::path packed = real;
        packed += ".gz";
        if (std::filesystem::is_regular_file(packed, ec) && isInside(m_page, std::filesystem::canonical(packed, ec)) && !ec) {
            sent = packed;
            encoding = "Content-Encoding: gzip\r\n";
        }
    }
    const std::string vary = base == m_page ? "Vary: Accept-Encoding\r\n" : "";
    // Opened without following a last link and without blocking (a FIFO would wait for a
    // writer); only a regular file within the size cap is served.
    int fd = ::open(sent.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        closeFd(fd);
        return refuse(404, "not found\n");
    }
    a.fileSize = static_cast<std::uintmax_t>(info.st_size);
    a.head = "HTTP/1.1 200 OK\r\nContent-Type: " + contentTypeFor(real) +
             "\r\nContent-Length: " + std::to_string(a.fileSize) + "\r\n" + encoding + vary +
             "X-Content-Type-Options: nosniff\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n";
    if (method == "HEAD") closeFd(fd);
    a.fileFd = fd;
    return a;
}

void StaticFileServer::logRequest(const Connection& c) {
    // An answer without a method, such as the 431 one, writes no line.
    if (!m_requestLog || c.method.empty()) return;
    m_requestLog(c.method + " " + printable(c.path) + " " + std::to_string(c.status) + " " +
                 std::to_string(c.bodyBytes) + " bytes");
}

} // namespace app
