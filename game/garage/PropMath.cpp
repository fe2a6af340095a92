/*
 * Interpolation helpers without any state, so the moving props can call them in any order.
 */
#include "PropMath.h"

#include <algorithm>
#include <cmath>

namespace game::propmath {

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float lerpAngle(float a, float b, float t) {
    // Brings the difference into the range above -180 up to 180: from 350 to 10 it is -340, then
    // 20. The result is not wrapped, so halfway gives 360.
    float d = std::fmod(b - a, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return a + d * std::clamp(t, 0.0f, 1.0f);
}

float pingpong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    float m = std::fmod(t, 2.0f * length);
    if (m < 0.0f) m += 2.0f * length;
    // With length 2 and t 3, m is 3 and the result 2 - 1 = 1, on the way down.
    return length - std::abs(m - length);
}

} // namespace game::propmath
