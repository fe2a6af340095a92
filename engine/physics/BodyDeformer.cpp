/*
 * Every dent is measured against a stored copy of the undamaged positions, so repeated hits add up
 * yet stay bounded. dent() changes positions only, so finish() has to follow a batch before
 * normals and version match them.
 */
#include "BodyDeformer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BodyDeformer::reset(const DeformableMesh& mesh) {
    m_rest = mesh.positions;
}

int BodyDeformer::dent(DeformableMesh& mesh, const glm::vec3& point, const glm::vec3& inward,
                       float impactSpeed, const DeformationSettings& settings) {
    // A mesh swapped for another since the last reset starts undamaged.
    if (m_rest.size() != mesh.positions.size()) reset(mesh);
    const float over = impactSpeed - settings.minImpactSpeed;
    // Written as negated tests so that NaN is turned away too; a near-zero `inward` could not be
    // normalised.
    if (!(over > 0.0f) || !(glm::dot(inward, inward) > 1e-12f)) return 0;
    // With the default settings a 14 m/s hit has `over` = 10, giving a depth of 0.12 m and a
    // radius of 0.75 m.
    const float depth = std::min(settings.maxDepth, over * settings.depthPerSpeed);
    const float radius = settings.radius + settings.radiusPerSpeed * over;
    const float radius2 = radius * radius;
    const glm::vec3 push = glm::normalize(inward) * depth;
    const float maxDepth2 = settings.maxDepth * settings.maxDepth;
    int moved = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        glm::vec3& p = mesh.positions[i];
        const glm::vec3 d = p - point;
        const float distance2 = glm::dot(d, d);
        if (distance2 >= radius2) continue;
        float falloff = 1.0f - distance2 / radius2;
        // Squaring flattens the rim: halfway out, 0.75 becomes 0.5625.
        falloff *= falloff;
        glm::vec3 offset = p + push * falloff - m_rest[i];
        const float offset2 = glm::dot(offset, offset);
        if (offset2 > maxDepth2) offset *= settings.maxDepth / std::sqrt(offset2);
        const glm::vec3 next = m_rest[i] + offset;
        const glm::vec3 step = next - p;
        // Less than a millimetre is no dent worth the name (and keeps a crushed area still).
        const float travel2 = glm::dot(step, step);
        if (travel2 < 1e-6f) continue;
        p = next;
        moved += std::max(1, static_cast<int>(std::lround(std::sqrt(travel2) / settings.displacementStep)));
    }
    return moved;
}

void BodyDeformer::finish(DeformableMesh& mesh) {
    mesh.recomputeNormals();
    ++mesh.version;
}

void BodyDeformer::repair(DeformableMesh& mesh) {
    // Without a matching rest shape there is nothing to restore, so the present shape becomes the
    // undamaged one.
    if (m_rest.size() != mesh.positions.size()) return reset(mesh);
    mesh.positions = m_rest;
    finish(mesh);
}

} // namespace engine
