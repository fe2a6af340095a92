#include "LevelGeometry.h"

#include "SharedTrack.h"
#include "SurfaceTextures.h"
#include "TrackLayout.h"
#include "TrackPieces.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <cmath>
#include <string>
#include <utility>

namespace game::scenes {

namespace {

using namespace track;

constexpr engine::Color kAsphalt{0.30f, 0.30f, 0.33f, 1.0f};
constexpr engine::Color kLandingRamp{0.62f, 0.66f, 0.74f, 1.0f};
constexpr engine::Color kTargetPaint{0.10f, 0.80f, 0.25f, 0.85f};
constexpr engine::Color kFinishPaint{0.95f, 0.85f, 0.10f, 0.85f};
constexpr engine::Color kWall{0.75f, 0.16f, 0.12f, 1.0f};
constexpr engine::Color kCoin{1.0f, 0.82f, 0.10f, 1.0f};
constexpr engine::Color kBoxWood{0.62f, 0.42f, 0.20f, 1.0f};
constexpr engine::Color kCone{1.0f, 0.42f, 0.05f, 1.0f};
constexpr engine::Color kBarrier{0.92f, 0.92f, 0.92f, 1.0f};
constexpr engine::Color kTrunk{0.40f, 0.26f, 0.14f, 1.0f};
constexpr engine::Color kSplash{0.85f, 0.93f, 1.0f, 0.7f};
constexpr float kStripHeight = 0.5f;
constexpr float kLakebedTop = track::kWaterLevel - 1.1f;
// The ground and the lakebed are this wide either side of the track; banks close them.
constexpr float kWorldHalfWidth = 150.0f;
constexpr float kBankThickness = 4.0f;
constexpr float kBankHeight = 12.0f; // from 6 m under the ground to 6 m over it
constexpr float kEdgeHeight = 600.0f;
constexpr float kSlabDepth = 12.0f;
// The landing zones are shallow: a car flying low over them must not count as touching down,
// while a car rolling on the surface (its chassis half a metre up) does.
constexpr float kTouchDownDepth = 0.6f;
constexpr float kTouchDownSink = 0.6f;

/// A small repeatable scatter, so a level looks the same every time it loads.
struct Scatter {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

engine::GameObject& shape(engine::Scene& scene, engine::GameObject* parent, std::string name, engine::PrimitiveType type,
                          const glm::vec3& position, const glm::vec3& scale, const engine::Color& color) {
    return drawnShape(scene, parent, std::move(name), type, position, scale, color);
}

/// A wall with no look: it only stops what reaches it.
engine::GameObject& edgeWall(engine::Scene& scene, engine::GameObject* parent, std::string name, const glm::vec3& center,
                             const glm::vec3& size) {
    auto& wall = scene.createObject(std::move(name), parent);
    wall.transform().setLocalPosition(center);
    wall.addComponent<engine::BoxCollider>(size);
    return wall;
}

/// A prop the car can knock about: a light body with a box collider.
engine::GameObject& prop(engine::Scene& scene, engine::GameObject* parent, std::string name, engine::PrimitiveType look,
                         const glm::vec3& base, const glm::vec3& size, const engine::Color& color, float mass) {
    auto& o = shape(scene, parent, std::move(name), look, base + glm::vec3(0, size.y * 0.5f, 0), size, color);
    o.addComponent<engine::BoxCollider>(glm::vec3(1.0f));
    auto& body = o.addComponent<engine::Rigidbody>(mass);
    body.setSleepingAllowed(true);
    return o;
}

void addTree(engine::Scene& scene, engine::GameObject* parent, const glm::vec3& base, float height,
             const engine::Color& leaves) {
    auto& tree = scene.createObject("Tree", parent);
    tree.transform().setLocalPosition(base);
    shape(scene, &tree, "Trunk", engine::PrimitiveType::Cylinder, {0, height * 0.2f, 0}, {0.5f, height * 0.4f, 0.5f},
          kTrunk);
    shape(scene, &tree, "Crown", engine::PrimitiveType::Sphere, {0, height * 0.62f, 0},
          {height * 0.45f, height * 0.6f, height * 0.45f}, leaves);
}

/// A thin slab lying on the surface from `from` to `to` (points (y, z) on the centre line).
engine::GameObject& slopedSlab(engine::Scene& scene, engine::GameObject* parent, std::string name, glm::vec2 from,
                               glm::vec2 to, float width, float thickness, float lift, const engine::Color& color) {
    const float length = glm::length(to - from);
    auto& slab = shape(scene, parent, std::move(name), engine::PrimitiveType::Box,
                       {0, 0.5f * (from.x + to.x) + lift, 0.5f * (from.y + to.y)}, {width, thickness, length + 0.05f}, color);
    slab.transform().setLocalEulerAngles({glm::degrees(std::atan2(from.x - to.x, to.y - from.y)), 0, 0});
    slab.requireComponent<engine::MeshRenderer>().castShadows = false;
    return slab;
}

/// A trigger volume lying along `surface` from z0 to z1, reaching `height` above it and `sink`
/// below it. The volume is a straight box along the chord, so over a curved stretch it is made
/// deeper by how far the surface bulges above the chord.
engine::GameObject& slopedVolume(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                 const Profile& surface, float z0, float z1, float width, float height, float sink) {
    const glm::vec2 from{profileHeightAt(surface, z0), z0};
    const glm::vec2 to{profileHeightAt(surface, z1), z1};
    float bulge = 0.0f;
    for (int i = 1; i < 16; ++i) {
        const float z = z0 + (z1 - z0) * static_cast<float>(i) / 16.0f;
        const float chord = from.x + (to.x - from.x) * (z - z0) / (z1 - z0);
        bulge = std::max(bulge, profileHeightAt(surface, z) - chord);
    }
    height += bulge;
    const float length = glm::length(to - from);
    const float pitch = std::atan2(from.x - to.x, to.y - from.y);
    const glm::vec2 normal{std::cos(pitch), std::sin(pitch)}; // (y, z)
    const glm::vec2 mid = 0.5f * (from + to) + normal * ((height - sink) * 0.5f);
    auto& volume = triggerVolume(scene, parent, std::move(name), {0, mid.x, mid.y}, {width, height + sink, length});
    volume.transform().setLocalEulerAngles({glm::degrees(pitch), 0, 0});
    return volume;
}

} // namespace

Profile landingHill(float gap) {
    // The flight of a car leaving the straight ramp's lip (6 m up, 14 degrees) at 40 m/s: a
    // little faster than any car goes without nitro, so every flight meets the hill from above.
    constexpr float kLip = 6.0f;
    const float rise = std::tan(glm::radians(14.0f));
    const float fall = 9.81f / (2.0f * 40.0f * 40.0f * std::pow(std::cos(glm::radians(14.0f)), 2.0f));
    auto flight = [&](float z) { return kLip + rise * z - fall * z * z; };
    auto flightSlope = [&](float z) { return rise - 2.0f * fall * z; };
    // The hill ends where the flight is 3 m up; from there a curve eases it into the flat strip.
    const float blendStart = (rise + std::sqrt(rise * rise + 4.0f * fall * (kLip - 3.0f))) / (2.0f * fall);
    constexpr float kClearance = 1.8f;
    auto hillAt = [&](float z) { return flight(z) - kClearance * (blendStart - z) / (blendStart - gap); };
    Profile hill;
    for (float z = gap; z < blendStart; z += 3.0f) hill.push_back({z, hillAt(z)});
    const float blendHeight = hillAt(blendStart) - kStripHeight;
    const float blendSlope = flightSlope(blendStart) + kClearance / (blendStart - gap);
    const float blendLength = 2.0f * blendHeight / -blendSlope;
    for (int i = 0; i <= 6; ++i) {
        const float u = static_cast<float>(i) / 6.0f;
        const float left = blendLength * (1.0f - u);
        hill.push_back({blendStart + blendLength * u, kStripHeight + blendHeight * (left / blendLength) * (left / blendLength)});
    }
    return hill;
}

LevelObjects buildLevelGeometry(engine::Scene& scene, int index, const LevelDesign& d) {
    LevelObjects level;
    auto& detail = scene.createObject("Level" + std::to_string(index));
    level.detail = &detail;
    Scatter scatter{static_cast<std::uint32_t>(2166136261u ^ static_cast<std::uint32_t>(index * 7919))};

    // Start point on the deck, facing down the track.
    level.startPoint = &marker(scene, &detail, "StartPoint", {0.0f, kDeckHeight + 0.25f, kDeckEndZ - d.runUp});

    // The landing hill follows the flight of a car leaving the straight ramp at cruising speed,
    // a little below it, so a car that clears the hill's top edge touches down gently wherever
    // it comes down; then the strip runs out to a wall.
    const Profile hill = landingHill(d.gap);
    const float targetNear = d.targetStart;
    const float targetFar = targetNear + d.targetLength;
    const float finishNear = targetNear + d.finishBeyondTarget;
    const float stripEnd = finishNear + 26.0f;
    // Flat through the target (a long target may start on the hill), then climbing to the end.
    const float climbStart = std::max(targetFar, hill.back().x);
    const float climb = std::tan(glm::radians(d.runOutClimb));
    Profile landing = hill;
    landing.push_back({climbStart, kStripHeight});
    landing.push_back({stripEnd, kStripHeight + climb * (stripEnd - climbStart)});
    const Profile runOut(landing.begin() + static_cast<std::ptrdiff_t>(hill.size()) - 1, landing.end());
    profileSolid(scene, &detail, "LandingHill", hill, kRoadWidth + 2.0f, -4.0f, kLandingRamp);
    profileSolid(scene, &detail, "LandingStrip", runOut, kRoadWidth + 2.0f, -4.0f, kAsphalt)
        .getComponent<engine::MeshRenderer>()
        ->material = surfaceMaterial(kAsphalt, Surface::Asphalt);
    auto surfaceAt = [&](float z) { return profileHeightAt(landing, z); };
    // Guard walls along the run-out, taller than a car, keep one knocked
    // about by the obstacles on the strip.
    for (float side : {-1.0f, 1.0f}) {
        Profile guard;
        for (const auto& p : runOut) guard.push_back({p.x, p.y + 1.8f});
        profileSolid(scene, &detail, "StripGuard", guard, 0.6f, -4.0f, kWall, side * (kRoadWidth * 0.5f + 1.3f));
    }
    solidBlock(scene, &detail, "EndWall", {0, surfaceAt(stripEnd) + 1.5f, stripEnd - 1.0f}, {kRoadWidth + 2.0f, 3.0f, 2.0f},
               kWall);

    // The target: painted on the surface, and the "One" volume lying along it.
    constexpr int kPaintSlices = 16;
    for (int i = 0; i < kPaintSlices; ++i) {
        // In slices, so the paint follows the hill's curve.
        const float z0 = targetNear + d.targetLength * static_cast<float>(i) / kPaintSlices;
        const float z1 = targetNear + d.targetLength * static_cast<float>(i + 1) / kPaintSlices;
        slopedSlab(scene, &detail, "TargetPaint", {surfaceAt(z0), z0}, {surfaceAt(z1), z1}, d.targetWidth, 0.04f, 0.06f,
                   kTargetPaint);
    }
    level.target = &slopedVolume(scene, &detail, "Target", landing, targetNear, targetFar, d.targetWidth, 3.0f, 0.6f);
    level.target->setTag("One");
    level.firstPoint = &marker(scene, &detail, "FirstPoint", {0, surfaceAt(targetNear), targetNear});
    level.lastPoint = &marker(scene, &detail, "LastPoint", {0, surfaceAt(targetNear), targetNear});

    // Finish bay near the end of the strip, lying on the climb.
    slopedSlab(scene, &detail, "FinishPaint", {surfaceAt(finishNear), finishNear},
               {surfaceAt(finishNear + 10.0f), finishNear + 10.0f}, kRoadWidth, 0.04f, 0.03f, kFinishPaint);
    for (float side : {-1.0f, 1.0f})
        solidBlock(scene, &detail, "FinishPost",
                   {side * (kRoadWidth * 0.5f + 0.6f), surfaceAt(finishNear) + 2.5f, finishNear}, {0.4f, 5.0f, 0.4f},
                   kFinishPaint);
    level.finish = &slopedVolume(scene, &detail, "Finish", landing, finishNear, finishNear + 10.0f, kRoadWidth, 4.0f, 0.5f);

    // Landing short: the first half of the hill before the target is a bad landing, the second
    // half a poor one. The poor-landing zone stops a car's length before the target, so a car
    // that touches down in the target never brushes it.
    constexpr float kCarLength = 4.5f;
    const float shortFar = std::max(d.gap + 2.0f, targetNear - kCarLength);
    const float shortMid = d.gap + (shortFar - d.gap) * 0.5f;
    level.veryShortLanding = &slopedVolume(scene, &detail, "VeryShortLanding", landing, d.gap, shortMid, kRoadWidth,
                                           kTouchDownDepth, kTouchDownSink);
    level.shortLanding = &slopedVolume(scene, &detail, "ShortLanding", landing, shortMid, shortFar, kRoadWidth,
                                       kTouchDownDepth, kTouchDownSink);
    const float perfectFar = targetNear + d.targetLength * 0.5f;
    level.perfectLanding = &slopedVolume(scene, &detail, "PerfectLanding", landing, targetNear, perfectFar, d.targetWidth,
                                         kTouchDownDepth, kTouchDownSink);
    level.goodGoing.push_back(&triggerVolume(scene, &detail, "GoodGoingDeck", {0, kDeckHeight + 2.0f, kDeckEndZ - 34.0f},
                                             {kRoadWidth, 4.0f, 4.0f}));
    level.goodGoing.push_back(&triggerVolume(scene, &detail, "GoodGoingApproach", {0, kApproachHeight + 2.0f, kLaunchStartZ - 6.0f},
                                             {kRoadWidth, 4.0f, 4.0f}));

    // The lake under the gap and around the strip, and the ground beside the deck.
    const float lakeLength = stripEnd + 80.0f;
    auto& water = shape(scene, &detail, "Water", engine::PrimitiveType::Box, {0, kWaterLevel - 0.5f, lakeLength * 0.5f - 1.0f},
                        {300.0f, 1.0f, lakeLength}, d.waterColor)
                      .requireComponent<engine::MeshRenderer>();
    water.castShadows = false;
    // Its own material: swells on the surface, one repeat every 6 m.
    water.material = engine::Material::create(engine::Material::Shader::Lit, d.waterColor, "Water");
    water.material->setMainTexture(surfaceTexture(Surface::Water));
    water.material->mainTextureScale = {300.0f / 6.0f, lakeLength / 6.0f};
    level.lake = &triggerVolume(scene, &detail, "Lake", {0, kWaterLevel - 1.5f, lakeLength * 0.5f}, {300.0f, 3.0f, lakeLength});
    // A shallow lakebed inside the lake's fail volume: a car that goes in comes to rest there
    // with its roof out of the water, in view, instead of sinking for ever.
    // Both are deep slabs: where the ground ends over the lakebed its edge is one solid face down
    // to the lakebed and below, so no gap under the ground leads out of the world.
    solidBlock(scene, &detail, "Lakebed", {0, kLakebedTop - kSlabDepth * 0.5f, lakeLength * 0.5f - 1.0f},
               {300.0f, kSlabDepth, lakeLength}, d.groundColor * glm::vec4(0.55f, 0.5f, 0.45f, 1.0f));
    solidBlock(scene, &detail, "Ground", {0, -kSlabDepth * 0.5f, -201.0f}, {300.0f, kSlabDepth, 400.0f}, d.groundColor);
    // The world ends in banks around the ground and the lakebed: a car that crosses the lakebed
    // at speed, or runs off the side, stops against them in view instead of falling off the edge.
    const float worldBack = -401.0f;
    const float worldLength = lakeLength - worldBack;
    const engine::Color bank = d.groundColor * glm::vec4(0.7f, 0.65f, 0.6f, 1.0f);
    // The four sides: where each lies across the ground (x, z) and how much of it it covers.
    struct Side {
        const char* name;
        glm::vec2 centre;
        glm::vec2 footprint;
    };
    const float wideAcross = 2.0f * (kWorldHalfWidth + kBankThickness);
    const Side sides[] = {
        {"Left", {-(kWorldHalfWidth + kBankThickness * 0.5f), worldBack + worldLength * 0.5f}, {kBankThickness, worldLength}},
        {"Right", {kWorldHalfWidth + kBankThickness * 0.5f, worldBack + worldLength * 0.5f}, {kBankThickness, worldLength}},
        {"Far", {0.0f, lakeLength + kBankThickness * 0.5f}, {wideAcross, kBankThickness}},
        {"Back", {0.0f, worldBack - kBankThickness * 0.5f}, {wideAcross, kBankThickness}},
    };
    for (const Side& side : sides)
        solidBlock(scene, &detail, std::string("Bank") + side.name, {side.centre.x, kBankHeight * 0.5f - 6.0f, side.centre.y},
                   {side.footprint.x, kBankHeight, side.footprint.y}, bank);
    // Over the banks the world's edge goes on unseen, far higher than any flight: a car thrown off
    // the deck sideways sails past a bank's top, and must come down inside the world all the same.
    const float edgeBottom = kBankHeight - 6.0f;
    for (const Side& side : sides)
        edgeWall(scene, &detail, std::string("Edge") + side.name,
                 {side.centre.x, edgeBottom + kEdgeHeight * 0.5f, side.centre.y},
                 {side.footprint.x, kEdgeHeight, side.footprint.y});
    for (float side : {-1.0f, 1.0f}) {
        level.offTrack.push_back(&triggerVolume(scene, &detail, side < 0 ? "OffTrackLeft" : "OffTrackRight",
                                                {side * 80.0f, 0.5f, -200.0f}, {144.0f, 2.0f, 400.0f}));
    }
    level.splash = &shape(scene, &detail, "WaterSplash", engine::PrimitiveType::Sphere, {0, kWaterLevel, d.gap * 0.5f},
                          {10.0f, 3.0f, 10.0f}, kSplash);

    // Coins down the middle of the run-up and the descent.
    for (int i = 0; i < d.coins; ++i) {
        const float z = level.startPoint->transform().localPosition().z + 14.0f + 11.0f * static_cast<float>(i);
        const float y = profileHeightAt(roadProfile(), z);
        auto& coin = shape(scene, &detail, "Coin", engine::PrimitiveType::Cylinder, {(i % 2 ? 1.5f : -1.5f), y + 1.0f, z},
                           {0.9f, 0.12f, 0.9f}, kCoin);
        coin.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
        auto& box = coin.addComponent<engine::BoxCollider>(glm::vec3(1.6f, 6.0f, 1.6f));
        box.setIsTrigger(true);
        level.coins.push_back(&coin);
    }

    // Props by the road on the deck (there for the hitting), and obstacles on the strip.
    for (int i = 0; i < 3; ++i) {
        const float z = kDeckEndZ - 30.0f - 22.0f * static_cast<float>(i);
        const float side = i % 2 ? 1.0f : -1.0f;
        level.cones.push_back(&prop(scene, &detail, "Cone", engine::PrimitiveType::Cylinder,
                                    {side * 5.6f, kDeckHeight, z}, {0.45f, 0.8f, 0.45f}, kCone, 6.0f));
        level.boxes.push_back(&prop(scene, &detail, "Box", engine::PrimitiveType::Box, {-side * 5.4f, kDeckHeight, z - 8.0f},
                                    {1.1f, 1.1f, 1.1f}, kBoxWood, 40.0f));
    }
    level.barriers.push_back(&prop(scene, &detail, "Barrier", engine::PrimitiveType::Box,
                                   {0.0f, surfaceAt(finishNear + 18.0f), finishNear + 18.0f}, {6.0f, 1.0f, 0.5f}, kBarrier, 120.0f));
    for (int i = 0; i < d.obstacles; ++i) {
        // On the run-out beyond the target: what the car meets rolling on, not where it lands.
        const float z = targetFar + 10.0f + scatter.range(0.0f, 150.0f);
        const float x = scatter.range(-kRoadWidth * 0.4f, kRoadWidth * 0.4f);
        const glm::vec3 base{x, surfaceAt(z), z};
        switch (i % 3) {
        case 0:
            level.barriers.push_back(&prop(scene, &detail, "Barrier", engine::PrimitiveType::Box, base, {2.4f, 1.0f, 0.5f},
                                           kBarrier, 120.0f));
            break;
        case 1:
            level.boxes.push_back(&prop(scene, &detail, "Box", engine::PrimitiveType::Box, base, {1.2f, 1.2f, 1.2f}, kBoxWood, 40.0f));
            break;
        default:
            level.cones.push_back(&prop(scene, &detail, "Cone", engine::PrimitiveType::Cylinder, base, {0.45f, 0.8f, 0.45f},
                                        kCone, 6.0f));
            break;
        }
    }

    for (int i = 0; i < d.slidingBarriers; ++i) {
        // Kinematic: it pushes the car aside and is not pushed itself.
        const float z = targetFar + 40.0f + 60.0f * static_cast<float>(i);
        auto& slider = solidBlock(scene, &detail, "SlidingBarrier", {-kRoadWidth * 0.5f + 1.5f, surfaceAt(z) + 0.6f, z},
                                  {3.0f, 1.2f, 0.6f}, kWall);
        slider.addComponent<engine::Rigidbody>(200.0f).setIsKinematic(true);
        level.slidingBarriers.push_back(&slider);
    }

    // Trees on the banks.
    for (int i = 0; i < d.trees; ++i) {
        const float side = scatter.next() < 0.5f ? -1.0f : 1.0f;
        addTree(scene, &detail, {side * scatter.range(16.0f, 110.0f), 0.0f, scatter.range(-390.0f, -20.0f)},
                scatter.range(5.0f, 11.0f), d.groundColor * glm::vec4(0.6f, 0.75f, 0.6f, 1.0f));
    }
    return level;
}

} // namespace game::scenes
