#include "ChaseCamera.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

SD_PROPERTY_TABLE(ChaseCamera)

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

void ChaseCamera::keepClear() {
    const glm::vec3 car = target->transform().position();
    const glm::vec3 away = m_position - car;
    const float apart = glm::length(away);
    if (apart < nearest) m_position = car + (apart > 1e-3f ? away / apart : glm::vec3(0, 1, 0)) * nearest;
    auto* world = engine::PhysicsWorld::find(engine::Engine::current());
    if (!world) return;
    // Down from a little above the camera (or the car, when the camera is lower): the first solid
    // surface below is the ground, unless it is the car itself.
    engine::RaycastHit hit;
    const glm::vec3 from{m_position.x, std::max(m_position.y, car.y) + 2.0f, m_position.z};
    if (!world->raycast(from, {0.0f, -1.0f, 0.0f}, 400.0f, hit) || !hit.collider) return;
    for (const engine::GameObject* o = &hit.collider->gameObject(); o; o = o->parent())
        if (o == target.get()) return;
    m_position.y = std::max(m_position.y, hit.point.y + groundClearance);
}

void ChaseCamera::snap() {
    if (!target) return;
    m_position = wantedPosition();
    keepClear();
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
    keepClear();
    transform().setPosition(m_position);
    transform().lookAt(lookPoint());
    // The jolt moves the picture across and up and down, whichever way the camera faces.
    const glm::vec3 jolt = shakeAt(engine::time().time());
    if (jolt != glm::vec3(0.0f))
        transform().setPosition(m_position + transform().right() * jolt.x + transform().up() * jolt.y);
}

void ChaseCamera::shake(float strength, double at) {
    // A harder landing than the one still shaking takes over; a softer one adds nothing.
    if (strength < m_shakeStrength && at - m_shakeStart < 0.6) return;
    m_shakeStrength = std::clamp(strength, 0.0f, 1.0f);
    m_shakeStart = at;
}

glm::vec3 ChaseCamera::shakeAt(double now) const {
    const auto age = static_cast<float>(now - m_shakeStart);
    if (age < 0.0f || age > 0.6f || m_shakeStrength <= 0.0f) return glm::vec3(0.0f);
    // Up to 35 cm across and up, dying away fast, at two rates so it does not look like a swing.
    const float amplitude = 0.35f * m_shakeStrength * std::exp(-7.0f * age) * (1.0f - age / 0.6f);
    return amplitude * glm::vec3(std::sin(age * 53.0f), std::sin(age * 71.0f + 1.3f), 0.0f);
}

} // namespace game
