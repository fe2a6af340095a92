#include "Time.h"

#include "Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool isValidScale(float scale) {
    if (std::isfinite(scale) && scale >= 0.0f) return true;
    Debug::logError("Time scale must be a finite value of 0 or more, not ", scale);
    return false;
}
} // namespace

void Time::setTimeScale(float scale) {
    if (!isValidScale(scale)) return;
    m_baseTimeScale = scale;
    refreshTimeScale();
}

void Time::holdTimeScale(std::string_view holder, float scale) {
    if (!isValidScale(scale)) return;
    auto hold = std::find_if(m_holds.begin(), m_holds.end(), [&](const TimeScaleHold& h) { return h.holder == holder; });
    if (hold != m_holds.end())
        hold->scale = scale;
    else
        m_holds.push_back({std::string(holder), scale});
    refreshTimeScale();
}

void Time::releaseTimeScale(std::string_view holder) {
    std::erase_if(m_holds, [&](const TimeScaleHold& h) { return h.holder == holder; });
    refreshTimeScale();
}

void Time::releaseAllTimeScaleHolds() {
    m_holds.clear();
    refreshTimeScale();
}

bool Time::isHoldingTimeScale(std::string_view holder) const {
    return std::any_of(m_holds.begin(), m_holds.end(), [&](const TimeScaleHold& h) { return h.holder == holder; });
}

void Time::refreshTimeScale() {
    m_timeScale = m_baseTimeScale;
    for (const TimeScaleHold& hold : m_holds)
        m_timeScale = std::min(m_timeScale, hold.scale);
}

void Time::setFixedDeltaTime(double seconds) {
    if (seconds > 0.0 && std::isfinite(seconds)) m_fixedDelta = seconds;
}

void Time::setMaximumDeltaTime(double seconds) {
    if (seconds > 0.0 && std::isfinite(seconds)) m_maximumDelta = seconds;
}

int Time::beginFrame(double realDelta, bool isGameClockRunning) {
    if (!std::isfinite(realDelta) || realDelta < 0.0) realDelta = 0.0;
    ++m_frameCount;
    m_real.delta = realDelta;
    m_real.elapsed += realDelta;
    // A long stall (a breakpoint, a loading hitch) must not turn into a burst of catch-up steps.
    m_game.delta = isGameClockRunning ? std::min(realDelta, m_maximumDelta) * static_cast<double>(m_timeScale) : 0.0;
    m_game.elapsed += m_game.delta;
    m_fixedAccumulator += m_game.delta;
    // A little slack so that frames of exactly 0.02 s run exactly one step despite rounding.
    const double slack = 1e-9;
    int steps = 0;
    while (m_fixedAccumulator + slack >= m_fixedDelta) {
        m_fixedAccumulator -= m_fixedDelta;
        ++steps;
    }
    if (m_fixedAccumulator < 0.0) m_fixedAccumulator = 0.0;
    return steps;
}

void Time::beginFixedStep() {
    m_isInFixedStep = true;
    m_fixedTime += m_fixedDelta;
}

} // namespace engine
