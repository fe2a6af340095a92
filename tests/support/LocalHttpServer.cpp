/*
 * Runs an httplib server on a background thread and answers each GET from a table of prepared
 * responses. The test thread fills the table and reads the request log while server threads look
 * up and append, so both are guarded by m_mutex. A request is logged, its response copied out
 * under the lock, and then delayed and sent without it. Stopping sets a flag that wakes paused
 * handlers, so the destructor can join the thread promptly.
 */
#include "LocalHttpServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

// A certificate for 127.0.0.1 signed by its own key, valid for an hour.
std::unique_ptr<httplib::Server> makeSelfSignedServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("LocalHttpServer: cannot make a key");
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Both times count in seconds from now: valid from 0 and until 3600.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    // Using the subject as the issuer makes the certificate self-signed. Signing comes last
    // because the signature covers the fields set before it.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(cert, key);
    // The server holds its own references.
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!server->is_valid()) throw std::runtime_error("LocalHttpServer: TLS set-up failed");
    return server;
}

} // namespace

CannedResponse CannedResponse::text(std::string body, int status) {
    CannedResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

CannedResponse CannedResponse::bytes(std::string body, std::string contentType) {
    CannedResponse r;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

CannedResponse CannedResponse::redirect(std::string location, int status) {
    CannedResponse r;
    r.status = status;
    r.headers.emplace_back("Location", std::move(location));
    return r;
}

// The handler is registered and the port bound before the thread starts, so m_port and m_baseUrl
// are final before any request can be handled. The constructor returns only once the server
// reports that it is running.
LocalHttpServer::LocalHttpServer(Tls tls) {
    // cpp-httplib writes with plain send(): a client that gives up must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    m_server = tls == Tls::SelfSigned ? makeSelfSignedServer() : std::make_unique<httplib::Server>();
    m_server->set_keep_alive_max_count(1);
    m_server->set_read_timeout(2, 0);
    // The pattern matches each path, so unknown ones also reach handle() and get logged there.
    m_server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) throw std::runtime_error("LocalHttpServer: cannot bind to 127.0.0.1");
    m_baseUrl = std::string(tls == Tls::SelfSigned ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Up to 5000 naps of 1 ms, so a start that fails is given up after roughly five seconds.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!m_server->is_running()) {
        // A throwing constructor skips the destructor, and destroying a thread that was not joined
        // ends the process, so it is stopped and joined here.
        m_server->stop();
        m_thread.join();
        throw std::runtime_error("LocalHttpServer: did not start");
    }
}

LocalHttpServer::~LocalHttpServer() {
    {
        // The flag changes under the mutex so that a handler about to wait in pause() cannot miss
        // the wake-up. It must be set before the join, which would otherwise sit through the
        // remaining delays.
        std::lock_guard lock(m_mutex);
        m_isStopping = true;
    }
    m_stopped.notify_all();
    m_server->stop();
    m_thread.join();
}

void LocalHttpServer::serve(std::string path, CannedResponse response) {
    std::lock_guard lock(m_mutex);
    m_responses[std::move(path)] = std::move(response);
}

// Returns a copy, because server threads may append to the log as soon as the lock is released.
std::vector<std::string> LocalHttpServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

// Compares the part after the first space: in 'GET /doc.xml' the space is at 3, so the path starts
// at 4. The method is ignored, so a HEAD counts too.
int LocalHttpServer::hits(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const auto& line : m_requests)
        if (std::string_view(line).substr(line.find(' ') + 1) == path) ++count;
    return count;
}

std::string LocalHttpServer::refusingUrl(std::string_view path) {
    // Bind a port and let it go: nothing listens there any more, so connecting is refused.
    int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks the system for a free one; getsockname then reports
    // which it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (sock < 0 || ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("LocalHttpServer: cannot find a free port");
    ::close(sock);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + std::string(path);
}

// wait_for returns the flag's value, so a full wait gives true and a stop gives false, at once if
// the flag is already set. The mutex is released while waiting, so other requests and serve() go
// on.
bool LocalHttpServer::pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(m_mutex);
    return !m_stopped.wait_for(lock, duration, [this] { return m_isStopping; });
}

void LocalHttpServer::handle(const httplib::Request& req, httplib::Response& res) {
    CannedResponse canned;
    {
        std::lock_guard lock(m_mutex);
        // Logged before the lookup, so requests that end in a 404 are counted by hits() as well.
        m_requests.push_back(req.method + " " + req.path);
        auto it = m_responses.find(req.path);
        if (it == m_responses.end()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        // A copy lets the lock go before the delay. pause() takes the same non-recursive mutex, so
        // calling it with the lock held would deadlock.
        canned = it->second;
    }
    if (canned.delay.count() > 0 && !pause(canned.delay)) {
        res.status = 503;
        return;
    }
    res.status = canned.status;
    for (const auto& [name, value] : canned.headers) res.set_header(name, value);

    // Shared ownership, because the providers below run after handle() has returned and its locals
    // are gone.
    auto body = std::make_shared<const std::string>(std::move(canned.body));
    if (canned.cutAfter) {
        // Capped at the body size. With 1000 bytes and cutAfter 10, the header announces 1000 and
        // 10 are sent.
        const std::size_t sent = std::min(*canned.cutAfter, body->size());
        res.set_content_provider(body->size(), canned.contentType,
                                 [body, sent](std::size_t, std::size_t, httplib::DataSink& sink) {
                                     sink.write(body->data(), sent);
                                     return false; // the connection closes with the body unfinished
                                 });
    } else if (canned.chunked) {
        res.set_chunked_content_provider(canned.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
            constexpr std::size_t kChunk = 4096;
            // A body of 10000 bytes goes out as 4096, 4096 and 1808; the call at offset 10000 then
            // ends the stream.
            if (offset < body->size()) return sink.write(body->data() + offset, std::min(kChunk, body->size() - offset));
            sink.done();
            return true;
        });
    } else if (canned.dripInterval.count() > 0 && !body->empty()) {
        // At least one byte per piece, since a dripBytes of 0 would make no progress.
        const std::size_t piece = std::max<std::size_t>(1, canned.dripBytes);
        const auto interval = canned.dripInterval;
        res.set_content_provider(body->size(), canned.contentType,
                                 [this, body, piece, interval](std::size_t offset, std::size_t,
                                                               httplib::DataSink& sink) {
                                     if (!pause(interval)) return false;
                                     // The last piece may be shorter: 5 bytes in pieces of 2 go
                                     // out as 2, 2 and 1.
                                     const std::size_t n = std::min(piece, body->size() - offset);
                                     return sink.write(body->data() + offset, n);
                                 });
    } else {
        res.set_content(*body, canned.contentType);
    }
}

} // namespace testing_support
