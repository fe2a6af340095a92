// The libcurl functions the engine calls, each forwarding to the library, which is opened on
// the first call: a run that fetches nothing never loads libcurl nor the TLS, compression and
// name libraries behind it. Without the library each returns libcurl's own failure value, so a
// request fails with a clear error and the game runs on.

#include "engine/core/LazyLibrary.h"

// Here the functions are defined, not called: no type-checking wrappers around their names.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>

namespace {

engine::LazyLibrary& curl() {
    static engine::LazyLibrary library("libcurl.so.4", "libcurl");
    return library;
}

// Every option and information value libcurl takes is a long, a curl_off_t, a pointer or a
// function pointer: on this platform all are passed alike, so one word forwards any of them.
static_assert(sizeof(long) == sizeof(void*) && sizeof(curl_off_t) == sizeof(void*));

} // namespace

#define SD_CURL_FORWARD(name, failed, ...)                                                          \
    static auto* const real = engine::lazyFunction<decltype(::name)>(curl(), #name);                \
    return real ? real(__VA_ARGS__) : failed
#define SD_CURL_FORWARD_VOID(name, ...)                                                             \
    static auto* const real = engine::lazyFunction<decltype(::name)>(curl(), #name);                \
    if (real) real(__VA_ARGS__)

extern "C" {

CURLcode curl_global_init(long flags) { SD_CURL_FORWARD(curl_global_init, CURLE_FAILED_INIT, flags); }
void curl_free(void* p) { SD_CURL_FORWARD_VOID(curl_free, p); }

CURL* curl_easy_init(void) { SD_CURL_FORWARD(curl_easy_init, nullptr); }
void curl_easy_cleanup(CURL* handle) { SD_CURL_FORWARD_VOID(curl_easy_cleanup, handle); }
const char* curl_easy_strerror(CURLcode code) { SD_CURL_FORWARD(curl_easy_strerror, "libcurl is not available", code); }

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    va_list args;
    va_start(args, option);
    void* value = va_arg(args, void*);
    va_end(args);
    SD_CURL_FORWARD(curl_easy_setopt, CURLE_FAILED_INIT, handle, option, value);
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    SD_CURL_FORWARD(curl_easy_getinfo, CURLE_FAILED_INIT, handle, info, out);
}

CURLM* curl_multi_init(void) { SD_CURL_FORWARD(curl_multi_init, nullptr); }
CURLMcode curl_multi_cleanup(CURLM* multi) { SD_CURL_FORWARD(curl_multi_cleanup, CURLM_INTERNAL_ERROR, multi); }
CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
    SD_CURL_FORWARD(curl_multi_add_handle, CURLM_INTERNAL_ERROR, multi, handle);
}
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
    SD_CURL_FORWARD(curl_multi_remove_handle, CURLM_INTERNAL_ERROR, multi, handle);
}
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    SD_CURL_FORWARD(curl_multi_perform, CURLM_INTERNAL_ERROR, multi, running);
}
CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int* ready) {
    SD_CURL_FORWARD(curl_multi_poll, CURLM_INTERNAL_ERROR, multi, extra, extraCount, timeoutMs, ready);
}
CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) { SD_CURL_FORWARD(curl_multi_info_read, nullptr, multi, queued); }

CURLU* curl_url(void) { SD_CURL_FORWARD(curl_url, nullptr); }
void curl_url_cleanup(CURLU* url) { SD_CURL_FORWARD_VOID(curl_url_cleanup, url); }
CURLUcode curl_url_get(CURLU* url, CURLUPart what, char** part, unsigned int flags) {
    SD_CURL_FORWARD(curl_url_get, CURLUE_OUT_OF_MEMORY, url, what, part, flags);
}
CURLUcode curl_url_set(CURLU* url, CURLUPart what, const char* part, unsigned int flags) {
    SD_CURL_FORWARD(curl_url_set, CURLUE_OUT_OF_MEMORY, url, what, part, flags);
}

} // extern "C"
