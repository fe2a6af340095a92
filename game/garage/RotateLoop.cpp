#include "RotateLoop.h"

#include "engine/core/Engine.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

SD_PROPERTY_TABLE(RotateLoop)

namespace {
// Multiplying the new turn on the left applies it about the world's axes; on the right it would
// follow the object's own. worldAxis must have unit length.
void rotateInWorld(engine::Transform& t, const glm::vec3& worldAxis, float degrees) {
    t.setRotation(glm::angleAxis(glm::radians(degrees), worldAxis) * t.rotation());
}
} // namespace

void RotateLoop::update() {
    const float angle = Speed * static_cast<float>(engine::time().deltaTime());
    if (RotateX) transform().rotate({angle, 0.0f, 0.0f});
    if (RotateY) rotateInWorld(transform(), {0.0f, 1.0f, 0.0f}, angle);
    if (RotateZ) rotateInWorld(transform(), {0.0f, 0.0f, 1.0f}, angle);
}

} // namespace game
