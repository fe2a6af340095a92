#include "Camera.h"

#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

SD_PROPERTY_TABLE(Camera)

glm::mat4 Camera::viewFromBasis(const glm::vec3& eye, const glm::vec3& right, const glm::vec3& up,
                                const glm::vec3& forward) {
    // glm indexes by column first, so each axis fills a row. This inverts the camera's placement
    // only if the axes are perpendicular unit vectors. With the eye at (0, 0, -5) looking along
    // +Z, the origin lands at view z = -5: what lies in front is negative.
    glm::mat4 v(1.0f);
    for (int i = 0; i < 3; ++i) {
        v[i][0] = right[i];
        v[i][1] = up[i];
        v[i][2] = -forward[i];
    }
    v[3][0] = -glm::dot(right, eye);
    v[3][1] = -glm::dot(up, eye);
    v[3][2] = glm::dot(forward, eye);
    return v;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return viewFromBasis(t.position(), t.right(), t.up(), t.forward());
}

glm::mat4 Camera::projectionMatrix(float aspect, float farPlane) const {
    // The limits keep glm::perspective from dividing by zero: near stays at or above 0.01, far
    // stays beyond near.
    const float nearPlane = std::max(0.01f, nearClipPlane);
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), std::max(aspect, 1e-4f),
                            nearPlane, std::max(farPlane, nearPlane + 0.01f));
}

std::optional<glm::vec3> Camera::worldToScreenPoint(const glm::vec3& world, int screenWidth,
                                                    int screenHeight) const {
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(std::max(1, screenHeight));
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    // Past this test clip.w, which equals -view.z, is positive, so the division below cannot hit
    // zero or mirror the point.
    if (view.z >= 0.0f) return std::nullopt;
    const glm::vec4 clip = projectionMatrix(aspect, farClipPlane) * view;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return glm::vec3((ndc.x * 0.5f + 0.5f) * static_cast<float>(screenWidth),
                     (0.5f - ndc.y * 0.5f) * static_cast<float>(screenHeight), -view.z);
}

} // namespace engine
