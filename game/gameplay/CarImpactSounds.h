#pragma once
// CarImpactSounds: what the player's car sounds like against the world. A thump on landing, as
// loud as the fall was fast; a crunch on a crash, as loud as the speed the hit took off the car
// and as the dents it made; metal grinding while the body slides along a wall, a rail or the
// road, as loud as it slides fast; air rushing past while it flies (and a little at speed on the
// road); tyres squealing while they slide; a roar when the nitro lights (the top speed jumps).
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
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::VehicleController>, vehicle);

    /// Falling slower than this (m/s) lands without a thump; a hit that takes less than the
    /// crash speed off the car makes no crunch (a cone knocked aside takes almost nothing); the
    /// body sliding slower than the scrape speed along what it touches grinds silently.
    static constexpr float kSoftLanding = 2.0f;
    static constexpr float kCrashSpeed = 4.0f;
    static constexpr float kScrapeSpeed = 1.5f;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    /// The loudness of the last thump and crunch started, 0..1.
    float lastThump() const { return m_lastThump; }
    float lastCrunch() const { return m_lastCrunch; }
    /// How loud the scrape is now, 0..1.
    float scrape() const;

private:
    void crunch(const engine::VehicleController& car);

    engine::Ref<engine::AudioSource> m_thump;
    engine::Ref<engine::AudioSource> m_crunch;
    engine::Ref<engine::AudioSource> m_wind;
    engine::Ref<engine::AudioSource> m_squeal;
    engine::Ref<engine::AudioSource> m_nitro;
    engine::Ref<engine::AudioSource> m_scrape;
    // The speed the hardest hit of this frame took off the car (m/s), and the damage counted so far.
    float m_hardestHit = 0.0f;
    float m_damageSeen = 0.0f;
    float m_topSpeed = 0.0f;
    bool m_wasInTheAir = false;
    float m_fallSpeed = 0.0f;
    float m_lastThump = 0.0f;
    float m_lastCrunch = 0.0f;
};

} // namespace game
