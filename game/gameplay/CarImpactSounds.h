#pragma once
// CarImpactSounds: what the player's car sounds like against the world. A thump on landing, as
// loud as the fall was fast; a crunch on a crash, as loud as the hit was hard; air rushing past
// while it flies (and a little at speed on the road); tyres squealing while they slide; a roar
// when the nitro lights (the top speed jumps).
// Each starts in the frame its event happens in.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class Rigidbody;
class VehicleController;
} // namespace engine

namespace game {

class CarImpactSounds : public engine::Behaviour {
    SD_COMPONENT(CarImpactSounds, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    engine::Ref<engine::VehicleController> vehicle;

    /// Falling slower than this (m/s) lands without a thump; a hit slower than the crash speed
    /// makes no crunch.
    static constexpr float kSoftLanding = 2.0f;
    static constexpr float kCrashSpeed = 4.0f;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    /// The loudness of the last thump and crunch started, 0..1.
    float lastThump() const { return m_lastThump; }
    float lastCrunch() const { return m_lastCrunch; }

private:
    engine::Ref<engine::AudioSource> m_thump;
    engine::Ref<engine::AudioSource> m_crunch;
    engine::Ref<engine::AudioSource> m_wind;
    engine::Ref<engine::AudioSource> m_squeal;
    engine::Ref<engine::AudioSource> m_nitro;
    float m_topSpeed = 0.0f;
    bool m_wasInTheAir = false;
    float m_fallSpeed = 0.0f;
    float m_lastThump = 0.0f;
    float m_lastCrunch = 0.0f;
};

} // namespace game
