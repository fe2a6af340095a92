#pragma once
// The engine's side of web requests: one libcurl multi handle, moved forward at the start of
// every frame (non-blocking: it only does what the sockets allow). Added to an Engine by the
// first request; when the Engine goes away every transfer still running is aborted on the spot.

#include "engine/core/Engine.h"

#include <vector>

typedef void CURLM; // libcurl's own declaration

namespace engine::net {

class WebRequest;

class NetModule : public EngineModule {
public:
    NetModule();
    ~NetModule() override;
    NetModule(const NetModule&) = delete;
    NetModule& operator=(const NetModule&) = delete;

    /// The engine's module, added on first use. The game adds it at start-up; anything else
    /// gets it from its first request (which must then not come from another module's hook,
    /// as the engine may be walking its module list).
    static NetModule& of(Engine& engine);

    void beginFrame() override { poll(); }
    /// Advances every transfer and finishes the ones that ended. Main thread only.
    void poll();
    /// Transfers still running.
    std::size_t activeCount() const { return m_active.size(); }

private:
    friend class WebRequest;

    /// Makes the transfers' multi handle, on the first request: a run that fetches nothing never
    /// loads libcurl.
    void start();
    bool add(WebRequest& request);
    void remove(WebRequest& request);

    CURLM* m_multi = nullptr;
    bool m_isStarted = false;
    std::vector<WebRequest*> m_active;
};

} // namespace engine::net
