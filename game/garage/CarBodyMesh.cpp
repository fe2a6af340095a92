#include "CarBodyMesh.h"

#include "engine/core/MeshMath.h"
#include "engine/core/PropertyTable.h"
#include "engine/physics/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

/// A smooth ripple over the body, between -1 and 1, some 15 cm from crest to crest: the same at
/// the same point, so the faces meeting at an edge wrinkle together.
float ripple(const glm::vec3& p) {
    return std::sin(p.x * 21.0f + p.y * 9.0f) * std::sin(p.y * 17.0f + p.z * 23.0f + 1.3f) *
           std::cos(p.z * 13.0f - p.x * 11.0f);
}

} // namespace

SD_PROPERTY_TABLE(CarBodyMesh)

void CarBodyMesh::rememberUndamaged() {
    const engine::DeformableMesh& body = vehicle->bodyMesh;
    m_rest = body.positions;
    m_fittingsAt.clear();
    m_fittingVertex.clear();
    for (const auto& fitting : fittings) {
        // An unset fitting still gets an entry, so both arrays keep the same indices as
        // `fittings`.
        const glm::vec3 at = fitting ? fitting->transform().localPosition() : glm::vec3(0.0f);
        std::size_t nearest = 0;
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < m_rest.size(); ++i) {
            const glm::vec3 d = m_rest[i] - at;
            if (glm::dot(d, d) < best) {
                best = glm::dot(d, d);
                nearest = i;
            }
        }
        m_fittingsAt.push_back(at);
        m_fittingVertex.push_back(nearest);
    }
}

void CarBodyMesh::lateUpdate() {
    if (!vehicle || !mesh) return;
    const engine::DeformableMesh& body = vehicle->bodyMesh;
    if (body.empty() || body.version == m_shownVersion) return;
    m_shownVersion = body.version;
    // The first body seen (as built) is the undamaged one; a body of another shape starts afresh.
    if (m_rest.size() != body.positions.size()) rememberUndamaged();

    std::vector<glm::vec3> drawn = body.positions;
    std::vector<engine::Color> shades(drawn.size(), engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    bool isDented = false;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const glm::vec3 offset = body.positions[i] - m_rest[i];
        const float travel = glm::length(offset);
        // Movement under a tenth of a millimetre counts as undamaged: the vertex keeps its white
        // shade, which leaves the paint unchanged.
        if (travel < 1e-4f) continue;
        isDented = true;
        // Scales the displacement along its own direction. With wrinkle 0.9 and a ripple of 0.5, a
        // 4 cm dent is drawn 0.04 * 1.45 = 5.8 cm deep; the factor stays between 0.1 and 1.9, so a
        // dent never turns into a bulge.
        drawn[i] = m_rest[i] + offset * (1.0f + wrinkle * ripple(m_rest[i]));
        // Grows linearly up to scuffDepth and then stays at 1: 4 cm of travel at a depth of 8 cm
        // gives 0.5, halfway to scuffShade. The lower bound on the divisor keeps a scuffDepth of 0
        // from dividing by zero.
        const float scuff = std::min(1.0f, travel / std::max(1e-4f, scuffDepth));
        shades[i] = glm::mix(glm::vec4(1.0f), glm::vec4(scuffShade), scuff);
    }
    for (std::size_t f = 0; f < fittings.size() && f < m_fittingVertex.size(); ++f) {
        if (!fittings[f]) continue;
        const std::size_t v = m_fittingVertex[f];
        // Offsets from the remembered position, not the current one, so repeated updates don't add
        // up.
        fittings[f]->transform().setLocalPosition(m_fittingsAt[f] + (drawn[v] - m_rest[v]));
    }

    if (mesh->vertexCount() != drawn.size()) {
        mesh->setIndices(body.indices);
        mesh->setPositions(drawn);
        mesh->setNormals(isDented ? engine::smoothNormals(drawn, body.indices) : body.normals);
        mesh->setColors(shades);
        return;
    }
    // Normals come first because the next line moves `drawn` away. Indices are left alone here, as
    // they are only set when the vertex count changes.
    mesh->mutableNormals() = isDented ? engine::smoothNormals(drawn, body.indices) : body.normals;
    mesh->mutablePositions() = std::move(drawn);
    mesh->setColors(std::move(shades));
    mesh->markChanged();
}

} // namespace game
