#include "DeformableMesh.h"

#include "engine/core/MeshMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DeformableMesh::recomputeNormals() { normals = smoothNormals(positions, indices); }

DeformableMesh DeformableMesh::box(const glm::vec3& min, const glm::vec3& max, float cellSize) {
    DeformableMesh mesh;
    const glm::vec3 size = max - min;
    const float cell = cellSize > 1e-3f ? cellSize : 1e-3f;
    auto cellsAlong = [&](float length) {
        return std::clamp(static_cast<int>(std::ceil(length / cell)), 1, 512);
    };
    // Each face: its origin corner and two edge vectors whose cross product points outwards, so
    // the triangles face out.
    struct Face {
        glm::vec3 origin, u, v;
    };
    const glm::vec3 x(size.x, 0, 0), y(0, size.y, 0), z(0, 0, size.z);
    const Face faces[6] = {
        {{max.x, min.y, min.z}, y, z}, // +x
        {min, z, y},                   // -x
        {{min.x, max.y, min.z}, z, x}, // +y
        {min, x, z},                   // -y
        {{min.x, min.y, max.z}, x, y}, // +z
        {min, y, x},                   // -z
    };
    std::size_t vertexCount = 0, indexCount = 0;
    for (const Face& f : faces) {
        const auto nu = static_cast<std::size_t>(cellsAlong(glm::length(f.u)));
        const auto nv = static_cast<std::size_t>(cellsAlong(glm::length(f.v)));
        vertexCount += (nu + 1) * (nv + 1);
        indexCount += nu * nv * 6;
    }
    mesh.positions.reserve(vertexCount);
    mesh.indices.reserve(indexCount);
    for (const Face& f : faces) {
        const int nu = cellsAlong(glm::length(f.u)), nv = cellsAlong(glm::length(f.v));
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        for (int j = 0; j <= nv; ++j)
            for (int i = 0; i <= nu; ++i)
                mesh.positions.push_back(f.origin + f.u * (static_cast<float>(i) / static_cast<float>(nu)) +
                                         f.v * (static_cast<float>(j) / static_cast<float>(nv)));
        const auto row = static_cast<std::uint32_t>(nu + 1);
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const std::uint32_t a =
                    first + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
                mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
            }
    }
    mesh.recomputeNormals();
    return mesh;
}

} // namespace engine
