#include "WorldLighting.h"

#include "Skybox_RampChanger.h"

#include "engine/core/PropertyTable.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <array>

namespace game {

namespace {

struct WorldLight {
    glm::vec3 sunAngles; ///< degrees
    glm::vec3 sunColor;
    float intensity;
    glm::vec3 ambient;
    engine::Color haze;
    float hazeFrom; ///< metres
    float hazeTo;
};

// In the changer's order: green, snow, desert.
constexpr std::array<WorldLight, 3> kWorlds{{
    {{48.0f, 35.0f, 0.0f}, {1.0f, 0.96f, 0.88f}, 1.05f, {0.45f, 0.47f, 0.52f}, {0.78f, 0.86f, 0.95f, 1.0f}, 180.0f, 650.0f},
    {{26.0f, 60.0f, 0.0f}, {0.92f, 0.95f, 1.0f}, 0.95f, {0.56f, 0.59f, 0.68f}, {0.88f, 0.90f, 0.94f, 1.0f}, 110.0f, 480.0f},
    {{64.0f, 15.0f, 0.0f}, {1.0f, 0.90f, 0.72f}, 1.2f, {0.52f, 0.46f, 0.38f}, {0.98f, 0.86f, 0.62f, 1.0f}, 150.0f, 560.0f},
}};

} // namespace

SD_PROPERTY_TABLE(WorldLighting)

void WorldLighting::lateUpdate() {
    if (!changer) return;
    const int world = changer->environment();
    if (world == m_lit || world < 0 || world >= static_cast<int>(kWorlds.size())) return;
    m_lit = world;
    WorldLighting::light(world, sun.get(), look.get());
}

void WorldLighting::light(int world, engine::Light* sun, engine::RenderSettings* look) {
    if (world < 0 || world >= static_cast<int>(kWorlds.size())) return;
    const WorldLight& light = kWorlds[static_cast<std::size_t>(world)];
    if (sun) {
        sun->transform().setEulerAngles(light.sunAngles);
        sun->color = light.sunColor;
        sun->intensity = light.intensity;
    }
    if (look) {
        look->ambientLight = light.ambient;
        look->fogColor = light.haze;
        look->fogStartDistance = light.hazeFrom;
        look->fogEndDistance = light.hazeTo;
    }
}

} // namespace game
