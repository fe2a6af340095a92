/*
 * Turns the ticks charged to each phase and part into seconds, at a rate worked out when asked
 * from the counter and the steady clock since construction.
 */
#include "FrameTimer.h"

#include <thread>

namespace engine {

FrameTimer::FrameTimer() : m_originTicks(ticks()), m_originTime(std::chrono::steady_clock::now()) {}

double FrameTimer::secondsPerTick() const {
#if defined(__x86_64__) || defined(__i386__)
    // A rate measured over less than a millisecond is too coarse: wait that long once.
    auto elapsed = std::chrono::steady_clock::now() - m_originTime;
    if (elapsed < std::chrono::milliseconds(1)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1) - elapsed);
        elapsed = std::chrono::steady_clock::now() - m_originTime;
    }
    const std::uint64_t counted = ticks() - m_originTicks;
    // If 3,000,000 ticks pass in 1 ms, a tick lasts 0.001 / 3,000,000 s, about 0.33 ns. A counter
    // that has not moved gives 0 instead of a division by zero.
    return counted == 0 ? 0.0 : std::chrono::duration<double>(elapsed).count() / static_cast<double>(counted);
#else
    return std::chrono::duration<double>(std::chrono::steady_clock::duration(1)).count();
#endif
}

double FrameTimer::seconds(FramePhase phase, Part part) const {
    return static_cast<double>(m_ticks[static_cast<std::size_t>(phase)][static_cast<std::size_t>(part)]) *
           secondsPerTick();
}

double FrameTimer::seconds(Part part) const {
    std::uint64_t sum = 0;
    for (const auto& phase : m_ticks) sum += phase[static_cast<std::size_t>(part)];
    return static_cast<double>(sum) * secondsPerTick();
}

// The origin stays, so the rate is measured over an ever longer span.
void FrameTimer::reset() {
    m_ticks = {};
    m_frames = 0;
    m_clockReads = 0;
}

} // namespace engine
