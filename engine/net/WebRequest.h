#pragma once
// Asynchronous HTTP(S) GET of text and images. A request starts at once and never blocks the
// frame: the engine's NetModule moves every transfer forward once per frame. A routine waits
// for one with co_await:
//
//     engine::Routine Loader::fetch() {
//         auto request = engine::net::WebRequest::get(engine::net::configServer() + "/a.xml");
//         co_await request;
//         if (request->succeeded()) use(request->text());
//         else Debug::logWarning(request->error());
//     }
//
// Only http and https are fetched (redirects included, and never from https down to http);
// certificates are verified; every request has a connect and a total timeout, a cap on the
// body and a limit on redirects. Anything that goes wrong ends the request with a one-line
// error() and a warning in the log; nothing is thrown.
//
// A request belongs to whoever holds the shared_ptr: dropping the last one aborts the
// transfer. Requests still running when the Engine goes away end at once as aborted.
// Requests are made, read and dropped on the main thread only.

#include "ConfigServer.h"
#include "DecodedImage.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

typedef void CURL; // libcurl's own declaration; keeps <curl/curl.h> out of this header

namespace engine::net {

class NetModule;

struct RequestOptions {
    /// Connect timeout; 0 or less takes the default (a request always has one).
    long connectTimeoutMs = 5000;
    /// Whole-transfer timeout, redirects included; 0 or less takes the default.
    long totalTimeoutMs = 15000;
    /// Response body cap (after decompression); a longer body fails the request.
    std::size_t maxBytes = 4 << 20;
    /// Redirects followed at most; negative counts as 0.
    int maxRedirects = 3;
};

class WebRequest : public AsyncWork {
    struct PrivateTag {};

public:
    /// Starts a GET of `url`. A URL that is not absolute http(s), or one under the configuration
    /// server while the game is offline, gives a request that has already failed.
    static std::shared_ptr<WebRequest> get(std::string url, RequestOptions options = {});
    /// GET of configServer() + `path` (a path that starts with '/').
    static std::shared_ptr<WebRequest> getFromConfigServer(std::string_view path, RequestOptions options = {});

    WebRequest(PrivateTag, std::string url, RequestOptions options);
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const override { return m_isDone; }
    /// 0 to 1 while the body arrives (0 while its length is unknown), 1 once done.
    float progress() const override;
    /// Done, transfer complete, HTTP status 200-299, within the caps.
    bool succeeded() const { return m_isSucceeded; }
    /// The final HTTP status; 0 when no HTTP response arrived.
    long responseCode() const { return m_responseCode; }
    /// The response's Content-Type as the server sent it ("text/xml; charset=utf-8"); empty when
    /// it sent none or no response arrived.
    const std::string& contentType() const { return m_contentType; }
    /// The body; empty unless succeeded.
    const std::string& text() const { return m_body; }
    /// The body handed over to the caller (no copy of a large one); text() is empty afterwards.
    std::string takeText() { return std::move(m_body); }
    /// Empty when succeeded or still running; otherwise one line saying why it failed.
    const std::string& error() const { return m_error; }
    /// The body decoded as PNG or JPEG; nothing (and a warning) unless succeeded and decodable.
    std::optional<DecodedImage> image() const;
    const std::string& url() const { return m_url; }
    /// Stops the transfer; the request is done with the error "aborted". No effect once done.
    void abort();

private:
    friend class NetModule;

    bool open(NetModule& module, bool isHttps);
    void finish(int curlResult);
    void fail(std::string reason, LogLevel level = LogLevel::Warning);
    void detach(std::string reason);
    friend struct TransferCallbacks;

    std::string m_url;
    RequestOptions m_options;
    std::string m_body;
    std::string m_contentType;
    std::string m_error;
    long m_responseCode = 0;
    float m_progress = 0.0f;
    bool m_isDone = false;
    bool m_isSucceeded = false;
    bool m_isOverCap = false;
    NetModule* m_module = nullptr; // set while the transfer runs
    // On the game clock: when the answer is due, and libcurl's result once the transfer ended.
    double m_dueAt = 0.0;
    std::optional<int> m_transferResult;
    CURL* m_easy = nullptr;
    char m_curlError[256] = {}; // CURL_ERROR_SIZE
};

} // namespace engine::net
