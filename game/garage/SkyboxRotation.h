#pragma once
// Turns the sky slowly about the vertical axis; the angle grows without wrapping.

#include "engine/core/Component.h"

namespace game {

class SkyboxRotation : public engine::Behaviour {
    SD_COMPONENT(SkyboxRotation, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    float RotationSpeed = 1.0f; ///< degrees per second
    float StartingRotation = 0.0f;

    void start() override;
    void update() override;
};

} // namespace game
