/*
 * Turns its object a little each frame, in proportion to frame time.
 */
#include "RotationHandler.h"

#include "engine/core/Engine.h"

namespace game {

void RotationHandler::bindProperties(engine::PropertyTable& t) {
    t.property("speed", &RotationHandler::speed);
    t.property("x", &RotationHandler::x);
    t.property("y", &RotationHandler::y);
    t.property("z", &RotationHandler::z);
    t.property("rotationLimit", &RotationHandler::rotationLimit);
}

void RotationHandler::update() {
    // Squaring loses the sign, so speed -10 turns the same way as 10; to reverse the spin, negate
    // x, y or z.
    const float step = speed * static_cast<float>(engine::time().deltaTime()) * speed;
    transform().rotate(glm::vec3(x, y, z) * step);
}

} // namespace game
