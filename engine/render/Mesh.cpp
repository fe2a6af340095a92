#include "Mesh.h"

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
    m_bounds.min = m_bounds.max = m_positions.front();
    for (const auto& p : m_positions) {
        m_bounds.min = glm::min(m_bounds.min, p);
        m_bounds.max = glm::max(m_bounds.max, p);
    }
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> normals(m_positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        const std::uint32_t a = m_indices[i], b = m_indices[i + 1], c = m_indices[i + 2];
        if (a >= m_positions.size() || b >= m_positions.size() || c >= m_positions.size()) continue;
        // The cross product's length is twice the triangle's area: big triangles weigh more.
        const glm::vec3 n = glm::cross(m_positions[b] - m_positions[a], m_positions[c] - m_positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float length = glm::length(n);
        n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    m_normals = std::move(normals);
    ++m_version;
}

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
