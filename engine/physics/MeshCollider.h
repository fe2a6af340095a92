#pragma once
// A collider shaped by a CollisionMesh: the triangles themselves for static scenery (ramps,
// terrain), or their convex hull (`convex`, and always on a moving body, which cannot carry
// loose triangles).

#include "Collider.h"
#include "CollisionMesh.h"

namespace engine {

class MeshCollider : public Collider {
    SD_COMPONENT(MeshCollider, Collider)

public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh, bool convex = false);

    const std::shared_ptr<const CollisionMesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return m_isConvex; }
    void setConvex(bool convex);

    void localBounds(glm::vec3& min, glm::vec3& max) const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale, bool forMovingBody) const override;

private:
    std::shared_ptr<const CollisionMesh> m_mesh;
    bool m_isConvex = false;
};

} // namespace engine
