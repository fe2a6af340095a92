#pragma once
// EngineNote: the sound of the player's car. A looped hum on the effects group whose pitch
// follows the revs: on the ground they follow the road speed, lifted by the throttle; in the air
// the wheels spin free, so the throttle alone sends them up and the note thins; on landing the
// load comes back at once, the revs sag and the note swells for a moment.

#include "engine/audio/SoundSynth.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class VehicleController;
} // namespace engine

namespace game {

class EngineNote : public engine::Behaviour {
    SD_COMPONENT(EngineNote, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(engine::Ref<engine::VehicleController>, vehicle);
    /// Playback pitch of the hum at idle and at full revs.
    SD_PROPERTY(float, idlePitch) = 0.8f;
    SD_PROPERTY(float, topPitch) = 2.4f;
    engine::sounds::EngineVoice voice;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

    /// 0 at idle, 1 at full revs.
    float revs() const { return m_revs; }
    bool isInTheAir() const { return m_wasInTheAir; }

private:
    engine::Ref<engine::AudioSource> m_source;
    float m_revs = 0.0f;
    float m_swell = 0.0f;
    bool m_wasInTheAir = false;
};

} // namespace game
