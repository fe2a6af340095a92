#pragma once
// The built-in shapes, each fitting the unit cube around the origin (a box of 1 × 1 × 1, a
// sphere of diameter 1, ...), so a transform's scale gives their size in metres, plus the
// builders for shapes made from numbers: a ramp of any length and height, a terrain grid.

#include "Mesh.h"

#include <functional>

namespace engine {

enum class PrimitiveType { Box, Wedge, Cylinder, Sphere, Plane };

/// One shared mesh per shape. Shared by every renderer that uses it: copy it before changing it.
MeshRef primitiveMesh(PrimitiveType type);

MeshRef makeBox(const glm::vec3& size = glm::vec3(1.0f));
/// A ramp: the floor at y = -0.5, the slope rising from the front edge (z = -0.5) to the top
/// of the back face (z = +0.5, y = +0.5).
MeshRef makeWedge(const glm::vec3& size = glm::vec3(1.0f));
/// About the Y axis, with caps.
MeshRef makeCylinder(int segments = 24);
MeshRef makeSphere(int segments = 24, int rings = 16);
/// A flat square in the XZ plane, facing up, split into cells.
MeshRef makePlane(int cells = 1);
/// A height field of cellsX × cellsZ cells of `cellSize` metres, centred on the origin, with
/// its height at each grid point from `height(x, z)` (world metres) and smooth normals.
MeshRef makeTerrain(int cellsX, int cellsZ, float cellSize,
                    const std::function<float(float x, float z)>& height);

} // namespace engine
