#include "StaticFileServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace app {

namespace {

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
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        // Empty segments ("//etc") would make an absolute path; dot segments and hidden files
        // ("..", ".", ".git") are never served.
        if (segment.empty() || segment.front() == '.') return std::nullopt;
        for (char c : segment)
            if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) return std::nullopt;
        relative /= std::string(segment);
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    return relative;
}

bool isInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

/// The whole file, read through a descriptor opened without following a last symbolic link.
std::optional<std::string> readRegularFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> content;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) <= StaticFileServer::kMaxFileBytes) {
        std::string data(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        data.resize(done);
        content = std::move(data);
    }
    ::close(fd);
    return content;
}

// What the log shows of a request path: printable, and short.
std::string printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 300)) out += (static_cast<unsigned char>(c) < ' ' || c == 0x7f) ? '?' : c;
    if (text.size() > 300) out += "...";
    return out;
}

} // namespace

StaticFileServer::StaticFileServer(const std::filesystem::path& root) : m_server(std::make_unique<httplib::Server>()) {
    // cpp-httplib writes with plain send(): a client that hangs up must not kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::error_code ec;
    m_root = std::filesystem::canonical(root, ec);
    if (ec || !std::filesystem::is_directory(m_root, ec)) {
        m_problem = "the root '" + root.string() + "' is not a folder";
        return;
    }
    m_server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { serveFile(req, res); });
    auto refuse = [](const httplib::Request&, httplib::Response& res) {
        res.status = 405;
        res.set_header("Allow", "GET, HEAD");
        res.set_content("only GET and HEAD\n", "text/plain");
    };
    m_server->Post(".*", refuse);
    m_server->Put(".*", refuse);
    m_server->Patch(".*", refuse);
    m_server->Delete(".*", refuse);
    m_server->Options(".*", refuse);
    // One request per connection: no idle connection can hold up stop(), and a development
    // server gains nothing from keeping them.
    m_server->set_keep_alive_max_count(1);
    m_server->set_logger([this](const httplib::Request& req, const httplib::Response& res) { logRequest(req, res); });
}

StaticFileServer::~StaticFileServer() { stop(); }

std::optional<int> StaticFileServer::bind(int port) {
    if (m_problem) return std::nullopt;
    if (port < 0 || port > 65535) {
        m_problem = "port " + std::to_string(port) + " is out of range";
        return std::nullopt;
    }
    // Loopback only: this server is for the developer's own machine.
    const int bound = port == 0 ? m_server->bind_to_any_port("127.0.0.1")
                                : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        m_problem = "cannot listen on 127.0.0.1:" + std::to_string(port);
        return std::nullopt;
    }
    return bound;
}

void StaticFileServer::run() {
    if (!m_problem) m_server->listen_after_bind();
}

void StaticFileServer::stop() { m_server->stop(); }

bool StaticFileServer::isRunning() const { return m_server->is_running(); }

void StaticFileServer::serveFile(const httplib::Request& req, httplib::Response& res) const {
    auto notFound = [&] {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
    };
    // A folder: never listed.
    if (!req.path.empty() && req.path.back() == '/') return notFound();
    const auto relative = relativePathOf(req.path);
    if (!relative) {
        res.status = 400;
        res.set_content("bad path\n", "text/plain");
        return;
    }
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(m_root / *relative, ec);
    if (ec || !isInside(m_root, real)) return notFound();
    auto content = readRegularFile(real);
    if (!content) return notFound(); // folders, devices, links swapped in, files over the cap
    res.status = 200;
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Cache-Control", "no-cache");
    res.set_content(std::move(*content), contentTypeFor(real));
}

void StaticFileServer::logRequest(const httplib::Request& req, const httplib::Response& res) {
    static std::mutex mutex;
    if (!m_requestLog) return;
    // The size is what went out, after any compression the client asked for.
    const std::string line = req.method + " " + printable(req.path) + " " + std::to_string(res.status) + " " +
                             std::to_string(res.body.size()) + " bytes";
    std::lock_guard lock(mutex);
    m_requestLog(line);
}

} // namespace app
