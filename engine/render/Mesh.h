#pragma once
// Mesh: triangles built in code (ramps, terrain, car bodies) or taken from the built-in shapes.
// Positions, normals, colours, texture coordinates and indices are plain arrays. Every change
// raises the version; the renderer uploads a mesh again when its version differs from the copy
// it holds, so a deforming car body only has to write new positions and call markChanged().

#include "Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);

    const std::vector<glm::vec3>& positions() const { return m_positions; }
    const std::vector<glm::vec3>& normals() const { return m_normals; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<glm::vec2>& uvs() const { return m_uvs; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }

    void setPositions(std::vector<glm::vec3> positions);
    void setNormals(std::vector<glm::vec3> normals);
    /// Per-vertex colours multiply the material colour; none means white.
    void setColors(std::vector<Color> colors);
    void setUvs(std::vector<glm::vec2> uvs);
    /// Three indices per triangle, counter-clockwise seen from the front.
    void setIndices(std::vector<std::uint32_t> indices);

    /// In-place edits (a deformation step); call markChanged() when done.
    std::vector<glm::vec3>& mutablePositions() { return m_positions; }
    std::vector<glm::vec3>& mutableNormals() { return m_normals; }
    /// Raises the version and refreshes the bounds.
    void markChanged();

    /// Smooth normals: each vertex gets the area-weighted average of its triangles' normals.
    void recalculateNormals();
    const Bounds& bounds() const { return m_bounds; }

    std::size_t vertexCount() const { return m_positions.size(); }
    std::size_t triangleCount() const { return m_indices.size() / 3; }
    /// False, with the reason, when indices point past the vertices or attribute arrays disagree.
    bool isValid(std::string* why = nullptr) const;

    std::uint64_t id() const { return m_id; }
    std::uint64_t version() const { return m_version; }

    std::string name;

private:
    void recalculateBounds();

    std::vector<glm::vec3> m_positions;
    std::vector<glm::vec3> m_normals;
    std::vector<Color> m_colors;
    std::vector<glm::vec2> m_uvs;
    std::vector<std::uint32_t> m_indices;
    Bounds m_bounds;
    std::uint64_t m_id;
    std::uint64_t m_version = 1;
};

using MeshRef = std::shared_ptr<Mesh>;

} // namespace engine
