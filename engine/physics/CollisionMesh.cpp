/*
 * Filters raw triangles once, in the constructor, and later wraps what is left in a Bullet
 * triangle tree on the first call to triangleTree. The tree reads the mesh's own vertex and index
 * arrays, so these must stay unchanged and live as long as the tree does.
 */
#include "CollisionMesh.h"

#include "engine/core/Log.h"

#include <bullet/BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <bullet/BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

CollisionMesh::CollisionMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices,
                             std::string name)
    : m_vertices(std::move(vertices)), m_name(std::move(name)) {
    std::size_t dropped = 0;
    if (indices.size() % 3 != 0) {
        Debug::logWarning("CollisionMesh '", m_name, "': ", indices.size(),
                          " indices is not a whole number of triangles; the last ", indices.size() % 3,
                          " are ignored");
    }
    m_indices.reserve(indices.size() - indices.size() % 3);
    // Testing i + 2 skips an incomplete tail and copes with an empty list: 8 indices give
    // triangles at 0 and 3, and the loop ends at 6.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= m_vertices.size() || b >= m_vertices.size() || c >= m_vertices.size()) {
            ++dropped;
            continue;
        }
        glm::vec3 n = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        // The cross product's length is twice the area, so this drops areas up to about 5e-7. The
        // negated test also drops NaN vertices, for which each comparison is false.
        if (!(glm::dot(n, n) > 1e-12f)) {
            ++dropped;
            continue;
        }
        m_indices.insert(m_indices.end(), {a, b, c});
    }
    if (dropped > 0)
        Debug::logWarning("CollisionMesh '", m_name, "': left out ", dropped,
                          " triangles with a missing vertex or no area");
}

// Defined here, where the Bullet types held by unique_ptr are complete.
CollisionMesh::~CollisionMesh() = default;

std::shared_ptr<const CollisionMesh>
CollisionMesh::make(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices, std::string name) {
    return std::make_shared<const CollisionMesh>(std::move(vertices), std::move(indices), std::move(name));
}

btBvhTriangleMeshShape* CollisionMesh::triangleTree() const {
    if (m_tree || m_indices.empty()) return m_tree.get();
    static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "vertices are handed to Bullet as they are");
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(m_indices.size() / 3);
    // Bullet keeps this address and the strides instead of copying the data.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(m_vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    // Kept as a member because the tree refers to it; being declared before m_tree, it is
    // destroyed after it.
    m_arrays = std::make_unique<btTriangleIndexVertexArray>();
    m_arrays->addIndexedMesh(part, PHY_INTEGER);
    m_tree = std::make_unique<btBvhTriangleMeshShape>(m_arrays.get(), true);
    return m_tree.get();
}

} // namespace engine
