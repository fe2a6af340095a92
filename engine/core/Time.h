#pragma once
// Game time. Two clocks: the real clock follows the wall clock (or the frame time a test hands
// in), the game clock follows it times the time scale, after the frame time has been capped.
// Fixed steps of 0.02 s of game time come out of an accumulator, so a slow frame runs several
// steps and a frame at time scale 0 runs none.
//
// The time scale in force is the lowest of the holds that are up (1 with none). Each screen or
// state that slows or stops the game holds its own scale under its name and releases that hold
// when it goes, so two screens that overlap never undo each other: closing the one on top leaves
// the other's hold in force. A scene change clears every hold.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One clock: elapsed seconds and the seconds added by the current frame.
struct Clock {
    double elapsed = 0.0;
    double delta = 0.0;
};

/// One holder's claim on the time scale.
struct TimeScaleHold {
    std::string holder;
    float scale = 1.0f;
};

class Time {
public:
    static constexpr double kDefaultFixedDelta = 0.02;
    static constexpr double kDefaultMaximumDelta = 1.0 / 3.0;

    /// Seconds of game time since start; inside a fixed step, the time of that step.
    double time() const { return m_isInFixedStep ? m_fixedTime : m_game.elapsed; }
    /// Game seconds of this frame; inside a fixed step, the fixed step.
    double deltaTime() const { return m_isInFixedStep ? m_fixedDelta : m_game.delta; }
    double unscaledTime() const { return m_real.elapsed; }
    double unscaledDeltaTime() const { return m_real.delta; }
    double fixedDeltaTime() const { return m_fixedDelta; }
    double fixedTime() const { return m_fixedTime; }
    double maximumDeltaTime() const { return m_maximumDelta; }
    /// The scale in force: the lowest hold, and no higher than the base scale.
    float timeScale() const { return m_timeScale; }
    /// Frames begun since start; the first frame is 1.
    std::int64_t frameCount() const { return m_frameCount; }
    bool isInFixedStep() const { return m_isInFixedStep; }

    /// The base scale under every hold (1 unless a tool or test changes it). Any value of 0 or
    /// more; a negative or non-finite value is refused (and logged). The game holds instead.
    void setTimeScale(float scale);
    float baseTimeScale() const { return m_baseTimeScale; }

    /// Holds the time scale at `scale` for `holder`, replacing that holder's earlier hold.
    /// A negative or non-finite value is refused (and logged).
    void holdTimeScale(std::string_view holder, float scale);
    /// Takes back `holder`'s hold; nothing happens when it holds none.
    void releaseTimeScale(std::string_view holder);
    /// Takes back every hold (a scene change does).
    void releaseAllTimeScaleHolds();
    bool isHoldingTimeScale(std::string_view holder) const;
    /// The holds that are up, in the order they were first taken.
    const std::vector<TimeScaleHold>& timeScaleHolds() const { return m_holds; }
    void setFixedDeltaTime(double seconds);
    void setMaximumDeltaTime(double seconds);

    const Clock& gameClock() const { return m_game; }
    const Clock& realClock() const { return m_real; }

private:
    friend class Engine;
    /// Starts a frame of `realDelta` seconds; returns the number of fixed steps it owes.
    int beginFrame(double realDelta, bool isGameClockRunning = true);
    void beginFixedStep();
    void endFixedStep() { m_isInFixedStep = false; }
    void refreshTimeScale();

    Clock m_real;
    Clock m_game;
    double m_fixedAccumulator = 0.0;
    double m_fixedTime = 0.0;
    double m_fixedDelta = kDefaultFixedDelta;
    double m_maximumDelta = kDefaultMaximumDelta;
    float m_timeScale = 1.0f;
    float m_baseTimeScale = 1.0f;
    std::vector<TimeScaleHold> m_holds;
    std::int64_t m_frameCount = 0;
    bool m_isInFixedStep = false;
};

} // namespace engine
