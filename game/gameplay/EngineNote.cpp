#include "EngineNote.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/VehicleController.h"
#include "game/state/GameMixer.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// How quickly the revs reach what the road and the throttle ask, per second: slower on the
// ground, where the car's weight holds them, than in the air.
constexpr float kRevsFollowGround = 6.0f;
constexpr float kRevsFollowAir = 3.0f;
// What the throttle adds to the revs on the ground, and where they climb to with it in the air.
constexpr float kThrottleLift = 0.15f;
constexpr float kFreeRevs = 0.95f;
// On landing the revs drop by this much and the note swells, fading over about a quarter second.
constexpr float kLandingSag = 0.2f;
constexpr float kSwellFade = 4.0f;

float follow(float value, float target, float rate, float dt) {
    return value + (target - value) * (1.0f - std::exp(-rate * dt));
}

} // namespace

SD_PROPERTY_TABLE(EngineNote)

void EngineNote::awake() {
    auto& source = gameObject().addComponent<engine::AudioSource>();
    source.loop = true;
    source.playOnAwake = false;
    source.volume = 0.0f;
    source.outputAudioMixerGroup = GameMixer::effects();
    m_source = &source;
}

void EngineNote::onEnable() {
    m_revs = 0.0f;
    m_swell = 0.0f;
    m_wasInTheAir = false;
    if (!m_source) return;
    // Made when the car first drives, from the voice the scene gave it.
    if (!m_source->clip) m_source->clip = engine::sounds::engineHum(voice);
    m_source->volume = 0.0f;
    m_source->play();
}

void EngineNote::lateUpdate() {
    if (!m_source || !vehicle) return;
    const float dt = static_cast<float>(engine::time().deltaTime());
    // A paused game stands still, and so does its engine: silent until the clock runs again.
    if (dt <= 0.0f) {
        m_source->volume = 0.0f;
        return;
    }
    const engine::VehicleController& car = *vehicle;
    const float throttle = std::clamp(std::fabs(car.appliedInput().throttle), 0.0f, 1.0f);
    const float road = std::clamp(std::fabs(car.currentSpeed()) / std::max(1.0f, car.topSpeed()), 0.0f, 1.0f);
    const bool isInTheAir = car.groundedWheelCount() == 0;
    if (m_wasInTheAir && !isInTheAir) {
        m_revs = std::max(0.0f, m_revs - kLandingSag);
        m_swell = 1.0f;
    }
    m_wasInTheAir = isInTheAir;

    const float target = isInTheAir ? (throttle > 0.1f ? kFreeRevs : 0.25f * m_revs)
                                    : std::min(1.0f, road * (1.0f - kThrottleLift) + throttle * kThrottleLift);
    m_revs = follow(m_revs, target, isInTheAir ? kRevsFollowAir : kRevsFollowGround, dt);
    m_swell = follow(m_swell, 0.0f, kSwellFade, dt);

    m_source->pitch = idlePitch + (topPitch - idlePitch) * m_revs;
    // Under load the engine is loud; spinning free in the air it thins out.
    const float load = isInTheAir ? 0.55f : 0.75f + 0.25f * throttle;
    m_source->volume = std::clamp((0.25f + 0.35f * m_revs) * load * (1.0f + 0.6f * m_swell), 0.0f, 1.0f);
}

} // namespace game
