#pragma once
// FrameStats: how long frames take on the wall clock, as a player feels them. A frame's time runs
// from the end of the frame before it to its own end, so in a window it holds the wait for the
// display and any pause kept for a target frame rate; headless it is the frame's own work.
//
// The last frames are always kept (the on-screen figures read them); every frame of the run is
// kept only when asked (the figures printed at exit).

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    struct Summary {
        std::int64_t frames = 0;
        double fps = 0.0;
        double p50Ms = 0.0;
        double p95Ms = 0.0;
        double p99Ms = 0.0;
    };

    /// Frames kept for the recent figures (about two seconds at 60 fps).
    static constexpr std::size_t kRecentFrames = 128;

    void beginFrame(Clock::time_point now) {
        if (!m_hasLastEnd) m_lastEnd = now;
        m_hasLastEnd = true;
        m_frameStart = now;
    }
    void endFrame(Clock::time_point now) {
        record(std::chrono::duration<double>(now - m_lastEnd).count());
        m_lastEnd = now;
    }
    /// Adds one frame of `seconds`.
    void record(double seconds);

    /// Keeps every frame from now on, for summary().
    void keepWholeRun() { m_isKeepingWholeRun = true; }
    bool isKeepingWholeRun() const { return m_isKeepingWholeRun; }
    /// Every frame kept since keepWholeRun().
    Summary summary() const { return summarise(m_wholeRun); }
    /// The last kRecentFrames frames.
    Summary recent() const;
    std::int64_t frameCount() const { return m_frameCount; }
    /// When the frame running now began.
    Clock::time_point frameStart() const { return m_frameStart; }
    /// The last whole frame's time, 0 before the first.
    double lastFrameSeconds() const {
        return m_frameCount > 0 ? m_recent[(m_recentNext + kRecentFrames - 1) % kRecentFrames] : 0.0;
    }

    /// "60.0 fps, frame time p50 16.6 ms, p95 17.0 ms, p99 18.2 ms".
    static std::string describe(const Summary& summary);
    static Summary summarise(std::vector<float> seconds);

private:
    std::array<float, kRecentFrames> m_recent{};
    std::size_t m_recentNext = 0;
    std::int64_t m_frameCount = 0;
    std::vector<float> m_wholeRun;
    bool m_isKeepingWholeRun = false;
    bool m_hasLastEnd = false;
    Clock::time_point m_lastEnd{};
    Clock::time_point m_frameStart{};
};

} // namespace engine
