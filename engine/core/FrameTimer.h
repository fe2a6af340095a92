#pragma once
// FrameTimer: an optional account of where a frame's time goes, by phase and by who spends it:
// the engine itself, the physics world, or the game's own code. Benchmarks and profiling
// install one with Engine::setFrameTimer; without one, each phase of the frame costs one
// predictable branch and no clock is read.
//
// The time is charged to the innermost open Scope: the frame loop opens a Behaviours scope
// around each hook call of its walks, Component::invokeGuarded around timed calls, starts and
// the other lifecycle calls, the routine runner around each routine step, Event::invoke around
// each handler, and the physics world a Physics scope around its step. What no scope claims
// (the clocks, input, the modules' work, the UI's layout and hit tests, the walks' own
// bookkeeping, destruction, scene switches) is the engine's. A game hook called from inside the
// physics step (a trigger or collision callback) is the game's time, not the physics world's.
//
// Each scope reads the clock twice (the time-stamp counter, a few ns); that cost is in the
// figures, split between the two sides, and clockReads() says how many there were.

#include "FramePhase.h"

#include "ProcessStatic.h"

#include <array>
#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace engine {

class FrameTimer {
public:
    /// Who spends the time.
    enum class Part : std::uint8_t { Engine, Physics, Behaviours };
    static constexpr std::size_t kPartCount = 3;

    FrameTimer();

    /// Charges the time until the scope closes to `part`, when a timer is installed.
    class Scope {
    public:
        explicit Scope(Part part) : m_timer(s_active.get()) {
            if (m_timer) m_outer = m_timer->enter(part);
        }
        ~Scope() {
            if (m_timer) m_timer->enter(m_outer);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameTimer* m_timer;
        Part m_outer = Part::Engine;
    };

    /// The installed timer, or none.
    static FrameTimer* active() { return s_active.get(); }

    /// Seconds that `part` spent in `phase` over the frames timed since the last reset.
    double seconds(FramePhase phase, Part part) const;
    /// Seconds that `part` spent over the whole frame.
    double seconds(Part part) const;
    std::int64_t frames() const { return m_frames; }
    std::int64_t clockReads() const { return m_clockReads; }
    void reset();

private:
    friend class Engine;
    static std::uint64_t ticks() {
#if defined(__x86_64__) || defined(__i386__)
        return __rdtsc();
#else
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
    }
    static void install(FrameTimer* timer) { s_active = timer; }

    void beginPhase(FramePhase phase) {
        charge();
        m_phase = static_cast<std::size_t>(phase);
        m_isInFrame = true;
    }
    void endFrame() {
        charge();
        m_isInFrame = false;
        ++m_frames;
    }
    /// Makes `part` the one charged from now on; returns the one charged until now.
    Part enter(Part part) {
        const Part outer = m_part;
        if (part != outer) {
            charge();
            m_part = part;
        }
        return outer;
    }
    void charge() {
        const std::uint64_t now = ticks();
        ++m_clockReads;
        if (m_isInFrame) m_ticks[m_phase][static_cast<std::size_t>(m_part)] += now - m_mark;
        m_mark = now;
    }
    double secondsPerTick() const;

    // No timer is installed when an engine starts, whatever the one before left behind.
    inline static ProcessStatic<FrameTimer*> s_active{nullptr};

    std::array<std::array<std::uint64_t, kPartCount>, kFramePhaseCount> m_ticks{};
    std::uint64_t m_mark = 0;
    std::size_t m_phase = 0;
    Part m_part = Part::Engine;
    bool m_isInFrame = false;
    std::int64_t m_frames = 0;
    std::int64_t m_clockReads = 0;
    // The counter's rate, from how far it and the steady clock moved since the timer was made.
    std::uint64_t m_originTicks;
    std::chrono::steady_clock::time_point m_originTime;
};

} // namespace engine
