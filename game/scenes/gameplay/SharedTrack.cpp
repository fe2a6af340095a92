#include "SharedTrack.h"

#include "RampLayouts.h"
#include "TrackLayout.h"
#include "TrackPieces.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace game::scenes {

namespace {

using namespace track;

constexpr engine::Color kRoad{0.33f, 0.33f, 0.36f, 1.0f};
constexpr engine::Color kGuard{0.85f, 0.85f, 0.85f, 1.0f};
constexpr engine::Color kStripe{0.95f, 0.78f, 0.10f, 1.0f};

} // namespace

const Profile& roadProfile() {
    // The crest and the foot of the descent are long curves: a car at full speed keeps its
    // wheels on the road over the crest instead of taking off there.
    static const Profile road = roundCorners({{kDeckStartZ, kDeckHeight}, {kDeckEndZ, kDeckHeight},
                                              {kDescentEndZ, kApproachHeight}, {kLaunchStartZ, kApproachHeight}},
                                             {0.0f, 26.0f, 12.0f});
    return road;
}

SharedTrackObjects buildSharedTrack(engine::Scene& scene) {
    SharedTrackObjects out;

    auto& environment = scene.createObject("Environment");
    auto& look = environment.addComponent<engine::RenderSettings>();
    look.skybox = engine::Material::createSky({0.25f, 0.50f, 0.90f, 1.0f}, {0.78f, 0.86f, 0.95f, 1.0f},
                                              {0.35f, 0.38f, 0.35f, 1.0f});
    look.fog = true;
    look.fogMode = engine::RenderSettings::FogMode::Linear;
    look.fogColor = {0.78f, 0.86f, 0.95f, 1.0f};
    look.fogStartDistance = 180.0f;
    look.fogEndDistance = 650.0f;
    look.ambientLight = {0.45f, 0.47f, 0.52f};
    auto& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({48.0f, 35.0f, 0.0f});
    out.sun = &sun.addComponent<engine::Light>();
    out.sun->intensity = 1.05f;
    out.look = &look;

    auto& track = scene.createObject("Track");
    out.track = &track;
    const Profile& road = roadProfile();
    profileSolid(scene, &track, "Road", road, kRoadWidth, -1.0f, kRoad).getComponent<engine::MeshRenderer>()->material =
        surfaceMaterial(kRoad, Surface::Asphalt);
    // Guard walls along both edges, a stripe down the middle, a wall behind the start.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kRoadWidth * 0.5f + 0.3f);
        Profile guard;
        for (const auto& p : road) guard.push_back({p.x, p.y + 1.1f});
        profileSolid(scene, &track, "Guard", guard, 0.6f, 0.0f, kGuard, x);
    }
    Profile stripe;
    for (const auto& p : road) stripe.push_back({p.x, p.y + 0.02f});
    // The stripe is paint: drawn, not felt.
    profileSolid(scene, &track, "CentreLine", stripe, 0.3f, 0.0f, kStripe, 0.0f, false);
    solidBlock(scene, &track, "BackWall", {0, kDeckHeight + 1.5f, kDeckStartZ + 1.0f}, {kRoadWidth, 3.0f, 1.0f}, kGuard);

    for (int i = 0; i < kRampCount; ++i) {
        const RampLayout& layout = rampLayouts()[static_cast<std::size_t>(i)];
        auto& ramp = scene.createObject("Ramp" + std::to_string(i));
        profileSolid(scene, &ramp, layout.name, layout.profile, kRoadWidth, -1.0f, layout.color);
        out.ramps.push_back(&ramp);
    }
    return out;
}

} // namespace game::scenes
