/*
 * Turns a shared triangle mesh into a Bullet shape: a scaled view of the mesh's own tree where
 * loose triangles are allowed, a convex hull otherwise. A new mesh or convex flag calls
 * shapeChanged(), and createShape() reads the stored values when a shape is made.
 */
#include "MeshCollider.h"

#include "BulletConversions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <bullet/BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <bullet/BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <bullet/BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

namespace engine {

namespace {

// The scaled view of a shared tree owns nothing; this keeps the mesh (and so the tree) alive for
// as long as the shape is in use.
class SharedMeshShape : public btScaledBvhTriangleMeshShape {
public:
    // The base is initialised before the member, so the tree is read from `mesh` before it is
    // moved from.
    SharedMeshShape(std::shared_ptr<const CollisionMesh> mesh, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(mesh->triangleTree(), scale), m_mesh(std::move(mesh)) {}

private:
    std::shared_ptr<const CollisionMesh> m_mesh;
};

} // namespace

MeshCollider::MeshCollider(std::shared_ptr<const CollisionMesh> mesh, bool convex)
    : m_mesh(std::move(mesh)), m_isConvex(convex) {}

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    m_mesh = std::move(mesh);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    if (m_isConvex == convex) return;
    m_isConvex = convex;
    shapeChanged();
}

void MeshCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    // Without vertices the bounds shrink to the single point at the centre.
    min = max = center();
    if (!m_mesh || m_mesh->vertices().empty()) return;
    min = max = m_mesh->vertices().front();
    for (const auto& v : m_mesh->vertices()) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    min += center();
    max += center();
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const glm::vec3& scale,
                                                            bool forMovingBody) const {
    if (!m_mesh || m_mesh->empty()) {
        Debug::logWarning("MeshCollider on '", gameObject().name(),
                          "' has no triangles; it collides with nothing");
        return nullptr;
    }
    // The tree is shared unscaled and the scale lives in the view, so colliders of different sizes
    // can use one mesh.
    if (!m_isConvex && !forMovingBody)
        return std::make_unique<SharedMeshShape>(m_mesh, physics_detail::toBt(scale));
    if (!m_isConvex)
        Debug::logWarning("MeshCollider on '", gameObject().name(),
                          "' is on a moving body; it collides as the convex hull of its mesh");
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which then runs once for all points rather than
    // for each.
    for (const auto& v : m_mesh->vertices())
        hull->addPoint(physics_detail::toBt(v), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setLocalScaling(physics_detail::toBt(scale));
    return hull;
}

} // namespace engine
