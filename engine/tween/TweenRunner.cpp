/*
 * Plays one rotation tween at a time by moving the object's orientation from a start to a target.
 * playRotation stores the settings; each update then waits out the delay, adds the frame's time
 * and applies the eased fraction. A looping tween wraps round and goes on until it is stopped or
 * replaced.
 */
#include "TweenRunner.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

void TweenRunner::playRotation(const RotationTween& tween) {
    m_rotation = PlayingRotation{tween};
    // Without a delay the tween begins from the orientation the object has now.
    if (tween.delay <= 0.0f) {
        const Transform& t = transform();
        m_rotation->from = tween.isLocal ? t.localRotation() : t.rotation();
        m_rotation->hasBegun = true;
    }
}

void TweenRunner::stopAll() {
    m_rotation.reset();
}

void TweenRunner::apply(const PlayingRotation& r, float fraction) {
    const float eased = ease(r.settings.ease, fraction);
    const glm::quat& a = r.isReturning ? r.settings.target : r.from;
    const glm::quat& b = r.isReturning ? r.from : r.settings.target;
    const glm::quat q = glm::slerp(a, b, eased);
    Transform& t = transform();
    if (r.settings.isLocal) {
        t.setLocalRotation(q);
    } else {
        t.setRotation(q);
    }
}

void TweenRunner::update() {
    if (!m_rotation) return;
    PlayingRotation& r = *m_rotation;
    float dt = static_cast<float>(time().deltaTime());
    if (!r.hasBegun) {
        r.waited += dt;
        if (r.waited < r.settings.delay) return;
        // The part of the frame past the delay counts towards the turn: delay 0.5 and waited 0.52
        // leave 0.02.
        dt = r.waited - r.settings.delay;
        const Transform& t = transform();
        r.from = r.settings.isLocal ? t.localRotation() : t.rotation();
        r.hasBegun = true;
    }
    const float duration = r.settings.duration;
    r.elapsed += dt;
    if (r.elapsed < duration) {
        apply(r, r.elapsed / duration);
        return;
    }
    switch (r.settings.loop) {
    case LoopType::None:
        apply(r, 1.0f);
        // `r` refers into m_rotation, so nothing may use it after the reset.
        m_rotation.reset();
        return;
    case LoopType::Loop:
        // Keeps the overshoot, so the rhythm does not drift: 2.3 at duration 1 goes on from 0.3.
        r.elapsed = std::fmod(r.elapsed, duration);
        break;
    case LoopType::PingPong: {
        // A long frame may cover several swings; each completed swing turns the direction round.
        const auto swings = static_cast<long long>(r.elapsed / duration);
        // With elapsed 2.5 and duration 1, two swings are done: 0.5 remains and the direction is
        // unchanged.
        r.elapsed -= static_cast<float>(swings) * duration;
        if (swings % 2 == 1) r.isReturning = !r.isReturning;
        break;
    }
    }
    apply(r, r.elapsed / duration);
}

} // namespace engine::tween
