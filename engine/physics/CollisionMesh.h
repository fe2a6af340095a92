#pragma once
// Triangles for a MeshCollider: ramps, terrain, any static scenery with a shape of its own.
// Immutable once made, and shared: every collider that uses the same mesh shares one Bullet
// bounding-volume tree, built on first use.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

class CollisionMesh {
public:
    /// Triangles as index triples into `vertices`. Triangles that name a missing vertex or have no
    /// area are left out, with a warning naming `name`.
    CollisionMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices,
                  std::string name = "mesh");
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    static std::shared_ptr<const CollisionMesh>
    make(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices, std::string name = "mesh");

    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    std::size_t triangleCount() const { return m_indices.size() / 3; }
    const std::string& name() const { return m_name; }
    bool empty() const { return m_indices.empty(); }

    /// The unscaled triangle tree (nullptr for an empty mesh).
    btBvhTriangleMeshShape* triangleTree() const;

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::string m_name;
    mutable std::unique_ptr<btTriangleIndexVertexArray> m_arrays;
    mutable std::unique_ptr<btBvhTriangleMeshShape> m_tree;
};

} // namespace engine
