#pragma once
// Camera: a perspective view from its object, looking along the object's forward axis (+Z).
// Of all cameras that are enabled on active objects, the one with the highest depth renders.

#include "Color.h"
#include "engine/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace engine {

class Camera : public Component {
    SD_COMPONENT(Camera, Component)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    enum class ClearFlags { Skybox, SolidColor };

    /// Vertical field of view in degrees.
    SD_PROPERTY(float, fieldOfView) = 60.0f;
    SD_PROPERTY(float, depth) = 0.0f;
    SD_PROPERTY(float, nearClipPlane) = 0.3f;
    SD_PROPERTY(float, farClipPlane) = 1000.0f;
    SD_PROPERTY(ClearFlags, clearFlags) = ClearFlags::Skybox;
    /// Used when clearing to a solid colour, or when the scene has no sky.
    SD_PROPERTY(Color, backgroundColor){0.19f, 0.30f, 0.47f, 1.0f};

    glm::mat4 viewMatrix() const;
    /// The view of an eye with this basis. The world is left-handed the way our transforms are
    /// (+X right, +Y up, +Z forward), so the view flips triangle winding: front faces are the
    /// ones that appear clockwise on screen.
    static glm::mat4 viewFromBasis(const glm::vec3& eye, const glm::vec3& right, const glm::vec3& up,
                                   const glm::vec3& forward);
    glm::mat4 projectionMatrix(float aspect, float farPlane) const;
    /// A world point in screen pixels from the top-left corner (z: distance in front of the
    /// camera); nothing when the point is behind it.
    std::optional<glm::vec3> worldToScreenPoint(const glm::vec3& world, int screenWidth,
                                                int screenHeight) const;
};

} // namespace engine
