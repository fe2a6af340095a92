#pragma once
// RotationHandler: spins its object about its own axes by (x, y, z) * speed * speed degrees per
// second; the speed counts twice (speed 10 about z: 100 degrees a second).

#include "engine/core/Component.h"

namespace game {

class RotationHandler : public engine::Behaviour {
    SD_COMPONENT(RotationHandler, engine::Behaviour)

public:
    static void bindProperties(engine::PropertyTable& t);

    float speed = 50.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 1.0f;
    float rotationLimit = 360.0f; ///< declared for the scenes, not read

    void update() override;
};

} // namespace game
