#include "TrackWorld.h"

// Sections: [environment] [scenery groups and ramps] [base worlds] [level props]
// [stunt cameras] [screens and labels] [photo mode]

#include "LevelDesigns.h"
#include "SurfaceTextures.h"
#include "TrackLayout.h"
#include "TrackPieces.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "game/gameplay/PropSounds.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"
#include "game/scenes/EconomyIcons.h"
#include "game/garage/BaseSelection.h"
#include "game/garage/BlackOutCover.h"
#include "game/garage/CoinsDiamondsDisplayCount.h"
#include "game/garage/EnvChanger.h"
#include "game/garage/FallingSnow.h"
#include "game/garage/JointsManager.h"
#include "game/garage/MovementHandler.h"
#include "game/garage/PendulumHandler.h"
#include "game/garage/PhotoModeSwitch.h"
#include "game/garage/RefreshLevelNoOnStart.h"
#include "game/garage/RotateLoop.h"
#include "game/garage/RotationHandler.h"
#include "game/garage/RotationToandFro.h"
#include "game/garage/ScaleUpDown.h"
#include "game/garage/ScreenShotScript.h"
#include "game/garage/SettingController.h"
#include "game/garage/SkyboxRotation.h"
#include "game/garage/Skybox_RampChanger.h"
#include "game/garage/StuntCamChange.h"
#include "game/garage/TrackSideCamera.h"
#include "game/scenes/PanelColors.h"
#include "game/state/TimeHolds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::scenes {

namespace {

using engine::Anchor;
using engine::PrimitiveType;
using engine::TextAnchor;
using namespace track;
namespace ui = engine::ui;

constexpr float kStripTop = 0.5f; ///< the landing strip's surface
constexpr engine::Color kConcrete{0.62f, 0.62f, 0.60f, 1.0f};
constexpr engine::Color kSteel{0.45f, 0.48f, 0.52f, 1.0f};
constexpr engine::Color kWarning{0.95f, 0.70f, 0.08f, 1.0f};
constexpr engine::Color kRed{0.82f, 0.16f, 0.12f, 1.0f};
constexpr engine::Color kWhite{0.94f, 0.94f, 0.92f, 1.0f};
constexpr engine::Color kLeaf{0.20f, 0.42f, 0.18f, 1.0f};
constexpr engine::Color kBark{0.36f, 0.25f, 0.16f, 1.0f};

/// Scenery that is drawn but not felt.
engine::GameObject& decor(engine::Scene& scene, engine::GameObject* parent, std::string name,
                          PrimitiveType type, const glm::vec3& position, const glm::vec3& scale,
                          const engine::Color& color) {
    return drawnShape(scene, parent, std::move(name), type, position, scale, color);
}

engine::GameObject& group(engine::Scene& scene, engine::GameObject* parent, std::string name,
                          const glm::vec3& position = glm::vec3(0.0f)) {
    // The scale is left alone, so children can give their positions and sizes in metres. An
    // animation put on the group carries all its children with it.
    auto& o = scene.createObject(std::move(name), parent);
    o.transform().setLocalPosition(position);
    return o;
}

void tree(engine::Scene& scene, engine::GameObject* parent, const glm::vec3& base, float height) {
    auto& t = group(scene, parent, "Tree", base);
    // Both parts are placed and sized from `height`, except for the trunk's thickness of 0.6. A
    // height of 10 puts the trunk's centre at 2 and the crown's at 6.5.
    decor(scene, &t, "Trunk", PrimitiveType::Cylinder, {0, height * 0.2f, 0}, {0.6f, height * 0.4f, 0.6f},
          kBark);
    decor(scene, &t, "Crown", PrimitiveType::Sphere, {0, height * 0.65f, 0}, glm::vec3(height * 0.45f),
          kLeaf);
}

// [environment] --------------------------------------------------------------------------------

Skybox_RampChanger& buildEnvironments(engine::Scene& scene, const TrackWorldInputs& in,
                                      TrackWorldObjects& out) {
    auto& holder = scene.createObject("EnvironmentChanger");
    auto& changer = holder.addComponent<Skybox_RampChanger>();
    changer.Green = worldSky(0);
    changer.Snow = worldSky(1);
    changer.Desert = worldSky(2);
    // Each ground material is the environment's own: the changer tints it.
    changer.GreenGroundMat =
        engine::Material::create(engine::Material::Shader::Lit, {0.32f, 0.55f, 0.25f, 1.0f}, "GreenGround");
    changer.SnowGroundMat =
        engine::Material::create(engine::Material::Shader::Lit, {0.92f, 0.94f, 0.97f, 1.0f}, "SnowGround");
    changer.DesertGroundMat =
        engine::Material::create(engine::Material::Shader::Lit, {0.85f, 0.72f, 0.48f, 1.0f}, "DesertGround");
    // Grass, snow and sand grain on the ground, one repeat every few metres over its 300 x 400 m.
    for (auto [material, surface] : {std::pair{changer.GreenGroundMat, Surface::Grass},
                                     std::pair{changer.SnowGroundMat, Surface::Snow},
                                     std::pair{changer.DesertGroundMat, Surface::Sand}}) {
        material->setMainTexture(surfaceTexture(surface));
        material->mainTextureScale = glm::vec2(300.0f, 400.0f) / kSurfaceTileMetres;
    }
    if (in.levelNo >= 0 && in.levelNo < static_cast<int>(in.levels->size()))
        changer.Ground = (*in.levels)[static_cast<std::size_t>(in.levelNo)].detail->findChild("Ground");

    auto& snowVehicle = scene.createObject("SnowEffectsVehicle");
    out.snowVehicle = &snowVehicle.addComponent<FallingSnow>();
    auto& snowTps = scene.createObject("SnowEffectsTps");
    out.snowTps = &snowTps.addComponent<FallingSnow>();
    out.snowTps->boxSize = {24.0f, 12.0f, 24.0f};
    changer.SnowEffectsVehicle = &snowVehicle;
    changer.SnowEffectsTps = &snowTps;

    holder.addComponent<SkyboxRotation>().RotationSpeed = 1.0f;
    return changer;
}

// [scenery groups and ramps] -------------------------------------------------------------------

/// The environment chooser's three ramps of its own: show-piece ramps in the scenery beside the
/// deck. The ramp the player drives is the gameplay controller's, chosen by the player.
void buildSceneryRamps(engine::Scene& scene, Skybox_RampChanger& changer) {
    auto& one = group(scene, nullptr, "RampOne", {70.0f, 0.0f, -230.0f});
    // Each height is centred on half its value so the piece stands on the ground. The wedge covers
    // z -20 to 20 and the block behind it -32 to -20, so they meet at the wedge's end; the block's
    // top, at 11.8, is 0.2 below the wedge's 12.
    auto& wedge = decor(scene, &one, "Wedge", PrimitiveType::Wedge, {0, 6, 0}, {18, 12, 40}, kRed);
    wedge.transform().setLocalEulerAngles({0, 180, 0});
    decor(scene, &one, "Deck", PrimitiveType::Box, {0, 5.9f, -26}, {18, 11.8f, 12}, kConcrete);

    auto& two = group(scene, nullptr, "RampTwo", {75.0f, 0.0f, -200.0f});
    // Two mirrored wedges: each is 20 deep and centred 18 from the middle, which leaves a gap of
    // 16 between them. Only one is turned by 180 degrees, so their slopes face opposite ways.
    for (float side : {-1.0f, 1.0f}) {
        auto& kicker =
            decor(scene, &two, "Kicker", PrimitiveType::Wedge, {0, 4, side * 18}, {14, 8, 20}, kWarning);
        kicker.transform().setLocalEulerAngles({0, side > 0 ? 180.0f : 0.0f, 0});
    }
    auto& three = group(scene, nullptr, "RampThree", {72.0f, 0.0f, -215.0f});
    for (int i = 0; i < 12; ++i) {
        // Twelve planks spread from -80 to 80 degrees round a circle of radius 14 whose centre is
        // 14 above the ground. Neighbours are about 14.5 degrees or 3.5 metres apart, so planks 4
        // wide overlap and leave no slits. Changing the count or the radius needs a new plank
        // width.
        const float a = glm::radians(-80.0f + 160.0f * static_cast<float>(i) / 11.0f);
        auto& plank = decor(scene, &three, "Pipe", PrimitiveType::Box,
                            {14.0f * std::sin(a), 14.0f - 14.0f * std::cos(a), 0}, {4.0f, 0.8f, 30.0f},
                            {0.2f, 0.5f, 0.9f, 1.0f});
        // Turning the plank by its own angle lays it along the circle; without this the planks
        // would form a staircase.
        plank.transform().setLocalEulerAngles({0, 0, glm::degrees(a)});
    }
    changer.RampOne = &one;
    changer.RampTwo = &two;
    changer.RampThree = &three;
}

/// Three groups of scenery; one comes on at random with each load.
void buildSceneryGroups(engine::Scene& scene) {
    auto& changer = scene.createObject("EnvChanger").addComponent<EnvChanger>();
    auto& billboards = group(scene, nullptr, "Billboards");
    for (int i = 0; i < 5; ++i) {
        const float z = -300.0f + 38.0f * static_cast<float>(i);
        decor(scene, &billboards, "Post", PrimitiveType::Box, {-20, 11, z}, {0.6f, 22, 0.6f}, kSteel);
        decor(scene, &billboards, "Board", PrimitiveType::Box, {-20, 22, z}, {0.4f, 6, 12},
              i % 2 ? kRed : engine::Color{0.15f, 0.35f, 0.80f, 1.0f});
    }
    auto& balloons = group(scene, nullptr, "Balloons");
    for (int i = 0; i < 6; ++i) {
        const float x = (i % 2 ? 1.0f : -1.0f) * (45.0f + 12.0f * static_cast<float>(i));
        auto& balloon =
            group(scene, &balloons, "Balloon",
                  {x, 34.0f + 5.0f * static_cast<float>(i % 3), -280.0f + 45.0f * static_cast<float>(i)});
        auto& pulse = balloon.addComponent<ScaleUpDown>();
        pulse.length = 0.08f;
        pulse.scalingSpeed = 0.05f + 0.01f * static_cast<float>(i);
        decor(scene, &balloon, "Envelope", PrimitiveType::Sphere, {0, 0, 0}, {9, 11, 9},
              i % 3 == 0 ? kRed : (i % 3 == 1 ? kWarning : kPanelGood));
        decor(scene, &balloon, "Basket", PrimitiveType::Box, {0, -7.5f, 0}, {1.6f, 1.2f, 1.6f}, kBark);
    }
    auto& flags = group(scene, nullptr, "Flags");
    for (int i = 0; i < 8; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            const float z = kDeckEndZ - 10.0f - 24.0f * static_cast<float>(i);
            decor(scene, &flags, "Pole", PrimitiveType::Cylinder, {side * 11, 11, z}, {0.25f, 11, 0.25f},
                  kWhite);
            auto& flag = decor(scene, &flags, "Flag", PrimitiveType::Box, {side * 11, 20.5f, z + 1.2f},
                               {0.05f, 1.4f, 2.2f}, i % 2 ? kRed : kWarning);
            auto& wave = flag.addComponent<RotationToandFro>();
            wave.Rotation = {0.0f, 25.0f, 0.0f};
            wave.AnimationTime = 0.8f + 0.1f * static_cast<float>(i % 3);
        }
    }
    for (auto* g : {&billboards, &balloons, &flags})
        g->setActive(false);
    changer.Dollar1 = &billboards;
    changer.Dollar2 = &balloons;
    changer.Dollar3 = &flags;
}

// [base worlds] --------------------------------------------------------------------------------

BaseSelection& buildBaseWorlds(engine::Scene& scene, engine::GameObject& environmentScreen) {
    auto& holder = scene.createObject("BaseSelection");
    auto& bases = holder.addComponent<BaseSelection>();
    bases.EnvironmentScreen = &environmentScreen;
    // The fixed seed repeats the same draws, so the worlds keep their look from one load to the
    // next. The city, the forest and the hills share this generator in that order: one more draw
    // in the city moves every tree and hill after it.
    engine::Random layout(17);

    auto& city = group(scene, nullptr, "BaseCity");
    for (int i = 0; i < 36; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = side * layout.range(42.0f, 130.0f);
        // x starts at 42 and a building is at most 18 wide, so its nearest wall stays at least 33
        // from the centre line.
        const float z = layout.range(-390.0f, -40.0f);
        const float h = layout.range(14.0f, 60.0f);
        const float shade = layout.range(0.45f, 0.8f);
        decor(scene, &city, "Building", PrimitiveType::Box, {x, h * 0.5f, z},
              {layout.range(10.0f, 18.0f), h, layout.range(10.0f, 18.0f)},
              {shade, shade, shade * 1.05f, 1.0f});
    }
    auto& trackWorld = group(scene, nullptr, "BaseTrack");
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 4; ++i) {
            const float z = -320.0f + 60.0f * static_cast<float>(i);
            // Each step is a full block from the ground up, not a slab: its centre is half its
            // height. Steps 0 to 3 are 3, 9, 15 and 21 tall, so the rows rise away from the track.
            for (int step = 0; step < 4; ++step)
                decor(scene, &trackWorld, "Grandstand", PrimitiveType::Box,
                      {side * (26.0f + 3.0f * static_cast<float>(step)),
                       1.5f + 3.0f * static_cast<float>(step), z},
                      {3.0f, 3.0f + 6.0f * static_cast<float>(step), 40.0f}, step % 2 ? kConcrete : kRed);
        }
        for (int i = 0; i < 20; ++i)
            decor(scene, &trackWorld, "Tyres", PrimitiveType::Cylinder,
                  {side * 18.0f, 0.6f, -380.0f + 17.0f * static_cast<float>(i)}, {1.6f, 0.6f, 1.6f},
                  engine::Color{0.08f, 0.08f, 0.08f, 1.0f});
    }
    auto& forest = group(scene, nullptr, "BaseForest");
    for (int i = 0; i < 70; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        tree(scene, &forest, {side * layout.range(24.0f, 140.0f), 0.0f, layout.range(-395.0f, -30.0f)},
             layout.range(8.0f, 16.0f));
    }
    auto& hills = group(scene, nullptr, "Base_Hilly");
    for (int i = 0; i < 12; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float r = layout.range(25.0f, 45.0f);
        // The centre lies 0.35 r below the ground, so only the upper cap shows. A radius of 40
        // puts it at y = -14.
        decor(scene, &hills, "Hill", PrimitiveType::Sphere,
              {side * layout.range(70.0f, 140.0f), -r * 0.35f, layout.range(-380.0f, -60.0f)},
              {r * 2.0f, r * 1.1f, r * 2.0f}, {0.30f, 0.50f, 0.22f, 1.0f});
    }
    auto& site = group(scene, nullptr, "Base_Site");
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float z = -340.0f + 80.0f * static_cast<float>(i);
        decor(scene, &site, "CraneMast", PrimitiveType::Box, {side * 40.0f, 22, z}, {1.5f, 44, 1.5f},
              kWarning);
        // The jib is centred on the mast and 36 long, so it sweeps 18 to each side as it turns.
        // With the mast 40 out, its tip comes no nearer than 22 to the centre line.
        auto& jib = decor(scene, &site, "CraneJib", PrimitiveType::Box, {side * 40.0f, 43, z},
                          {1.2f, 1.2f, 36}, kWarning);
        auto& turn = jib.addComponent<RotateLoop>();
        turn.Speed = 6.0f + 2.0f * static_cast<float>(i);
        turn.RotateY = true;
        // c % 2 picks one of two columns and the whole-number c / 2 picks the layer, so the five
        // containers lie as 2, 2 and 1. Layers are 2.6 apart, the height of a container, so they
        // rest on each other.
        for (int c = 0; c < 5; ++c)
            decor(scene, &site, "Container", PrimitiveType::Box,
                  {side * (55.0f + 7.0f * static_cast<float>(c % 2)), 1.3f + 2.6f * static_cast<float>(c / 2),
                   z + 12.0f},
                  {6, 2.6f, 12}, c % 2 ? engine::Color{0.15f, 0.35f, 0.70f, 1.0f} : kRed);
    }
    auto& trucks = group(scene, nullptr, "MovingTrucks");
    // The road's top is at 0.06, just over the ground at y = 0, so the two surfaces do not flicker
    // through each other.
    decor(scene, &trucks, "ServiceRoad", PrimitiveType::Box, {-30.0f, 0.03f, -215.0f}, {8.0f, 0.06f, 350.0f},
          {0.25f, 0.25f, 0.27f, 1.0f});
    for (int i = 0; i < 3; ++i) {
        // Even trucks use the lane at x = -31.8 and odd ones that at -28.2, both within the 8
        // metre road. Each starts 40 further on than the last.
        auto& truck = group(scene, &trucks, "Truck",
                            {-30.0f + (i % 2 ? 1.8f : -1.8f), 0.0f, -380.0f + 40.0f * static_cast<float>(i)});
        decor(scene, &truck, "Cargo", PrimitiveType::Box, {0, 2.2f, -1.5f}, {2.5f, 3.2f, 7},
              i % 2 ? kWhite : kRed);
        decor(scene, &truck, "Cab", PrimitiveType::Box, {0, 1.6f, 3.0f}, {2.4f, 2.4f, 2.2f},
              {0.15f, 0.35f, 0.80f, 1.0f});
        auto& drive = truck.addComponent<MovementHandler>();
        drive.x = 0.0f;
        drive.y = 0.0f;
        drive.z = 1.0f;
        // Falls by the same 40 that the start rises, so start and limit add up to -120 for each
        // truck: -380 + 260, -340 + 220, -300 + 180. Change the two together.
        drive.upperLimit = 260.0f - 40.0f * static_cast<float>(i);
        drive.movingToUpperLimit = true;
        drive.speed = 0.03f + 0.01f * static_cast<float>(i);
    }

    // BaseSelection gets the groups as pointers and none is switched off here, so which of them
    // shows is left to it.
    bases.BaseCity = &city;
    bases.BaseTrack = &trackWorld;
    bases.BaseForest = &forest;
    bases.Base_Hilly = &hills;
    bases.Base_Site = &site;
    bases.MovingTrucks = &trucks;
    return bases;
}

// [level props] --------------------------------------------------------------------------------

/// A prop held to the world by a breakable joint: it pays damage once when a car tears it off.
void breakableSign(engine::Scene& scene, engine::GameObject& parent, const glm::vec3& position,
                   bool isHinged) {
    auto& sign = scene.createObject(isHinged ? "HangingSign" : "CrateStack", &parent);
    sign.transform().setLocalPosition(position);
    const glm::vec3 size = isHinged ? glm::vec3(0.2f, 1.2f, 1.6f) : glm::vec3(1.2f);
    sign.addComponent<engine::Rigidbody>(isHinged ? 40.0f : 80.0f);
    sign.addComponent<engine::BoxCollider>(size);
    decor(scene, &sign, "Look", PrimitiveType::Box, glm::vec3(0.0f), size, isHinged ? kWarning : kBark);
    if (isHinged) {
        auto& hinge = sign.addComponent<engine::HingeJoint>();
        hinge.setAnchor({0.0f, 0.6f, 0.0f});
        hinge.setAxis({0.0f, 0.0f, 1.0f});
        hinge.setBreakForce(9000.0f);
    } else {
        sign.addComponent<engine::FixedJoint>().setBreakForce(12000.0f);
    }
    sign.addComponent<JointsManager>();
    sign.addComponent<PropSounds>().pitch = isHinged ? 1.25f : 0.85f;
}

// Everything is parented to the level's detail object, so it belongs to that level and moves with
// it. Both level.detail and level.target must be set, as they are used without a test.
void buildLevelProps(engine::Scene& scene, const LevelObjects& level, const LevelDesign& d) {
    engine::GameObject& root = *level.detail;
    const float targetFar = d.targetStart + d.targetLength;

    // Windmills turning beside the landing strip.
    for (int i = 0; i < 2; ++i) {
        const float side = i ? 1.0f : -1.0f;
        const float z = d.targetStart + d.targetLength * 0.5f + 50.0f * static_cast<float>(i);
        decor(scene, &root, "WindmillTower", PrimitiveType::Cylinder, {side * (kRoadWidth * 0.5f + 16), 7, z},
              {1.4f, 7, 1.4f}, kWhite);
        // The hub is 1.2 nearer the track than the tower's centre, which puts the blades in front
        // of the tower. Blades reach 11 from a hub 14 high, so their tips clear the ground by 3.
        auto& rotor = group(scene, &root, "WindmillRotor", {side * (kRoadWidth * 0.5f + 14.8f), 14, z});
        auto& spin = rotor.addComponent<RotationHandler>();
        spin.speed = 6.0f; // 36 degrees a second
        spin.x = 1.0f;
        spin.z = 0.0f;
        for (int b = 0; b < 3; ++b) {
            auto& blade =
                decor(scene, &rotor, "Blade", PrimitiveType::Box, {0, 0, 0}, {0.3f, 11, 1.2f}, kWhite);
            blade.transform().setLocalEulerAngles({120.0f * static_cast<float>(b), 0, 0});
            // The rotation must be set before this line reads it. Moving the blade half its length
            // along its own turned axis puts its inner end on the hub; the second blade, at 120
            // degrees, lands at about (0, -2.75, 4.76). Left at the origin, the blades would cross
            // at their middles.
            blade.transform().setLocalPosition(blade.transform().localRotation() * glm::vec3(0, 5.5f, 0));
        }
    }

    // A ring turning high over the far end of the target.
    auto& ring = group(scene, &root, "StarRing", {0, 15, targetFar});
    auto& loop = ring.addComponent<RotateLoop>();
    loop.Speed = 45.0f;
    loop.RotateY = true;
    for (int i = 0; i < 10; ++i) {
        // Ten pieces, 36 degrees apart, stand upright on a circle of radius 4. With the centre at
        // y = 15 the circle runs from 11 to 19, and its pieces have no colliders, so a car can fly
        // through.
        const float a = glm::radians(36.0f * static_cast<float>(i));
        decor(scene, &ring, "RingPiece", PrimitiveType::Box, {4.0f * std::cos(a), 4.0f * std::sin(a), 0},
              {1.2f, 1.2f, 0.5f}, kWarning);
    }

    // Beacons pulsing at the target's corners.
    for (float z : {d.targetStart, targetFar}) {
        for (float side : {-1.0f, 1.0f}) {
            // Placed 1.2 beyond half the target's width, so the four lights stay just outside the
            // target for whatever width a level has.
            auto& beacon =
                group(scene, &root, "Beacon", {side * (d.targetWidth * 0.5f + 1.2f), kStripTop + 1.0f, z});
            auto& pulse = beacon.addComponent<ScaleUpDown>();
            pulse.length = 0.35f;
            pulse.scalingSpeed = 0.35f;
            decor(scene, &beacon, "Light", PrimitiveType::Sphere, {0, 0, 0}, glm::vec3(1.0f),
                  {0.2f, 1.0f, 0.35f, 1.0f});
        }
    }

    // Wrecking balls swinging to and fro beside the approach, outside the guard walls.
    for (float side : {-1.0f, 1.0f}) {
        // With the shared numbers this is (±12, 14, -38), beside the approach. The post below uses
        // top.y as its height and half of it as its centre, so it runs from the ground up to the
        // pivot.
        const glm::vec3 top{side * (kRoadWidth * 0.5f + 5.0f), kApproachHeight + 12.0f,
                            kLaunchStartZ - 22.0f};
        decor(scene, &root, "GantryPost", PrimitiveType::Box, {top.x, (top.y) * 0.5f, top.z},
              {0.8f, top.y, 0.8f}, kSteel);
        // The arm's origin is the pivot, and the chain and the ball hang below it as children.
        // Turning the arm therefore swings them; turning the ball alone would spin it on the spot.
        // At rest the ball's centre is 5.5 above the ground.
        auto& arm = group(scene, &root, "PendulumArm", top);
        auto& swing = arm.addComponent<PendulumHandler>();
        swing.x = 1.0f;
        swing.y = 0.0f;
        swing.upperLimit = 55.0f;
        swing.lowerLimit = -55.0f;
        swing.speed = 0.006f; // a swing of 170 frames
        decor(scene, &arm, "Chain", PrimitiveType::Box, {0, -4, 0}, {0.15f, 8, 0.15f}, kSteel);
        decor(scene, &arm, "Ball", PrimitiveType::Sphere, {0, -8.5f, 0}, glm::vec3(2.2f),
              {0.12f, 0.12f, 0.14f, 1.0f});
    }

    // A banner rocking over the top of the descent, and boards sliding up and down beside the approach.
    auto& banner = decor(scene, &root, "StartBanner", PrimitiveType::Box,
                         {0, kDeckHeight + 9.0f, kDeckEndZ + 4.0f}, {kRoadWidth + 2, 2.2f, 0.3f}, kRed);
    for (float side : {-1.0f, 1.0f})
        decor(scene, &root, "BannerPost", PrimitiveType::Box,
              {side * (kRoadWidth * 0.5f + 1.4f), kDeckHeight + 5.0f, kDeckEndZ + 4.0f}, {0.5f, 10.0f, 0.5f},
              kSteel);
    auto& rock = banner.addComponent<RotationToandFro>();
    rock.Rotation = {8.0f, 0.0f, 3.0f};
    rock.AnimationTime = 1.6f;
    for (float side : {-1.0f, 1.0f}) {
        auto& board = decor(scene, &root, "SlidingBoard", PrimitiveType::Box,
                            {side * (kRoadWidth * 0.5f + 3.0f), kApproachHeight + 1.5f, kLaunchStartZ - 8.0f},
                            {0.4f, 3, 6}, side > 0 ? kWarning : engine::Color{0.15f, 0.35f, 0.80f, 1.0f});
        auto& slide = board.addComponent<MovementHandler>();
        slide.upperLimit = 5.0f;
        slide.speed = 0.25f;
        // The two boards start in opposite directions, so one rises while the other sinks.
        slide.movingToUpperLimit = side > 0;
    }

    // Breakable signs hung over the edges of the target, clear of the ground whatever its shape:
    // a car that clips one tears it off and pays damage once.
    const glm::vec3 target = level.target->transform().localPosition();
    const float edge = kRoadWidth * 0.5f + 0.2f;
    // Both kinds of prop are 1.2 tall, so their undersides hang 2.9 above the target's origin.
    const float hang = target.y + 3.5f;
    // Each edge gets one hinged sign and one fixed crate at different z, so a car crossing one
    // edge does not meet two at the same spot.
    breakableSign(scene, root, {-edge, hang, target.z - 6.0f}, true);
    breakableSign(scene, root, {edge, hang, target.z + 2.0f}, true);
    breakableSign(scene, root, {edge, hang, target.z - 2.0f}, false);
    breakableSign(scene, root, {-edge, hang, target.z + 6.0f}, false);
}

// [stunt cameras] ------------------------------------------------------------------------------

/// Where the stunt cameras of a level stand and from where on along the track each one takes
/// over. A car flies from the lip onto the landing hill and rolls out on the strip; the cameras
/// stand beside that path, a little above it, each with a long enough lens to keep the car a fair
/// size over the stretch it covers.
struct StuntShot {
    glm::vec3 eye;
    float fromZ; ///< the cut happens as the car crosses this point along the track
    float fieldOfView;
};

std::vector<StuntShot> stuntShots(const LevelDesign& d) {
    // Where the car comes down: on the short levels at the foot of the hill, on the long ones
    // well into the target.
    const float touchdown = std::max(96.0f, d.targetStart + 0.8f * d.targetLength);
    std::vector<StuntShot> shots;
    // Take-off: beside the launch ramp and above its side, from the rise to the middle of the
    // climb.
    shots.push_back({{-18.0f, 12.0f, 4.0f}, kLaunchStartZ + 8.0f, 22.0f});
    // A long flight gets a shot of its top, abreast of its middle and as high as the car flies.
    const bool isLong = touchdown > 120.0f;
    if (isLong) shots.push_back({{-22.0f, 16.0f, 88.0f}, 50.0f, 24.0f});
    // Landing: beside the touchdown, above the hill's foot, until the car has rolled out.
    shots.push_back({{-22.0f, 8.0f, touchdown}, isLong ? 128.0f : 50.0f, isLong ? 21.0f : 20.0f});
    return shots;
}

/// Where the driving camera takes over again: the car has rolled well out of the landing.
float stuntReturnZ(const LevelDesign& d) { return std::max(96.0f, d.targetStart + 0.8f * d.targetLength) + 50.0f; }

void buildStuntCameras(engine::Scene& scene, const LevelObjects& level, const LevelDesign& d,
                       TrackWorldObjects& out) {
    engine::GameObject& root = *level.detail;
    // A wall across the track, higher than any flight: a car crossing it in the air or on the
    // ground enters it.
    auto crossing = [&](const char* name, float z) -> engine::GameObject& {
        return triggerVolume(scene, &root, name, {0.0f, 20.0f, z}, {kRoadWidth + 24.0f, 46.0f, 3.0f});
    };
    std::vector<engine::GameObject*> cameras;
    const std::vector<StuntShot> shots = stuntShots(d);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        auto& camera = scene.createObject("StuntCamera", &root);
        camera.transform().setLocalPosition(shots[i].eye);
        auto& lens = camera.addComponent<engine::Camera>();
        // Above the driving camera, below the result screen's; a later shot over an earlier one.
        lens.depth = 0.5f + 0.01f * static_cast<float>(i);
        lens.fieldOfView = shots[i].fieldOfView;
        lens.farClipPlane = 900.0f;
        out.stuntCameras.push_back(&camera.addComponent<TrackSideCamera>());
        camera.setActive(false);

        // The cut: from the driving camera or from any earlier shot (a car may miss a crossing
        // by flying round it, so each one switches off every camera before it).
        auto& zone = crossing("StuntCamZone", shots[i].fromZ);
        auto& fromDriving = zone.addComponent<StuntCamChange>();
        fromDriving.Stunt_Cam = &camera;
        out.stuntCuts.push_back(&fromDriving);
        for (engine::GameObject* earlier : cameras) {
            auto& cut = zone.addComponent<StuntCamChange>();
            cut.Vehicle_Cam = earlier;
            cut.Stunt_Cam = &camera;
        }
        cameras.push_back(&camera);
    }
    // Back to the driving camera, from whichever shot is on.
    auto& after = crossing("DrivingCamZone", stuntReturnZ(d));
    for (engine::GameObject* camera : cameras) {
        auto& back = after.addComponent<StuntCamChange>();
        back.Vehicle_Cam = camera;
        out.stuntReturns.push_back(&back);
    }
}

// [screens and labels] -------------------------------------------------------------------------

engine::GameObject& cover(engine::GameObject& canvas, const std::string& name) {
    auto& black = ui::panel(canvas, name, {Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 1}).gameObject();
    black.addComponent<BlackOutCover>();
    // While it is up, no key presses anything under it (a tap already stops at it).
    black.addComponent<engine::ModalScreen>().holdsBackKey = true;
    black.setActive(false);
    return black;
}

// Makes only the panel and its title. The world buttons need BaseSelection, and BaseSelection
// needs this panel, so the buttons are added later in buildScreensAndLabels.
engine::GameObject& buildEnvironmentScreen(const ScreenObjects& screens) {
    auto& panel = ui::panel(*screens.canvas, "EnvironmentScreen", {Anchor::Center, {0, 0}, {680, 300}},
                            {0.04f, 0.06f, 0.11f, 0.9f})
                      .gameObject();
    ui::text(panel, "Title", "CHOOSE A WORLD", {Anchor::Top, {0, -26}, {600, 60}}, 44).fontStyle =
        engine::Text::FontStyle::Bold;
    return panel;
}

void buildScreensAndLabels(engine::Scene& scene, const TrackWorldInputs& in, TrackWorldObjects& out) {
    const ScreenObjects& screens = *in.screens;
    auto& covers = ui::canvas(scene, "CoverCanvas", 20);

    // The world choice, opened from the pause screen.
    static const char* kBaseNames[] = {"CITY", "TRACK", "FOREST", "HILLS", "SITE"};
    for (int i = 0; i < 5; ++i) {
        auto& b = ui::button(
            *out.environmentScreen, std::string("Base") + std::to_string(i) + "Button", kBaseNames[i],
            {Anchor::Center, {-248.0f + 124.0f * static_cast<float>(i), -10}, {116, 70}}, kPanelNeutral, 22);
        b.onClick.addListener([bases = engine::Ref<BaseSelection>(out.bases), i] {
            if (bases) bases->baseSelection(i);
        });
    }
    auto& pause = *screens.pause;
    auto& world =
        ui::button(pause, "WorldButton", "WORLD", {Anchor::Top, {-180, -378}, {160, 48}}, kPanelNeutral, 22);
    world.onClick.connect(*out.bases, &BaseSelection::EnvButtonClicked);
    auto& photo =
        ui::button(pause, "PhotoButton", "PHOTO", {Anchor::Top, {180, -378}, {160, 48}}, kPanelNeutral, 22);
    photo.onClick.addListener([pauseScreen = engine::Ref<engine::GameObject>(&pause),
                               switcher = engine::Ref<PhotoModeSwitch>(out.photoMode)] {
        if (pauseScreen) pauseScreen->setActive(false);
        engine::time().releaseTimeScale(state::timeholds::kPauseScreen);
        if (switcher) switcher->Toggle();
    });
    auto& index = ui::text(pause, "LevelIndex", "", {Anchor::Top, {0, -72}, {400, 30}}, 20,
                           TextAnchor::MiddleCenter, {0.75f, 0.80f, 0.90f, 1.0f});
    index.gameObject().addComponent<RefreshLevelNoOnStart>().LevelPrefix = "Level index ";

    // The in-level settings: sound and three qualities, applied at once.
    auto& settingsPanel = *screens.settingsScreen;
    if (auto* hint = settingsPanel.findChild("Hint")) hint->setActive(false);
    auto& settings = settingsPanel.addComponent<SettingController>();
    settings.SettingScreen = &settingsPanel;
    settings.BlackOut = &cover(covers, "SettingsBlackOut");
    out.settings = &settings;
    ui::button(settingsPanel, "SoundOnButton", "SOUND ON", {Anchor::Top, {-110, -100}, {200, 52}}, kPanelGood, 22)
        .onClick.connect(settings, &SettingController::SoundOnBtn);
    ui::button(settingsPanel, "SoundOffButton", "SOUND OFF", {Anchor::Top, {110, -100}, {200, 52}}, kPanelNeutral,
               22)
        .onClick.connect(settings, &SettingController::SoundOffBtn);
    static const char* kQualities[] = {"SIMPLE", "BEAUTIFUL", "FANTASTIC"};
    for (int q = 0; q < 3; ++q)
        ui::button(settingsPanel, std::string("Quality") + std::to_string(q) + "Button", kQualities[q],
                   {Anchor::Top, {-160.0f + 160.0f * static_cast<float>(q), -166}, {150, 52}}, kPanelNeutral, 20)
            .onClick.addListener([s = engine::Ref<SettingController>(&settings), q] {
                if (s) s->SetQualitySettings(q);
            });

    // Diamonds beside the coins, both always showing the wallet.
    const HudObjects& hud = *in.hud;
    auto* driving = hud.drivingPanel;
    auto& gems =
        ui::panel(*driving, "Diamonds", {Anchor::TopRight, {-100, -84}, {190, 48}}, kHudPanel)
            .gameObject();
    ui::image(gems, "DiamondIcon", {Anchor::Left, {28, 0}, {30, 30}}, diamondIcon()).raycastTarget = false;
    auto& gemCount = ui::text(gems, "DiamondsText", "0", {Anchor::Right, {-12, 0}, {130, 40}}, 28,
                              TextAnchor::MiddleRight);
    auto& wallet = driving->addComponent<CoinsDiamondsDisplayCount>();
    wallet.CoinsCountDisplay = hud.coinsText;
    wallet.DiamondsCountDisplay = &gemCount;
}

// [photo mode] ---------------------------------------------------------------------------------

void buildPhotoMode(engine::Scene& scene, TrackWorldObjects& out) {
    auto& camera = scene.createObject("PhotoCamera");
    auto& lens = camera.addComponent<engine::Camera>();
    lens.depth = 5.0f;
    lens.farClipPlane = 900.0f;
    auto& photo = camera.addComponent<ScreenShotScript>();
    photo.AllowMovement = true;
    camera.setActive(false);
    auto& holder = scene.createObject("PhotoMode");
    out.photoMode = &holder.addComponent<PhotoModeSwitch>();
    out.photoMode->photoCamera = &camera;

    // Over the world while the camera flies: the way back (BACK, which the back key presses too)
    // and the keys; none of it in a saved picture. It is no modal screen: the drive's clock runs on.
    auto& canvas = ui::canvas(scene, "PhotoModeCanvas", 40);
    auto& help = ui::rect(canvas, "PhotoModeHelp", {Anchor::Stretch, {0, 0}, {0, 0}});
    help.addComponent<engine::CanvasGroup>();
    auto& back = ui::button(help, "PhotoBackButton", "BACK", {Anchor::TopRight, {-20, -20}, {160, 56}},
                            kPanelNeutral, 24);
    back.onClick.connect(*out.photoMode, &PhotoModeSwitch::Toggle);
    out.photoBack = &back;
    ui::text(help, "PhotoKeys", "PHOTO MODE    F saves a picture    W A S D, the mouse and the wheel fly    P pauses    C or BACK leaves",
             {Anchor::Bottom, {0, 20}, {1240, 36}}, 22, TextAnchor::MiddleCenter)
        .shadow = true;
    out.photoMode->overlay = &help;
    help.setActive(false);
}

} // namespace

engine::MaterialRef worldSky(int world) {
    switch (world) {
    case 1:
        return engine::Material::createSky({0.52f, 0.60f, 0.72f, 1.0f}, {0.88f, 0.90f, 0.94f, 1.0f},
                                           {0.82f, 0.84f, 0.88f, 1.0f});
    case 2:
        return engine::Material::createSky({0.30f, 0.52f, 0.86f, 1.0f}, {0.98f, 0.84f, 0.58f, 1.0f},
                                           {0.74f, 0.60f, 0.40f, 1.0f});
    default:
        return engine::Material::createSky({0.25f, 0.50f, 0.90f, 1.0f}, {0.78f, 0.86f, 0.95f, 1.0f},
                                           {0.35f, 0.38f, 0.35f, 1.0f});
    }
}

// The order matters: the ramps need the environment's changer, the worlds need the environment
// screen, and the buttons come last because they connect to the worlds and the photo switch. The
// pointers in `in` are used without a test and must be set. Call followVehicle on the result once
// there is a car.
TrackWorldObjects buildTrackWorld(engine::Scene& scene, const TrackWorldInputs& in) {
    TrackWorldObjects out;
    out.environment = &buildEnvironments(scene, in, out);
    buildSceneryRamps(scene, *out.environment);
    buildSceneryGroups(scene);
    out.environmentScreen = &buildEnvironmentScreen(*in.screens);
    out.bases = &buildBaseWorlds(scene, *out.environmentScreen);
    // Levels and designs are paired by index, and the loop stops at the shorter list, so a level
    // without a design gets no props or stunt cameras.
    for (std::size_t i = 0; i < in.levels->size() && i < levelDesigns().size(); ++i) {
        buildLevelProps(scene, (*in.levels)[i], levelDesigns()[i]);
        buildStuntCameras(scene, (*in.levels)[i], levelDesigns()[i], out);
    }
    buildPhotoMode(scene, out);
    buildScreensAndLabels(scene, in, out);
    return out;
}

void followVehicle(TrackWorldObjects& world, const VehicleObjects& car) {
    for (auto* cut : world.stuntCuts)
        cut->Vehicle_Cam = car.camera;
    for (auto* back : world.stuntReturns)
        back->Stunt_Cam = car.camera;
    for (auto* camera : world.stuntCameras) {
        camera->target = car.root;
        camera->handBackTo = car.camera;
    }
    world.snowVehicle->target = car.root;
    world.photoMode->viewFrom = car.camera;
}

} // namespace game::scenes
