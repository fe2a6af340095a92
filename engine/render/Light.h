#pragma once
// Light: the scene's directional light (the sun), shining along its object's forward axis.
// The first one found that is enabled on an active object lights the scene.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

class Light : public Component {
    SD_COMPONENT(Light, Component)

public:
    enum class Shadows { None, Hard, Soft };

    SD_PROPERTY(glm::vec3, color){1.0f, 0.96f, 0.88f};
    SD_PROPERTY(float, intensity) = 1.0f;
    SD_PROPERTY(Shadows, shadows) = Shadows::Soft;
    /// How dark shadows are, 0 (none) to 1 (no light at all).
    SD_PROPERTY(float, shadowStrength) = 0.75f;
};

} // namespace engine
