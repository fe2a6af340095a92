#include "RotationHandler.h"

#include "engine/core/Engine.h"

namespace game {

SD_PROPERTY_TABLE(RotationHandler)

void RotationHandler::update() {
    // Squaring loses the sign, so speed -10 turns the same way as 10; to reverse the spin, negate
    // x, y or z.
    const float step = speed * static_cast<float>(engine::time().deltaTime()) * speed;
    transform().rotate(glm::vec3(x, y, z) * step);
}

} // namespace game
