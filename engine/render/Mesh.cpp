/*
 * Keeps a mesh's bounds and version in step with its vertex and index arrays. Each setter replaces
 * a whole array and raises the version, but only new positions also refresh the bounds, through
 * markChanged(). The setters compare nothing, so arrays may disagree until the last one is set;
 * isValid() is the check to run then.
 */
#include "Mesh.h"

#include "engine/core/MeshMath.h"

#include <glm/geometric.hpp>

#include <atomic>

namespace engine {

namespace {

std::uint64_t nextMeshId() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

} // namespace

Mesh::Mesh() : m_id(nextMeshId()) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), m_id(nextMeshId()) {}

void Mesh::setPositions(std::vector<glm::vec3> positions) {
    m_positions = std::move(positions);
    markChanged();
}

void Mesh::setNormals(std::vector<glm::vec3> normals) {
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::setColors(std::vector<Color> colors) {
    m_colors = std::move(colors);
    ++m_version;
}

void Mesh::setUvs(std::vector<glm::vec2> uvs) {
    m_uvs = std::move(uvs);
    ++m_version;
}

void Mesh::setIndices(std::vector<std::uint32_t> indices) {
    m_indices = std::move(indices);
    ++m_version;
}

void Mesh::markChanged() {
    recalculateBounds();
    ++m_version;
}

void Mesh::recalculateBounds() {
    if (m_positions.empty()) {
        m_bounds = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    m_bounds.min = m_bounds.max = m_positions.front();
    for (const auto& p : m_positions) {
        m_bounds.min = glm::min(m_bounds.min, p);
        m_bounds.max = glm::max(m_bounds.max, p);
    }
}

// markChanged() does not do this, so after moving vertices the old normals stay until this is
// called.
void Mesh::recalculateNormals() {
    m_normals = smoothNormals(m_positions, m_indices);
    ++m_version;
}

// Stops at the first broken rule and leaves `why` untouched on success; an empty attribute array
// passes, as attributes are optional.
bool Mesh::isValid(std::string* why) const {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    const std::size_t n = m_positions.size();
    if (m_indices.size() % 3 != 0) return fail("the index count is not a multiple of three");
    for (std::uint32_t i : m_indices)
        if (i >= n) return fail("an index points past the last vertex");
    if (!m_normals.empty() && m_normals.size() != n) return fail("normals and positions differ in count");
    if (!m_colors.empty() && m_colors.size() != n) return fail("colours and positions differ in count");
    if (!m_uvs.empty() && m_uvs.size() != n) return fail("texture coordinates and positions differ in count");
    return true;
}

} // namespace engine
