#pragma once
// PropSounds: a prop by the road sounds as it is knocked about. Every hit knocks, as loud as the
// two met fast and pitched for the prop (a light cone high, a heavy barrier low); when a joint
// that holds the prop tears, it cracks and clatters, once per joint. The prop's scoring is its
// own business: this only listens.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class AudioSource;
class Joint;
} // namespace engine

namespace game {

class PropSounds : public engine::Behaviour {
    SD_COMPONENT(PropSounds, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    /// The knock's pitch: above 1 for light props, below for heavy ones.
    SD_PROPERTY(float, pitch) = 1.0f;
    /// Hits closing slower than this (m/s) along the contact make no sound: a prop settling.
    static constexpr float kSoftKnock = 1.0f;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    /// The loudness of the last knock, 0..1, and how many joints have snapped.
    float lastKnock() const { return m_lastKnock; }
    int snaps() const { return m_snaps; }

private:
    engine::Ref<engine::AudioSource> m_knock;
    engine::Ref<engine::AudioSource> m_snap;
    std::vector<engine::Ref<engine::Joint>> m_joints;
    float m_lastKnock = 0.0f;
    int m_snaps = 0;
};

} // namespace game
