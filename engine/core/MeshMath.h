#pragma once
// Geometry helpers shared by the modules that keep triangle meshes (rendering, car bodies).

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

/// One normal per vertex: the area-weighted average of the faces around it. Triangles that name
/// a vertex outside `positions` are skipped; a vertex on no face points up.
std::vector<glm::vec3> smoothNormals(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices);

} // namespace engine
