#pragma once
// BodyDeformer: dents a DeformableMesh where something hit it. Vertices near the contact are
// pushed in along the contact normal, most at the contact and fading to nothing at the dent's
// edge; the dent grows deeper and wider with the impact speed, and no vertex ever moves further
// than `maxDepth` from where it started, so a crushed corner stops crushing.

#include "DeformableMesh.h"

#include <vector>

namespace engine {

struct DeformationSettings {
    /// Impacts slower than this along the contact normal (m/s) leave no mark.
    float minImpactSpeed = 4.0f;
    /// Dent radius (m) at the slowest impact, and how much it widens per m/s above that.
    float radius = 0.45f;
    float radiusPerSpeed = 0.03f;
    /// Depth at the contact (m) per m/s above the slowest impact, and the most any vertex moves.
    float depthPerSpeed = 0.012f;
    float maxDepth = 0.3f;
    /// Vertex travel (m) that counts as one displacement: a vertex pushed in 5 cm by a crash
    /// is 1000 displacements, so the count grows with the dent's area and its depth.
    float displacementStep = 0.00005f;
};

class BodyDeformer {
public:
    /// Takes the mesh's present shape as the undamaged one.
    void reset(const DeformableMesh& mesh);
    /// Dents `mesh` at `point` (mesh space) pushing along `inward` for an impact of `impactSpeed`
    /// m/s. Returns the displacements made: each moved vertex counts its travel in steps of
    /// `displacementStep`, at least one. Normals and the version are updated by finish().
    int dent(DeformableMesh& mesh, const glm::vec3& point, const glm::vec3& inward, float impactSpeed,
             const DeformationSettings& settings);
    /// After a batch of dents that moved something: fresh normals, a new version.
    void finish(DeformableMesh& mesh);
    /// Puts every vertex back where it started.
    void repair(DeformableMesh& mesh);

private:
    std::vector<glm::vec3> m_rest;
};

} // namespace engine
