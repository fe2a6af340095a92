#include "WebRequest.h"

#include "ConfigServer.h"
#include "NetModule.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine::net {

static_assert(CURL_ERROR_SIZE <= 256, "WebRequest::m_curlError is too small");

namespace {

constexpr std::size_t kMaxUrlLength = 8192;
constexpr RequestOptions kDefaults{};

// Log lines and errors stay on one line whatever a server or a document put in them.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string shortUrl(const std::string& url) {
    constexpr std::size_t kShown = 200;
    return oneLine(url.size() > kShown ? url.substr(0, kShown) + "..." : url);
}

/// Why `url` may not be fetched, or nothing. Only absolute http and https URLs are; `scheme`
/// receives the scheme of one that may.
std::optional<std::string> refusal(const std::string& url, std::string& scheme) {
    if (url.empty()) return "empty URL";
    if (url.size() > kMaxUrlLength) return "URL longer than " + std::to_string(kMaxUrlLength) + " characters";
    if (url.front() == '/') {
        // A path meant for the configuration server, formed while the game is offline.
        if (configServer().empty()) return "offline: no configuration server is set";
        return "not an absolute URL";
    }
    CURLU* parsed = curl_url();
    if (!parsed) return "out of memory";
    std::optional<std::string> problem;
    char* parsedScheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        problem = "malformed or relative URL";
    } else if (curl_url_get(parsed, CURLUPART_SCHEME, &parsedScheme, 0) != CURLUE_OK) {
        problem = "URL without a scheme";
    } else if (std::string_view(parsedScheme) != "http" && std::string_view(parsedScheme) != "https") {
        problem = "refused scheme '" + oneLine(parsedScheme) + "' (only http and https are fetched)";
    } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || !*host) {
        problem = "URL without a host";
    } else {
        scheme = parsedScheme; // libcurl hands it back in lower case
    }
    curl_free(parsedScheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return problem;
}

} // namespace

// libcurl calls these from inside NetModule::poll, on the main thread, only while the request is
// attached to the multi handle (it is detached before it can be freed).
struct TransferCallbacks {
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& request = *static_cast<WebRequest*>(self);
        const std::size_t bytes = size * count;
        // The body never grows past the cap, so the subtraction cannot wrap.
        if (bytes > request.m_options.maxBytes - request.m_body.size()) {
            request.m_isOverCap = true;
            return 0; // any short count makes libcurl stop with a write error
        }
        request.m_body.append(data, bytes);
        return bytes;
    }

    static int onProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto& request = *static_cast<WebRequest*>(self);
        if (total > 0)
            request.m_progress = std::clamp(static_cast<float>(now) / static_cast<float>(total), 0.0f, 0.99f);
        return 0;
    }
};

WebRequest::WebRequest(PrivateTag, std::string url, RequestOptions options)
    : m_url(std::move(url)), m_options(options) {
    if (m_options.connectTimeoutMs <= 0) m_options.connectTimeoutMs = kDefaults.connectTimeoutMs;
    if (m_options.totalTimeoutMs <= 0) m_options.totalTimeoutMs = kDefaults.totalTimeoutMs;
    m_options.maxRedirects = std::max(0, m_options.maxRedirects);
}

WebRequest::~WebRequest() {
    if (m_module) m_module->remove(*this);
}

std::shared_ptr<WebRequest> WebRequest::get(std::string url, RequestOptions options) {
    auto request = std::make_shared<WebRequest>(PrivateTag{}, std::move(url), options);
    std::string scheme;
    if (auto problem = refusal(request->m_url, scheme)) {
        // Offline is a way to play, not a fault: a path for the configuration server is refused
        // quietly when none is set.
        const bool offline = request->m_url.starts_with('/') && configServer().empty();
        request->fail(*problem, offline ? LogLevel::Info : LogLevel::Warning);
        return request;
    }
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        request->fail("no engine is running");
        return request;
    }
    if (!request->open(NetModule::of(*engine), scheme == "https"))
        request->fail("could not start the transfer");
    return request;
}

std::shared_ptr<WebRequest> WebRequest::getFromConfigServer(std::string_view path, RequestOptions options) {
    return get(configServer() + std::string(path), options);
}

float WebRequest::progress() const { return m_isDone ? 1.0f : m_progress; }

std::optional<DecodedImage> WebRequest::image() const {
    if (!m_isSucceeded) return std::nullopt;
    std::string problem;
    auto image = decodeImage(m_body, &problem);
    if (!image) Debug::logWarning("Image from ", shortUrl(m_url), ": ", problem);
    return image;
}

void WebRequest::abort() {
    if (m_isDone) return;
    if (m_module) m_module->remove(*this);
    fail("aborted", LogLevel::Info);
}

bool WebRequest::open(NetModule& module, bool isHttps) {
    module.start(); // libcurl's global set-up comes before its first handle
    m_easy = curl_easy_init();
    if (!m_easy) return false;
    CURL* h = m_easy;
    curl_easy_setopt(h, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Follow redirects, but never from https to http.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, isHttps ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(m_options.maxRedirects));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, m_options.totalTimeoutMs);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_options.maxBytes));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, ""); // every encoding libcurl can unpack
    curl_easy_setopt(h, CURLOPT_USERAGENT, "StuntDrive/1.0");
#if LIBCURL_VERSION_NUM >= 0x075700
    // Lets an abort (or the engine's shutdown) drop a transfer that is still resolving its host
    // instead of waiting for the resolver thread.
    curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_curlError);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &TransferCallbacks::onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &TransferCallbacks::onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_PRIVATE, this);
    if (!module.add(*this)) {
        curl_easy_cleanup(m_easy);
        m_easy = nullptr;
        return false;
    }
    return true;
}

void WebRequest::finish(int curlResult) {
    const auto result = static_cast<CURLcode>(curlResult);
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &m_responseCode);
    char* contentType = nullptr;
    if (curl_easy_getinfo(m_easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        m_contentType = oneLine(contentType).substr(0, 200);
    const std::string detail = oneLine(*m_curlError ? m_curlError : curl_easy_strerror(result));
    if (m_isOverCap || result == CURLE_FILESIZE_EXCEEDED) {
        fail("response too large (over the " + std::to_string(m_options.maxBytes) + "-byte cap)");
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        fail("timed out: " + detail);
    } else if (result == CURLE_TOO_MANY_REDIRECTS) {
        fail("too many redirects (more than " + std::to_string(m_options.maxRedirects) + ")");
    } else if (result == CURLE_UNSUPPORTED_PROTOCOL) {
        fail("refused redirect: " + detail);
    } else if (result == CURLE_PARTIAL_FILE) {
        fail("response cut short: " + detail);
    } else if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE) {
        fail("certificate not trusted: " + detail);
    } else if (result != CURLE_OK) {
        fail(detail);
    } else if (m_responseCode < 200 || m_responseCode > 299) {
        fail("HTTP " + std::to_string(m_responseCode));
    } else {
        m_isDone = true;
        m_isSucceeded = true;
        m_progress = 1.0f;
    }
}

void WebRequest::fail(std::string reason, LogLevel level) {
    m_body.clear();
    m_body.shrink_to_fit();
    m_error = oneLine(std::move(reason));
    m_isDone = true;
    m_isSucceeded = false;
    Debug::logAt(level, "GET ", shortUrl(m_url), " failed: ", m_error);
}

void WebRequest::detach(std::string reason) {
    // The module is going away with the engine: end without touching it again.
    m_module = nullptr;
    curl_easy_cleanup(m_easy);
    m_easy = nullptr;
    if (!m_isDone) fail(std::move(reason), LogLevel::Info);
}

} // namespace engine::net
