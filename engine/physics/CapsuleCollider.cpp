/*
 * Keeps a capsule's radius, height and axis as non-negative sizes and a checked index, and builds
 * the matching Bullet shape from them on request.
 */
#include "CapsuleCollider.h"

#include "engine/core/Log.h"

#include <bullet/BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const glm::vec3& center)
    : m_radius(std::fabs(radius)), m_height(std::fabs(height)) {
    setDirection(direction);
    setCenter(center);
}

void CapsuleCollider::setRadius(float radius) {
    m_radius = std::fabs(radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    m_height = std::fabs(height);
    shapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
    // The value indexes vector components below, so nothing outside 0 to 2 may be stored.
    if (direction < 0 || direction > 2) {
        Debug::logWarning("CapsuleCollider: direction ", direction, " is not 0, 1 or 2; keeping ",
                          m_direction);
        return;
    }
    m_direction = direction;
    shapeChanged();
}

void CapsuleCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    glm::vec3 half(m_radius);
    // A height below two radii still leaves a full sphere, so the half extent never drops under
    // the radius.
    half[m_direction] = std::max(m_radius, m_height * 0.5f);
    min = center() - half;
    max = center() + half;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const glm::vec3& scale, bool) const {
    // The two axes across the capsule. Bullet takes one radius, so the larger scale wins: radius
    // 0.5, height 2, direction 1 and scale (2, 1, 1) give r = 1 and cylinder = 0, a sphere.
    const int a = (m_direction + 1) % 3, b = (m_direction + 2) % 3;
    float r = m_radius * std::max(scale[a], scale[b]);
    if (!(r > 0.0f)) return nullptr;
    // Bullet's capsule height is the cylinder between the two caps.
    float cylinder = std::max(0.0f, m_height * scale[m_direction] - 2.0f * r);
    switch (m_direction) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

} // namespace engine
