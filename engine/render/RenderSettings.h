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
    static void bindProperties(PropertyTable& t);

    enum class FogMode { Linear, Exponential, ExponentialSquared };

    /// A material with a sky shader; none: the camera's background colour.
    MaterialRef skybox;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.6f, 0.68f, 0.76f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec3 ambientLight{0.38f, 0.40f, 0.45f};

    /// The settings of the loaded scenes: the first one enabled on an active object, or nothing.
    static RenderSettings* active();
};

} // namespace engine
