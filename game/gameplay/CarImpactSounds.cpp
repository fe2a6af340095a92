#include "CarImpactSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "game/state/GameMixer.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The fall (m/s) and the hit (m/s) at which the thump and the crunch are at full loudness, and
// the damage (crash report) of one hit that crumples the body as badly as a crash can sound:
// a hit that dents nothing crunches at a little over half the loudness of one that dents hard.
constexpr float kHardLanding = 12.0f;
constexpr float kHardCrash = 20.0f;
constexpr float kHeavyDamage = 10.0f;
constexpr float kUndentedCrunch = 0.55f;
// The sliding speed (m/s) at which the scrape is loudest.
constexpr float kScrapeFull = 12.0f;
// Air is heard from this speed (km/h) and is loudest at the top; on the road only a little of it.
constexpr float kWindFrom = 20.0f;
constexpr float kWindOnTheRoad = 0.25f;
// Sideways speed (m/s) at which the tyres start to squeal, and at which they squeal loudest.
constexpr float kSlideFrom = 2.5f;
constexpr float kSlideFull = 10.0f;
// How fast a loop's loudness follows its target, per second.
constexpr float kLoopFollow = 10.0f;

engine::AudioSource& effect(engine::GameObject& owner, engine::AudioClipRef clip, bool loop) {
    auto& source = owner.addComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    source.playOnAwake = false;
    source.volume = 0.0f;
    source.outputAudioMixerGroup = GameMixer::effects();
    return source;
}

void follow(engine::AudioSource& source, float target, float dt) {
    source.volume += (target - source.volume) * (1.0f - std::exp(-kLoopFollow * dt));
}

} // namespace

SD_PROPERTY_TABLE(CarImpactSounds)

void CarImpactSounds::awake() {
    m_thump = &effect(gameObject(), engine::sounds::thump(), false);
    m_crunch = &effect(gameObject(), engine::sounds::crash(), false);
    m_wind = &effect(gameObject(), engine::sounds::wind(), true);
    m_squeal = &effect(gameObject(), engine::sounds::squeal(), true);
    m_nitro = &effect(gameObject(), engine::sounds::nitroBurst(), false);
    m_scrape = &effect(gameObject(), engine::sounds::scrape(), true);
}

float CarImpactSounds::scrape() const {
    return m_scrape ? m_scrape->volume : 0.0f;
}

void CarImpactSounds::onEnable() {
    m_wasInTheAir = false;
    m_fallSpeed = 0.0f;
    m_topSpeed = vehicle ? vehicle->topSpeed() : 0.0f;
    m_hardestHit = 0.0f;
    m_damageSeen = vehicle ? vehicle->damageTaken() : 0.0f;
    for (auto* loop : {m_wind.get(), m_squeal.get(), m_scrape.get()}) {
        if (!loop) continue;
        loop->volume = 0.0f;
        loop->play();
    }
}

void CarImpactSounds::lateUpdate() {
    if (!vehicle || !m_thump || !m_crunch || !m_wind || !m_squeal || !m_nitro || !m_scrape) return;
    const engine::VehicleController& car = *vehicle;
    crunch(car);
    // The nitro lifts the top speed by half at once; a lift of a tenth or more is a boost.
    if (car.topSpeed() > m_topSpeed * 1.1f && m_topSpeed > 0.0f) {
        m_nitro->volume = 0.8f;
        m_nitro->play();
    }
    m_topSpeed = car.topSpeed();
    const float dt = static_cast<float>(engine::time().deltaTime());
    auto* body = car.gameObject().getComponent<engine::Rigidbody>();
    const glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
    const bool isInTheAir = car.groundedWheelCount() == 0;

    if (m_wasInTheAir && !isInTheAir && m_fallSpeed > kSoftLanding) {
        m_lastThump = std::clamp((m_fallSpeed - kSoftLanding) / (kHardLanding - kSoftLanding), 0.1f, 1.0f);
        m_thump->volume = m_lastThump;
        m_thump->play();
    }
    // The fall speed kept is the one just before the wheels touch, not after they stopped it.
    if (isInTheAir) m_fallSpeed = std::max(0.0f, -velocity.y);
    m_wasInTheAir = isInTheAir;
    if (dt <= 0.0f) { // paused: the loops hush until the clock runs again
        m_wind->volume = m_squeal->volume = m_scrape->volume = 0.0f;
        return;
    }

    // Air, tyres and metal sound as fast as the world moves past the player: behind a screen
    // that holds the game at a hundredth of its speed they all but stop, as the car does.
    const float pace = std::clamp(engine::time().timeScale(), 0.0f, 1.0f);
    // The loops fade on the player's clock, not the slowed one.
    const auto fade = static_cast<float>(engine::time().unscaledDeltaTime());
    const float speed = glm::length(velocity) * 3.6f * pace;
    const float air = std::clamp((speed - kWindFrom) / std::max(1.0f, car.topSpeed() - kWindFrom), 0.0f, 1.0f);
    follow(*m_wind, 0.6f * air * (isInTheAir ? 1.0f : kWindOnTheRoad), fade);

    const glm::vec3 right = car.gameObject().transform().right();
    const float sideways = std::fabs(glm::dot(velocity, right)) * pace;
    const float slide = isInTheAir ? 0.0f : std::clamp((sideways - kSlideFrom) / (kSlideFull - kSlideFrom), 0.0f, 1.0f);
    follow(*m_squeal, 0.5f * slide, fade);

    // The grind starts at full loudness the moment the body touches, and dies away smoothly.
    const auto* world = engine::PhysicsWorld::find(gameObject().engine());
    const float sliding = world && body ? world->slidingSpeed(*body) * pace : 0.0f;
    const float grind = 0.7f * std::clamp((sliding - kScrapeSpeed) / (kScrapeFull - kScrapeSpeed), 0.0f, 1.0f);
    if (grind > m_scrape->volume)
        m_scrape->volume = grind;
    else
        follow(*m_scrape, grind, fade);
    m_scrape->pitch = 0.85f + 0.3f * std::clamp(sliding / kScrapeFull, 0.0f, 1.5f);
}

void CarImpactSounds::crunch(const engine::VehicleController& car) {
    // The hits of this frame's steps are in; so are the dents they made.
    const float damage = car.damageTaken() - m_damageSeen;
    m_damageSeen = car.damageTaken();
    const float hit = m_hardestHit;
    m_hardestHit = 0.0f;
    if (hit < kCrashSpeed) return;
    const float impact = std::clamp((hit - kCrashSpeed) / (kHardCrash - kCrashSpeed), 0.0f, 1.0f);
    const float dent = std::clamp(damage / kHeavyDamage, 0.0f, 1.0f);
    const float loudness = std::clamp(impact * (kUndentedCrunch + (1.0f - kUndentedCrunch) * dent), 0.1f, 1.0f);
    // A second contact in the same crash does not start the sound again unless it is harder.
    if (m_crunch->isPlaying() && loudness <= m_lastCrunch) return;
    m_lastCrunch = loudness;
    m_crunch->volume = loudness;
    m_crunch->play();
}

void CarImpactSounds::onCollisionEnter(const engine::Collision& collision) {
    // How fast the two closed along the contact, and how much of that the car itself lost: all of
    // it against the world or a moving block, a share by mass against something it shoves.
    float closing = 0.0f;
    for (const auto& c : collision.contacts)
        closing = std::max(closing, std::fabs(glm::dot(collision.relativeVelocity, c.normal)));
    if (collision.contacts.empty()) closing = glm::length(collision.relativeVelocity);
    float share = 1.0f;
    const engine::Rigidbody* other = collision.rigidbody;
    const auto* own = gameObject().getComponent<engine::Rigidbody>();
    if (other && !other->isKinematic() && own) share = other->mass() / std::max(1e-3f, own->mass() + other->mass());
    m_hardestHit = std::max(m_hardestHit, closing * share);
}

} // namespace game
