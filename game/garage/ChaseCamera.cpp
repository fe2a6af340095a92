#include "ChaseCamera.h"

#include "engine/core/Engine.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

void ChaseCamera::bindProperties(engine::PropertyTable& t) {
    t.property("target", &ChaseCamera::target);
    t.property("distance", &ChaseCamera::distance);
    t.property("height", &ChaseCamera::height);
    t.property("lookAhead", &ChaseCamera::lookAhead);
    t.property("followRate", &ChaseCamera::followRate);
    t.property("riseRate", &ChaseCamera::riseRate);
}

namespace {

glm::vec3 flatHeading(const engine::Transform& car) {
    glm::vec3 f = car.forward();
    f.y = 0.0f;
    const float length = glm::length(f);
    return length > 1e-3f ? f / length : glm::vec3(0, 0, 1);
}

} // namespace

glm::vec3 ChaseCamera::wantedPosition() const {
    const auto& car = target->transform();
    return car.position() - flatHeading(car) * distance + glm::vec3(0.0f, height, 0.0f);
}

glm::vec3 ChaseCamera::lookPoint() const {
    const auto& car = target->transform();
    return car.position() + flatHeading(car) * lookAhead;
}

void ChaseCamera::snap() {
    if (!target) return;
    m_position = wantedPosition();
    transform().setPosition(m_position);
    transform().lookAt(lookPoint());
    m_hasSnapped = true;
}

void ChaseCamera::lateUpdate() {
    if (!target || !target->activeInHierarchy()) return;
    if (!m_hasSnapped) {
        snap();
        return;
    }
    // Frame-rate independent easing; real time, so the camera still settles behind a slowed game.
    const float dt = static_cast<float>(engine::time().unscaledDeltaTime());
    const float share = 1.0f - std::exp(-followRate * dt);
    const float riseShare = 1.0f - std::exp(-riseRate * dt);
    // Our own world position, not the transform's: the camera may ride under the car.
    const glm::vec3 wanted = wantedPosition();
    m_position.x += (wanted.x - m_position.x) * share;
    m_position.z += (wanted.z - m_position.z) * share;
    m_position.y += (wanted.y - m_position.y) * riseShare;
    transform().setPosition(m_position);
    transform().lookAt(lookPoint());
}

} // namespace game
