#pragma once
// The engine's side of web requests: one libcurl multi handle, moved forward at the start of
// every frame (non-blocking: it only does what the sockets allow). Added to an Engine by the
// first request; when the Engine goes away every transfer still running is aborted on the spot.
//
// Answers reach the game as they arrive (a window's real time), or, for runs that must replay
// exactly (headless), on the frame the game clock decides: a fixed simulated latency after the
// request started, measured on the engine's unscaled clock. That frame waits for the real answer
// if it has not come yet, up to a wall-time limit; past it the run ends with a failing status and
// an error line naming the request.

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

    /// Delivers every answer `latencySeconds` of unscaled game time after its request started,
    /// waiting at most `waitLimitSeconds` of wall time for a late one.
    void deliverOnGameClock(double latencySeconds = kGameClockLatency, double waitLimitSeconds = kGameClockWaitLimit);
    bool isOnGameClock() const { return m_isOnGameClock; }
    static constexpr double kGameClockLatency = 0.25;
    static constexpr double kGameClockWaitLimit = 20.0;

private:
    friend class WebRequest;

    /// Makes the transfers' multi handle, on the first request: a run that fetches nothing never
    /// loads libcurl.
    void start();
    bool add(WebRequest& request);
    void remove(WebRequest& request);
    /// Moves the transfers on once; the ones libcurl finished are marked (real time: delivered).
    void perform();
    /// Game clock: waits for the transfers due now, then delivers them in the order they started.
    void deliverDue();

    CURLM* m_multi = nullptr;
    bool m_isStarted = false;
    std::vector<WebRequest*> m_active;
    bool m_isOnGameClock = false;
    double m_latency = kGameClockLatency;
    double m_waitLimit = kGameClockWaitLimit;
};

} // namespace engine::net
