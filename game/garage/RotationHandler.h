#pragma once
// RotationHandler: spins its object about its own axes by (x, y, z) * speed * speed degrees per
// second; the speed counts twice (speed 10 about z: 100 degrees a second).

#include "engine/core/Component.h"

namespace game {

class RotationHandler : public engine::Behaviour {
    SD_COMPONENT(RotationHandler, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(float, speed) = 50.0f;
    SD_PROPERTY(float, x) = 0.0f;
    SD_PROPERTY(float, y) = 0.0f;
    SD_PROPERTY(float, z) = 1.0f;
    SD_PROPERTY(float, rotationLimit) = 360.0f; ///< declared for the scenes, not read

    void update() override;
};

} // namespace game
