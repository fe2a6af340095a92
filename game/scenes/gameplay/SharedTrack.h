#pragma once
// The part of the track every level uses: the start deck, the descent and the approach, their
// guard walls, the three launch ramps (one shown at a time), and the sky and sun.

#include "TrackPieces.h"

#include "engine/core/Scene.h"

#include <vector>

namespace engine {
class Light;
class RenderSettings;
} // namespace engine

namespace game::scenes {

struct SharedTrackObjects {
    engine::GameObject* track = nullptr;
    /// Index = ramp number.
    std::vector<engine::GameObject*> ramps;
    engine::Light* sun = nullptr;
    engine::RenderSettings* look = nullptr;
};

SharedTrackObjects buildSharedTrack(engine::Scene& scene);

/// The road from the back of the deck to the foot of the launch ramps.
const Profile& roadProfile();

} // namespace game::scenes
