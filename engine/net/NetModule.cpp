/*
 * Drives all web transfers of an engine through one libcurl multi handle. A request joins the
 * active list in add, poll moves the transfers on and finishes those that ended, and remove takes
 * a request out and frees its easy handle. The list does not own its requests, so each must be
 * removed or detached before it is destroyed.
 */
#include "NetModule.h"

#include "WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine::net {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

NetModule::NetModule() = default;

NetModule::~NetModule() {
    // No waiting for servers here: every transfer still running ends now.
    for (WebRequest* request : std::exchange(m_active, {})) {
        curl_multi_remove_handle(m_multi, request->m_easy);
        request->detach("aborted: the engine shut down");
    }
    if (m_multi) curl_multi_cleanup(m_multi);
}

NetModule& NetModule::of(Engine& engine) {
    if (auto* module = engine.module<NetModule>()) return *module;
    return engine.addModule<NetModule>();
}

void NetModule::start() {
    if (m_isStarted) return;
    // Set before the outcome is known: if no handle can be made, later calls do not retry and add
    // returns false.
    m_isStarted = true;
    initCurlOnce();
    m_multi = curl_multi_init();
}

bool NetModule::add(WebRequest& request) {
    start();
    if (!m_multi || curl_multi_add_handle(m_multi, request.m_easy) != CURLM_OK) return false;
    request.m_module = this;
    m_active.push_back(&request);
    return true;
}

void NetModule::remove(WebRequest& request) {
    curl_multi_remove_handle(m_multi, request.m_easy);
    curl_easy_cleanup(request.m_easy);
    request.m_easy = nullptr;
    request.m_module = nullptr;
    std::erase(m_active, &request);
}

void NetModule::poll() {
    if (m_active.empty()) return;
    int running = 0;
    curl_multi_perform(m_multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // Copied out because the message does not outlive the handle's removal; finish goes before
        // remove since it still queries the easy handle.
        const CURLcode result = message->data.result;
        request->finish(result);
        remove(*request);
    }
}

} // namespace engine::net
