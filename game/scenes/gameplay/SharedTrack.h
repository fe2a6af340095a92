#pragma once
// The part of the track every level uses: the start deck, the descent and the approach, their
// guard walls, the three launch ramps (one shown at a time), and the sky and sun.

#include "engine/core/Scene.h"

#include <vector>

namespace game::scenes {

struct SharedTrackObjects {
    engine::GameObject* track = nullptr;
    /// Index = ramp number.
    std::vector<engine::GameObject*> ramps;
};

SharedTrackObjects buildSharedTrack(engine::Scene& scene);

} // namespace game::scenes
