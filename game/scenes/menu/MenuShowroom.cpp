// The main menu's 3D view: the player's car on a turntable in the open, under the meadow's sky
// and light, with a launch ramp and the track's edge behind it.

#include "MainMenuScene.h"
#include "MenuKit.h"

#include "game/garage/WorldLighting.h"
#include "game/scenes/gameplay/TrackPieces.h"
#include "game/scenes/gameplay/TrackWorld.h"
#include "game/scenes/gameplay/Vehicles.h"
#include "game/shell/Showroom.h"
#include "game/state/VehicleOwnership.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace game::menu {

namespace {

namespace ui = engine::ui;
using engine::Anchor;
using engine::PrimitiveType;

constexpr int kMeadow = 0; ///< the world whose sky and light the showroom has
constexpr float kTurntableTop = 0.32f;
constexpr float kGroundSize = 400.0f;
constexpr engine::Color kGrass{0.32f, 0.55f, 0.25f, 1.0f};
constexpr engine::Color kApron{0.30f, 0.30f, 0.33f, 1.0f};
constexpr engine::Color kPlinth{0.15f, 0.16f, 0.18f, 1.0f};
constexpr engine::Color kPlate{0.56f, 0.58f, 0.62f, 1.0f};
constexpr engine::Color kRampPaint{0.85f, 0.30f, 0.12f, 1.0f};
constexpr engine::Color kKerbRed{0.80f, 0.16f, 0.14f, 1.0f};
constexpr engine::Color kKerbWhite{0.92f, 0.92f, 0.90f, 1.0f};
constexpr engine::Color kTrunk{0.40f, 0.27f, 0.16f, 1.0f};
constexpr engine::Color kLeaves{0.20f, 0.42f, 0.18f, 1.0f};

engine::GameObject& piece(engine::Scene& scene, engine::GameObject& parent, const char* name, PrimitiveType type,
                          const glm::vec3& at, const glm::vec3& size, const engine::MaterialRef& material) {
    return scenes::drawnShape(scene, &parent, name, type, at, size, material);
}

/// The sky, the haze and the sun of the meadow.
void lightTheShowroom(engine::Scene& scene) {
    auto& environment = scene.createObject("ShowroomEnvironment");
    auto& look = environment.addComponent<engine::RenderSettings>();
    look.skybox = scenes::worldSky(kMeadow);
    look.fog = true;
    look.fogMode = engine::RenderSettings::FogMode::Linear;
    auto& sun = scene.createObject("ShowroomSun").addComponent<engine::Light>();
    WorldLighting::light(kMeadow, &sun, &look);
}

/// Grass to the horizon, a round apron of asphalt, and behind the turntable (seen from the
/// camera) a launch ramp, a kerb of the track and a few trees.
void buildGrounds(engine::Scene& scene, engine::GameObject& root) {
    auto grass = engine::Material::create(engine::Material::Shader::Lit, kGrass, "ShowroomGrass");
    grass->setMainTexture(scenes::surfaceTexture(scenes::Surface::Grass));
    grass->mainTextureScale = glm::vec2(kGroundSize / scenes::kSurfaceTileMetres);
    piece(scene, root, "Ground", PrimitiveType::Plane, {0, 0, 0}, {kGroundSize, 1, kGroundSize}, grass);
    piece(scene, root, "Apron", PrimitiveType::Cylinder, {0, 0.01f, 0}, {22, 0.02f, 22}, scenes::litMaterial(kApron));

    // Left of the car in the picture, seen from its side: the slope rising towards the car.
    auto& ramp = piece(scene, root, "LaunchRamp", PrimitiveType::Wedge, {2.0f, 3.5f, 75.0f}, {8, 7, 30},
                       scenes::litMaterial(kRampPaint));
    ramp.transform().setLocalEulerAngles({0, 100, 0});
    for (int i = 0; i < 14; ++i) {
        const float x = -6.0f + 3.0f * static_cast<float>(i);
        piece(scene, root, "Kerb", PrimitiveType::Box, {x, 0.25f, 24.0f + 0.35f * static_cast<float>(i)}, {3.0f, 0.5f, 0.8f},
              scenes::litMaterial(i % 2 ? kKerbWhite : kKerbRed));
    }
    const glm::vec3 trees[] = {{22, 0, 40}, {30, 0, 58}, {14, 0, 70}, {40, 0, 44}, {-34, 0, 62}, {-44, 0, 40}, {4, 0, 88}};
    for (const glm::vec3& at : trees) {
        const float tall = 6.0f + std::fmod(at.z, 4.0f);
        piece(scene, root, "Trunk", PrimitiveType::Cylinder, at + glm::vec3(0, tall * 0.25f, 0), {0.6f, tall * 0.5f, 0.6f},
              scenes::litMaterial(kTrunk));
        piece(scene, root, "Crown", PrimitiveType::Sphere, at + glm::vec3(0, tall * 0.7f, 0), glm::vec3(tall * 0.55f),
              scenes::litMaterial(kLeaves));
    }
}

/// The turntable: a dark plinth and a metal plate that turns, ringed with marks so its turning shows.
engine::GameObject& buildTurntable(engine::Scene& scene, engine::GameObject& root) {
    piece(scene, root, "Plinth", PrimitiveType::Cylinder, {0, kTurntableTop * 0.5f - 0.02f, 0},
          {7.6f, kTurntableTop - 0.04f, 7.6f}, scenes::litMaterial(kPlinth));
    auto& turntable = scene.createObject("Turntable", &root);
    turntable.transform().setLocalPosition({0, kTurntableTop, 0});
    piece(scene, turntable, "Plate", PrimitiveType::Cylinder, {0, -0.03f, 0}, {7.2f, 0.06f, 7.2f},
          scenes::litMaterial(kPlate));
    constexpr int kMarks = 16;
    for (int i = 0; i < kMarks; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kMarks;
        auto& mark = piece(scene, turntable, "Mark", PrimitiveType::Box, {std::sin(a) * 3.3f, 0.005f, std::cos(a) * 3.3f},
                           {0.12f, 0.02f, 0.45f}, scenes::litMaterial(kOrange));
        mark.transform().setLocalEulerAngles({0, glm::degrees(a), 0});
    }
    return turntable;
}

/// Where the car's drawn parts reach, in the turntable's space: the farthest from its axis, the
/// lowest and the highest point.
struct Extent {
    float reach = 0.0f;
    float low = std::numeric_limits<float>::max();
    float high = -std::numeric_limits<float>::max();
};
Extent extentOf(const engine::GameObject& car, const engine::GameObject& turntable) {
    Extent e;
    const glm::mat4 toTable = turntable.transform().worldToLocalMatrix();
    for (const engine::MeshRenderer* r : car.getComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->mesh) continue;
        const engine::Bounds& b = r->mesh->bounds();
        const glm::mat4 m = toTable * r->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner = glm::vec3(
                m * glm::vec4(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z, 1.0f));
            e.reach = std::max(e.reach, glm::length(glm::vec2(corner.x, corner.z)));
            e.low = std::min(e.low, corner.y);
            e.high = std::max(e.high, corner.y);
        }
    }
    return e;
}

} // namespace

void addShowroom(MainMenuParts& parts) {
    engine::Scene& scene = *parts.scene;
    lightTheShowroom(scene);
    auto& root = scene.createObject("Showroom");
    buildGrounds(scene, root);
    auto& turntable = buildTurntable(scene, root);
    auto& car = scenes::buildShowcaseCar(scene, turntable, state::showcaseVehicle());

    auto& camera = scene.createObject("ShowroomCamera");
    auto& lens = camera.addComponent<engine::Camera>();
    lens.fieldOfView = 30.0f;
    lens.farClipPlane = 600.0f;

    // Right of the main buttons to the screen's right edge, from under the title band and the
    // daily reward's button down to the stunt modes' button (which stands 140 under the middle),
    // whatever the screen's shape.
    auto& view = ui::rect(*parts.canvas, "ShowroomView", {Anchor::Center, {0, 0}, {0, 0}});
    auto& frame = *view.getComponent<engine::RectTransform>();
    frame.anchorMin = {0.0f, 0.5f};
    frame.anchorMax = {1.0f, 1.0f};
    const glm::vec2 lowLeft{510.0f, -100.0f}, highRight{-10.0f, -160.0f};
    frame.sizeDelta = highRight - lowLeft;
    frame.anchoredPosition = (lowLeft + highRight) * 0.5f;

    auto& showroom = root.addComponent<Showroom>();
    showroom.turntable = &turntable;
    showroom.lens = &lens;
    showroom.view = &frame;
    const Extent extent = extentOf(car, turntable);
    showroom.reach = extent.reach;
    showroom.height = extent.high - extent.low;
    showroom.focus = turntable.transform().position() + glm::vec3(0, (extent.low + extent.high) * 0.5f, 0);
    // From the side the sun lights, a little off it, so the car's faces are lit and modelled.
    showroom.azimuth = 205.0f;
    showroom.elevation = 4.5f;
    // Three-quarters on at the first picture.
    showroom.startAngle = 150.0f;
    showroom.pose();
}

} // namespace game::menu
