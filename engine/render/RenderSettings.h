#pragma once
// RenderSettings: the look of a scene as a whole (sky, fog, ambient light). Put one on any
// object of the scene; it goes away with the scene. Without one a scene has the default look:
// the camera's background colour, no fog, a grey ambient light.

#include "Color.h"
#include "Material.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

class RenderSettings : public Component {
    SD_COMPONENT(RenderSettings, Component)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    enum class FogMode { Linear, Exponential, ExponentialSquared };

    /// A material with a sky shader; none: the camera's background colour.
    MaterialRef skybox;
    SD_PROPERTY(bool, fog) = false;
    SD_PROPERTY(FogMode, fogMode) = FogMode::ExponentialSquared;
    SD_PROPERTY(Color, fogColor){0.6f, 0.68f, 0.76f, 1.0f};
    SD_PROPERTY(float, fogDensity) = 0.01f;
    SD_PROPERTY(float, fogStartDistance) = 0.0f;
    SD_PROPERTY(float, fogEndDistance) = 300.0f;
    SD_PROPERTY(glm::vec3, ambientLight){0.38f, 0.40f, 0.45f};

    /// The settings of the loaded scenes: the first one enabled on an active object, or nothing.
    static RenderSettings* active();
};

} // namespace engine
