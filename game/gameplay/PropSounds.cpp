#include "PropSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "game/state/GameMixer.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The closing speed (m/s) at which a knock is loudest.
constexpr float kHardKnock = 12.0f;

engine::AudioSource& effect(engine::GameObject& owner, const engine::AudioClipRef& clip) {
    auto& source = owner.addComponent<engine::AudioSource>();
    source.clip = clip;
    source.playOnAwake = false;
    source.outputAudioMixerGroup = GameMixer::effects();
    return source;
}

} // namespace

SD_PROPERTY_TABLE(PropSounds)

void PropSounds::awake() {
    // Every prop plays the same two sounds: made once for the engine, shared.
    engine::Engine& e = gameObject().engine();
    m_knock = &effect(gameObject(), e.cached([] { return engine::sounds::knock(); }));
    m_snap = &effect(gameObject(), e.cached([] { return engine::sounds::snap(); }));
}

void PropSounds::start() {
    m_joints.clear();
    for (engine::Joint* joint : gameObject().getComponents<engine::Joint>())
        if (!joint->isBroken()) m_joints.emplace_back(joint);
}

void PropSounds::lateUpdate() {
    // A joint that broke in this frame's steps is still there, marked; it goes at the frame's end.
    const auto before = m_joints.size();
    std::erase_if(m_joints, [](const engine::Ref<engine::Joint>& joint) { return !joint || joint->isBroken(); });
    if (m_joints.size() == before || !m_snap) return;
    m_snaps += static_cast<int>(before - m_joints.size());
    m_snap->volume = 0.9f;
    m_snap->play();
}

void PropSounds::onCollisionEnter(const engine::Collision& collision) {
    if (!m_knock) return;
    float closing = 0.0f;
    for (const auto& c : collision.contacts)
        closing = std::max(closing, std::fabs(glm::dot(collision.relativeVelocity, c.normal)));
    if (closing < kSoftKnock) return;
    const float loudness = std::clamp((closing - kSoftKnock) / (kHardKnock - kSoftKnock), 0.1f, 1.0f);
    // Bouncing on after a hard hit does not cut the knock short with a softer one.
    if (m_knock->isPlaying() && loudness <= m_lastKnock) return;
    m_lastKnock = loudness;
    m_knock->volume = loudness;
    m_knock->pitch = pitch;
    m_knock->play();
}

} // namespace game
