#pragma once
// The interpolations the moving props share. Angles in degrees.

#include <glm/vec3.hpp>

namespace game::propmath {

/// a + (b - a) * t with t clamped to [0, 1].
float lerp(float a, float b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
/// Like lerp, but turns the shorter way round (350 towards 10 passes through 0, not 180).
float lerpAngle(float a, float b, float t);
/// Rises from 0 to `length` and falls back to 0, period 2 * length.
float pingpong(float t, float length);

} // namespace game::propmath
