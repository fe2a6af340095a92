#pragma once
// RotationToandFro: rocks its object between its starting orientation and `Rotation` (local
// Euler angles) forever, each swing `AnimationTime` seconds with cubic easing at both ends.

#include "engine/core/Component.h"
#include "engine/tween/TweenArgs.h"

#include <glm/vec3.hpp>

namespace game {

class RotationToandFro : public engine::Behaviour {
    SD_COMPONENT(RotationToandFro, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(glm::vec3, Rotation){0.0f};
    SD_PROPERTY(float, AnimationTime) = 1.0f;
    engine::tween::TweenArgs tweenArgs;

    void start() override;
};

} // namespace game
