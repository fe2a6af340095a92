// The part of libcurl's interface the requests use, done by the browser's fetch: in the page the
// browser makes the connections (its own redirects, certificates, compression and same-origin
// rules). A transfer is started in the page's script, which keeps its answer until
// curl_multi_perform, called once per frame, hands the body to the request's write function.

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <emscripten.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

// The page's side: transfers by number in Module.sdFetches.
EM_JS(void, sd_fetch_start, (int id, const char* url, int timeoutMs), {
    Module.sdFetches = Module.sdFetches || {};
    const entry = {state : 0, status : 0, type : "", body : null, error : "", abort : new AbortController()};
    Module.sdFetches[id] = entry;
    const timer = setTimeout(() => { entry.timedOut = true; entry.abort.abort(); }, timeoutMs);
    fetch(UTF8ToString(url), {signal : entry.abort.signal, credentials : "same-origin"})
        .then(response => {
            entry.status = response.status;
            entry.type = response.headers.get("Content-Type") || "";
            return response.arrayBuffer();
        })
        .then(buffer => {
            entry.body = new Uint8Array(buffer);
            entry.state = 1;
        })
        .catch(error => {
            entry.error = entry.timedOut ? "timed out" : String(error && error.message || error);
            entry.state = entry.timedOut ? 3 : 2;
        })
        .finally(() => clearTimeout(timer));
});
// 0 running, 1 answered, 2 failed, 3 timed out.
EM_JS(int, sd_fetch_state, (int id), { return Module.sdFetches[id].state; });
EM_JS(int, sd_fetch_status, (int id), { return Module.sdFetches[id].status; });
EM_JS(int, sd_fetch_size, (int id), { const b = Module.sdFetches[id].body; return b ? b.length : 0; });
EM_JS(void, sd_fetch_copy, (int id, char* out), { HEAPU8.set(Module.sdFetches[id].body, out); });
EM_JS(char*, sd_fetch_text, (int id, int which), {
    const e = Module.sdFetches[id];
    return allocateUTF8(which == 0 ? e.type : e.error);
});
EM_JS(void, sd_fetch_drop, (int id), {
    const e = Module.sdFetches[id];
    if (e && e.state == 0) e.abort.abort();
    delete Module.sdFetches[id];
});

namespace {

struct Easy {
    int id = 0;
    std::string url;
    long timeoutMs = 15000;
    curl_off_t maxBytes = -1;
    curl_write_callback write = nullptr;
    void* writeData = nullptr;
    curl_xferinfo_callback progress = nullptr;
    void* progressData = nullptr;
    void* privateData = nullptr;
    char* errorBuffer = nullptr;
    bool isStarted = false;
    bool isDone = false;
    long status = 0;
    std::string contentType;
};

struct Multi {
    std::vector<Easy*> handles;
    std::deque<CURLMsg> done;
    CURLMsg current{};
};

// A transfer is known to the page by its handle's address: unique while the handle lives, and
// the page forgets the transfer when the handle goes.
int transferId(const Easy& easy) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(&easy)); }

void setError(Easy& easy, const std::string& text) {
    if (!easy.errorBuffer) return;
    std::strncpy(easy.errorBuffer, text.c_str(), CURL_ERROR_SIZE - 1);
    easy.errorBuffer[CURL_ERROR_SIZE - 1] = '\0';
}

char* takeText(int id, int which) {
    char* text = sd_fetch_text(id, which);
    std::string copy = text ? text : "";
    std::free(text);
    return strdup(copy.c_str());
}

/// Hands a finished transfer's body to the request; what the transfer ended with.
CURLcode deliver(Easy& easy, int state) {
    if (state == 3) {
        char* why = takeText(easy.id, 1);
        setError(easy, why);
        std::free(why);
        return CURLE_OPERATION_TIMEDOUT;
    }
    if (state == 2) {
        char* why = takeText(easy.id, 1);
        setError(easy, std::string("the browser could not fetch it: ") + why);
        std::free(why);
        return CURLE_COULDNT_CONNECT;
    }
    easy.status = sd_fetch_status(easy.id);
    char* type = takeText(easy.id, 0);
    easy.contentType = type;
    std::free(type);
    const int size = sd_fetch_size(easy.id);
    if (easy.maxBytes >= 0 && size > easy.maxBytes) return CURLE_FILESIZE_EXCEEDED;
    std::vector<char> body(static_cast<std::size_t>(size) + 1);
    if (size > 0) sd_fetch_copy(easy.id, body.data());
    if (easy.progress) easy.progress(easy.progressData, size, size, 0, 0);
    if (size > 0 && easy.write &&
        easy.write(body.data(), 1, static_cast<std::size_t>(size), easy.writeData) != static_cast<std::size_t>(size))
        return CURLE_WRITE_ERROR;
    return CURLE_OK;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long) { return CURLE_OK; }
void curl_free(void* p) { std::free(p); }

CURL* curl_easy_init(void) { return new Easy(); }
void curl_easy_cleanup(CURL* handle) {
    auto* easy = static_cast<Easy*>(handle);
    if (!easy) return;
    if (easy->isStarted) sd_fetch_drop(easy->id);
    delete easy;
}
const char* curl_easy_strerror(CURLcode code) {
    switch (code) {
    case CURLE_OK: return "No error";
    case CURLE_OPERATION_TIMEDOUT: return "Timeout was reached";
    case CURLE_WRITE_ERROR: return "Failed writing received data";
    case CURLE_FILESIZE_EXCEEDED: return "Maximum file size exceeded";
    default: return "The browser could not fetch it";
    }
}

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    auto& easy = *static_cast<Easy*>(handle);
    va_list args;
    va_start(args, option);
    switch (option) {
    case CURLOPT_URL: easy.url = va_arg(args, const char*); break;
    case CURLOPT_TIMEOUT_MS: easy.timeoutMs = va_arg(args, long); break;
    case CURLOPT_MAXFILESIZE_LARGE: easy.maxBytes = va_arg(args, curl_off_t); break;
    case CURLOPT_WRITEFUNCTION: easy.write = va_arg(args, curl_write_callback); break;
    case CURLOPT_WRITEDATA: easy.writeData = va_arg(args, void*); break;
    case CURLOPT_XFERINFOFUNCTION: easy.progress = va_arg(args, curl_xferinfo_callback); break;
    case CURLOPT_XFERINFODATA: easy.progressData = va_arg(args, void*); break;
    case CURLOPT_PRIVATE: easy.privateData = va_arg(args, void*); break;
    case CURLOPT_ERRORBUFFER: easy.errorBuffer = va_arg(args, char*); break;
    default: break; // protocols, redirects, certificates, encodings: the browser's own rules
    }
    va_end(args);
    return CURLE_OK;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    auto& easy = *static_cast<Easy*>(handle);
    va_list args;
    va_start(args, info);
    CURLcode result = CURLE_OK;
    switch (info) {
    case CURLINFO_RESPONSE_CODE: *va_arg(args, long*) = easy.status; break;
    case CURLINFO_CONTENT_TYPE: *va_arg(args, char**) = easy.contentType.empty() ? nullptr : easy.contentType.data(); break;
    case CURLINFO_PRIVATE: *va_arg(args, void**) = easy.privateData; break;
    default: result = CURLE_UNKNOWN_OPTION; break;
    }
    va_end(args);
    return result;
}

CURLM* curl_multi_init(void) { return new Multi(); }
CURLMcode curl_multi_cleanup(CURLM* multi) {
    delete static_cast<Multi*>(multi);
    return CURLM_OK;
}
CURLMcode curl_multi_add_handle(CURLM* handle, CURL* easyHandle) {
    auto& multi = *static_cast<Multi*>(handle);
    auto* easy = static_cast<Easy*>(easyHandle);
    if (!easy || easy->isStarted) return CURLM_BAD_EASY_HANDLE;
    easy->id = transferId(*easy);
    easy->isStarted = true;
    sd_fetch_start(easy->id, easy->url.c_str(), static_cast<int>(std::max(1L, easy->timeoutMs)));
    multi.handles.push_back(easy);
    return CURLM_OK;
}
CURLMcode curl_multi_remove_handle(CURLM* handle, CURL* easyHandle) {
    auto& multi = *static_cast<Multi*>(handle);
    std::erase(multi.handles, static_cast<Easy*>(easyHandle));
    std::erase_if(multi.done, [easyHandle](const CURLMsg& m) { return m.easy_handle == easyHandle; });
    return CURLM_OK;
}
CURLMcode curl_multi_perform(CURLM* handle, int* running) {
    auto& multi = *static_cast<Multi*>(handle);
    int stillRunning = 0;
    for (Easy* easy : multi.handles) {
        if (easy->isDone) continue;
        const int state = sd_fetch_state(easy->id);
        if (state == 0) {
            ++stillRunning;
            continue;
        }
        easy->isDone = true;
        CURLMsg message{};
        message.msg = CURLMSG_DONE;
        message.easy_handle = easy;
        message.data.result = deliver(*easy, state);
        multi.done.push_back(message);
    }
    if (running) *running = stillRunning;
    return CURLM_OK;
}
CURLMcode curl_multi_poll(CURLM*, struct curl_waitfd*, unsigned int, int, int* ready) {
    // The page cannot wait: its answers arrive between frames.
    if (ready) *ready = 0;
    return CURLM_OK;
}
CURLMsg* curl_multi_info_read(CURLM* handle, int* queued) {
    auto& multi = *static_cast<Multi*>(handle);
    if (multi.done.empty()) {
        if (queued) *queued = 0;
        return nullptr;
    }
    multi.current = multi.done.front();
    multi.done.pop_front();
    if (queued) *queued = static_cast<int>(multi.done.size());
    return &multi.current;
}

// URLs: only what the requests ask of one (the scheme and the host of an absolute URL).
struct Curl_URL {
    std::string scheme;
    std::string host;
};

CURLU* curl_url(void) { return new Curl_URL(); }
void curl_url_cleanup(CURLU* url) { delete url; }
CURLUcode curl_url_set(CURLU* url, CURLUPart what, const char* part, unsigned int) {
    if (what != CURLUPART_URL || !part) return CURLUE_UNSUPPORTED_SCHEME;
    const std::string text = part;
    const std::size_t colon = text.find("://");
    if (colon == std::string::npos || colon == 0) return CURLUE_BAD_SCHEME;
    url->scheme = text.substr(0, colon);
    std::transform(url->scheme.begin(), url->scheme.end(), url->scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string authority = text.substr(colon + 3, text.find_first_of("/?#", colon + 3) - (colon + 3));
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (!authority.empty() && authority.front() == '[') authority = authority.substr(0, authority.find(']') + 1);
    else authority = authority.substr(0, authority.find(':'));
    url->host = authority;
    return CURLUE_OK;
}
CURLUcode curl_url_get(CURLU* url, CURLUPart what, char** part, unsigned int) {
    const std::string* value = what == CURLUPART_SCHEME ? &url->scheme : what == CURLUPART_HOST ? &url->host : nullptr;
    if (!value) return CURLUE_UNKNOWN_PART;
    if (value->empty()) return what == CURLUPART_HOST ? CURLUE_NO_HOST : CURLUE_NO_SCHEME;
    *part = strdup(value->c_str());
    return CURLUE_OK;
}

} // extern "C"
