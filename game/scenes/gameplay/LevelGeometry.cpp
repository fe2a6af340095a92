#include "LevelGeometry.h"

#include "TrackLayout.h"
#include "TrackPieces.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <cmath>
#include <string>

namespace game::scenes {

namespace {

using namespace track;

constexpr engine::Color kAsphalt{0.30f, 0.30f, 0.33f, 1.0f};
constexpr engine::Color kLandingRamp{0.93f, 0.93f, 0.90f, 1.0f};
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
    auto& o = scene.createObject(std::move(name), parent);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    o.addComponent<engine::MeshRenderer>(engine::primitiveMesh(type), litMaterial(color));
    return o;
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

} // namespace

LevelObjects buildLevelGeometry(engine::Scene& scene, int index, const LevelDesign& d) {
    LevelObjects level;
    auto& detail = scene.createObject("Level" + std::to_string(index));
    level.detail = &detail;
    Scatter scatter{static_cast<std::uint32_t>(2166136261u ^ static_cast<std::uint32_t>(index * 7919))};

    // Start point on the deck, facing down the track.
    level.startPoint = &marker(scene, &detail, "StartPoint", {0.0f, kDeckHeight + 0.25f, kDeckEndZ - d.runUp});

    // Landing ramp, then the strip out to a wall.
    const float rampTop = d.gap;
    const float rampFoot = rampTop + (d.landingHeight - kStripHeight) / std::tan(glm::radians(kLandingSlopeDegrees));
    const float targetNear = rampTop + d.targetStart;
    const float finishNear = targetNear + kFinishBeyondTarget;
    const float stripEnd = finishNear + 26.0f;
    const Profile landing{{rampTop, d.landingHeight}, {rampFoot, kStripHeight}, {stripEnd, kStripHeight}};
    profileSolid(scene, &detail, "LandingRamp", {landing[0], landing[1]}, kRoadWidth + 2.0f, -4.0f, kLandingRamp);
    profileSolid(scene, &detail, "LandingStrip", {landing[1], landing[2]}, kRoadWidth + 2.0f, -4.0f, kAsphalt);
    solidBlock(scene, &detail, "EndWall", {0, kStripHeight + 1.5f, stripEnd - 1.0f}, {kRoadWidth + 2.0f, 3.0f, 2.0f}, kWall);

    // The target: painted on the surface, and the "One" volume a little above it.
    auto surfaceAt = [&](float z) { return profileHeightAt(landing, z); };
    const float targetMid = targetNear + d.targetLength * 0.5f;
    for (int i = 0; i < 6; ++i) {
        // Painted in slices so the paint follows the landing ramp's slope.
        const float z0 = targetNear + d.targetLength * static_cast<float>(i) / 6.0f;
        const float z1 = targetNear + d.targetLength * static_cast<float>(i + 1) / 6.0f;
        auto& paint = shape(scene, &detail, "TargetPaint", engine::PrimitiveType::Box,
                            {0, 0.5f * (surfaceAt(z0) + surfaceAt(z1)) + 0.03f, 0.5f * (z0 + z1)},
                            {d.targetWidth, 0.04f, z1 - z0 + 0.02f}, kTargetPaint);
        const float slope = std::atan2(surfaceAt(z0) - surfaceAt(z1), z1 - z0);
        paint.transform().setLocalEulerAngles({glm::degrees(slope), 0, 0});
        paint.getComponent<engine::MeshRenderer>()->castShadows = false;
    }
    level.target = &triggerVolume(scene, &detail, "Target", {0, surfaceAt(targetMid) + 1.5f, targetMid},
                                  {d.targetWidth, 3.0f + std::fabs(surfaceAt(targetNear) - surfaceAt(targetNear + d.targetLength)),
                                   d.targetLength});
    level.target->setTag("One");
    level.firstPoint = &marker(scene, &detail, "FirstPoint", {0, surfaceAt(targetNear), targetNear});
    level.lastPoint = &marker(scene, &detail, "LastPoint", {0, surfaceAt(targetNear), targetNear});

    // Finish bay near the end of the strip.
    shape(scene, &detail, "FinishPaint", engine::PrimitiveType::Box, {0, kStripHeight + 0.03f, finishNear + 5.0f},
          {kRoadWidth, 0.04f, 10.0f}, kFinishPaint)
        .getComponent<engine::MeshRenderer>()
        ->castShadows = false;
    for (float side : {-1.0f, 1.0f})
        solidBlock(scene, &detail, "FinishPost", {side * (kRoadWidth * 0.5f + 0.6f), kStripHeight + 2.5f, finishNear},
                   {0.4f, 5.0f, 0.4f}, kFinishPaint);
    level.finish = &triggerVolume(scene, &detail, "Finish", {0, kStripHeight + 2.0f, finishNear + 5.0f}, {kRoadWidth, 4.0f, 10.0f});

    // Landing short: the first half before the target is a bad landing, the second half a poor one.
    const float shortMid = rampTop + d.targetStart * 0.5f;
    level.veryShortLanding = &triggerVolume(scene, &detail, "VeryShortLanding",
                                            {0, surfaceAt(rampTop) + 1.0f, 0.5f * (rampTop + shortMid)},
                                            {kRoadWidth, 4.0f, shortMid - rampTop});
    level.shortLanding = &triggerVolume(scene, &detail, "ShortLanding", {0, surfaceAt(shortMid) + 1.0f, 0.5f * (shortMid + targetNear)},
                                        {kRoadWidth, 4.0f, targetNear - shortMid});
    level.perfectLanding = &triggerVolume(scene, &detail, "PerfectLanding",
                                          {0, surfaceAt(targetNear) + 1.0f, targetNear + d.targetLength * 0.25f},
                                          {d.targetWidth, 4.0f, d.targetLength * 0.5f});
    level.goodGoing.push_back(&triggerVolume(scene, &detail, "GoodGoingDeck", {0, kDeckHeight + 2.0f, kDeckEndZ - 8.0f},
                                             {kRoadWidth, 4.0f, 4.0f}));
    level.goodGoing.push_back(&triggerVolume(scene, &detail, "GoodGoingApproach", {0, kApproachHeight + 2.0f, kLaunchStartZ - 6.0f},
                                             {kRoadWidth, 4.0f, 4.0f}));

    // The lake under the gap and around the strip, and the ground beside the deck.
    const float lakeLength = stripEnd + 80.0f;
    shape(scene, &detail, "Water", engine::PrimitiveType::Box, {0, kWaterLevel - 0.5f, lakeLength * 0.5f - 1.0f},
          {300.0f, 1.0f, lakeLength}, d.waterColor)
        .getComponent<engine::MeshRenderer>()
        ->castShadows = false;
    level.lake = &triggerVolume(scene, &detail, "Lake", {0, kWaterLevel - 2.0f, lakeLength * 0.5f}, {300.0f, 3.0f, lakeLength});
    solidBlock(scene, &detail, "Ground", {0, -1.0f, -201.0f}, {300.0f, 2.0f, 400.0f}, d.groundColor);
    for (float side : {-1.0f, 1.0f}) {
        level.offTrack.push_back(&triggerVolume(scene, &detail, side < 0 ? "OffTrackLeft" : "OffTrackRight",
                                                {side * 80.0f, 0.5f, -200.0f}, {144.0f, 2.0f, 400.0f}));
    }
    level.splash = &shape(scene, &detail, "WaterSplash", engine::PrimitiveType::Sphere, {0, kWaterLevel, rampTop * 0.5f},
                          {10.0f, 3.0f, 10.0f}, kSplash);

    // Coins down the middle of the run-up and the descent.
    for (int i = 0; i < d.coins; ++i) {
        const float z = level.startPoint->transform().localPosition().z + 14.0f + 11.0f * static_cast<float>(i);
        const float y = z < kDeckEndZ ? kDeckHeight : kApproachHeight + (kDeckHeight - kApproachHeight) *
                                                                            std::max(0.0f, (kDescentEndZ - z) / (kDescentEndZ - kDeckEndZ));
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
                                   {0.0f, kStripHeight, finishNear + 18.0f}, {6.0f, 1.0f, 0.5f}, kBarrier, 120.0f));
    for (int i = 0; i < d.obstacles; ++i) {
        const float z = targetNear + 25.0f + scatter.range(0.0f, 150.0f);
        const float x = scatter.range(-kRoadWidth * 0.4f, kRoadWidth * 0.4f);
        const glm::vec3 base{x, kStripHeight, z};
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

    // Trees on the banks.
    for (int i = 0; i < d.trees; ++i) {
        const float side = scatter.next() < 0.5f ? -1.0f : 1.0f;
        addTree(scene, &detail, {side * scatter.range(16.0f, 110.0f), 0.0f, scatter.range(-390.0f, -20.0f)},
                scatter.range(5.0f, 11.0f), d.groundColor * glm::vec4(0.6f, 0.75f, 0.6f, 1.0f));
    }
    return level;
}

} // namespace game::scenes
