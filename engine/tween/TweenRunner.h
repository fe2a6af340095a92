#pragma once
// TweenRunner: the component that plays the tweens of its object, frame by frame in game time
// (a slower time scale slows them, 0 stops them). Added by the tween calls on first use; it goes
// with its object, and pauses while the object is inactive.

#include "Ease.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace engine::tween {

enum class LoopType : int { None = 0, Loop = 1, PingPong = 2 };

struct RotationTween {
    /// Target orientation; the start is the object's orientation when the tween begins.
    glm::quat target{1.0f, 0.0f, 0.0f, 0.0f};
    bool isLocal = false;
    float duration = 1.0f;
    float delay = 0.0f;
    EaseType ease = EaseType::Linear;
    LoopType loop = LoopType::None;
};

class TweenRunner : public Behaviour {
    SD_COMPONENT(TweenRunner, Behaviour)

public:
    /// Replaces any rotation tween already playing on this object.
    void playRotation(const RotationTween& tween);
    void stopAll();
    bool isPlaying() const { return m_rotation.has_value(); }

    void update() override;

private:
    struct PlayingRotation {
        RotationTween settings;
        glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
        float waited = 0.0f;
        float elapsed = 0.0f;
        bool hasBegun = false;
        bool isReturning = false;
    };
    void apply(const PlayingRotation& r, float fraction);

    std::optional<PlayingRotation> m_rotation;
};

} // namespace engine::tween
