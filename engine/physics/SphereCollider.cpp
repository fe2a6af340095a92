/*
 * Keeps a sphere's radius non-negative, tells the base class when it changes, and builds the
 * Bullet shape from radius and scale.
 */
#include "SphereCollider.h"

#include <bullet/BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

SphereCollider::SphereCollider(float radius, const glm::vec3& center) : m_radius(std::fabs(radius)) {
    setCenter(center);
}

void SphereCollider::setRadius(float radius) {
    if (m_radius == std::fabs(radius)) return;
    m_radius = std::fabs(radius);
    shapeChanged();
}

void SphereCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    min = center() - glm::vec3(m_radius);
    max = center() + glm::vec3(m_radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const glm::vec3& scale, bool) const {
    // Radius 0.5 under scale (1, 2, 3) gives 1.5.
    float r = m_radius * std::max({scale.x, scale.y, scale.z});
    // The negated test turns away NaN as well as zero.
    if (!(r > 0.0f)) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

} // namespace engine
