#pragma once
// The vertices of a deformable car body, in the car object's local space, kept in plain arrays so
// the renderer can upload them as they are. `version` rises whenever vertices move; a renderer
// re-uploads when it differs from the version it last saw.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct DeformableMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    /// Triangles, three indices each, counter-clockwise seen from outside.
    std::vector<std::uint32_t> indices;
    std::uint64_t version = 0;

    bool empty() const { return positions.empty(); }
    /// Area-weighted vertex normals from the triangles.
    void recomputeNormals();

    /// A closed box from `min` to `max`, each face cut into cells about `cellSize` across.
    static DeformableMesh box(const glm::vec3& min, const glm::vec3& max, float cellSize);
};

} // namespace engine
