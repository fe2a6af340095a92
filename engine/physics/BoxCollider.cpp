#include "BoxCollider.h"

#include "BulletConversions.h"
#include "CollisionMesh.h"

#include <bullet/BulletCollision/CollisionShapes/btBoxShape.h>
#include <bullet/BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>

namespace engine {

namespace {

// A cube one unit across, as triangles facing out; shared by every large box.
const CollisionMesh& unitCube() {
    static const CollisionMesh cube({{-0.5f, -0.5f, -0.5f},
                                     {0.5f, -0.5f, -0.5f},
                                     {0.5f, 0.5f, -0.5f},
                                     {-0.5f, 0.5f, -0.5f},
                                     {-0.5f, -0.5f, 0.5f},
                                     {0.5f, -0.5f, 0.5f},
                                     {0.5f, 0.5f, 0.5f},
                                     {-0.5f, 0.5f, 0.5f}},
                                    {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                     3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5},
                                    "unit cube");
    return cube;
}

} // namespace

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

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const glm::vec3& scale, bool forMovingBody) const {
    glm::vec3 half = m_size * scale * 0.5f;
    float smallest = std::min({half.x, half.y, half.z});
    if (!(smallest > 0.0f)) return nullptr;
    if (!forMovingBody && !isTrigger() && std::max({half.x, half.y, half.z}) > kLargeBoxHalfExtent) {
        // Bullet's box tests lose precision on boxes hundreds of metres across (wheels jitter on
        // a big floor); as twelve triangles it is exact. Triggers stay boxes: a triangle box is
        // hollow, and something wholly inside it would seem to have left.
        return std::make_unique<btScaledBvhTriangleMeshShape>(unitCube().triangleTree(),
                                                              physics_detail::toBt(half * 2.0f));
    }
    auto box = std::make_unique<btBoxShape>(physics_detail::toBt(half));
    // Bullet keeps its margin inside the box; a thin plate needs a thinner margin to keep its shape.
    box->setMargin(std::min(0.04f, smallest * 0.5f));
    return box;
}

} // namespace engine
