#include "BoxCollider.h"

#include "BulletConversions.h"

#include <algorithm>
#include <bullet/BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : m_size(glm::abs(size)) {
    setCenter(center);
}

void BoxCollider::setSize(const glm::vec3& size) {
    if (m_size == glm::abs(size)) return;
    m_size = glm::abs(size);
    shapeChanged();
}

void BoxCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    min = center() - m_size * 0.5f;
    max = center() + m_size * 0.5f;
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const glm::vec3& scale, bool) const {
    glm::vec3 half = m_size * scale * 0.5f;
    float smallest = std::min({half.x, half.y, half.z});
    if (!(smallest > 0.0f)) return nullptr;
    auto box = std::make_unique<btBoxShape>(physics_detail::toBt(half));
    // Bullet keeps its margin inside the box; a thin plate needs a thinner margin to keep its shape.
    box->setMargin(std::min(0.04f, smallest * 0.5f));
    return box;
}

} // namespace engine
