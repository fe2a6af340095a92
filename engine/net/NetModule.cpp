#include "NetModule.h"

#include "WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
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

void NetModule::deliverOnGameClock(double latencySeconds, double waitLimitSeconds) {
    m_isOnGameClock = true;
    m_latency = std::max(0.0, latencySeconds);
    m_waitLimit = std::max(0.0, waitLimitSeconds);
}

bool NetModule::add(WebRequest& request) {
    start();
    if (!m_multi || curl_multi_add_handle(m_multi, request.m_easy) != CURLM_OK) return false;
    request.m_module = this;
    if (Engine* engine = Engine::currentOrNull()) request.m_dueAt = engine->time().unscaledTime() + m_latency;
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
    perform();
    if (m_isOnGameClock) deliverDue();
}

void NetModule::perform() {
    int running = 0;
    curl_multi_perform(m_multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        const CURLcode result = message->data.result;
        if (m_isOnGameClock) {
            request->m_transferResult = result; // delivered on its frame
            continue;
        }
        request->finish(result);
        remove(*request);
    }
}

void NetModule::deliverDue() {
    using Clock = std::chrono::steady_clock;
    const double now = Engine::current().time().unscaledTime();
    auto isDue = [now](const WebRequest* r) { return r->m_dueAt <= now; };
    // The frame that delivers waits for the answers due in it; a late server costs wall time only.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_waitLimit));
    auto isWaiting = [&] {
        return std::any_of(m_active.begin(), m_active.end(),
                           [&](const WebRequest* r) { return isDue(r) && !r->m_transferResult; });
    };
    while (isWaiting() && Clock::now() < deadline) {
        int ready = 0;
        curl_multi_poll(m_multi, nullptr, 0, 10, &ready);
        perform();
    }
    // In the order the requests started, so two runs see their answers in the same order.
    for (WebRequest* request : std::vector<WebRequest*>(m_active)) {
        if (!isDue(request)) continue;
        if (request->m_transferResult) {
            request->finish(*request->m_transferResult);
            remove(*request);
            continue;
        }
        Debug::logError("GET ", request->url(), " had no answer after ", m_waitLimit,
                        " s of waiting; a run on the game clock cannot go on without it, so it ends here");
        remove(*request);
        request->fail("no answer in time", LogLevel::Info);
        Engine::current().application().quitWithFailure();
    }
}

} // namespace engine::net
