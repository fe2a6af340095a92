#pragma once
// One level's own part of the track: the landing ramp and strip out over the lake, its target
// with the distance reference points, the zones that end or comment on the run, the props and
// coins, and its scenery. Everything sits under one object, the level's detail, which is shown
// only while the level is played.

#include "LevelDesigns.h"
#include "TrackPieces.h"

#include "engine/core/Scene.h"

#include <vector>

namespace game::scenes {

/// The objects a level's behaviours are put on.
struct LevelObjects {
    engine::GameObject* detail = nullptr;
    engine::GameObject* startPoint = nullptr;
    engine::GameObject* firstPoint = nullptr;
    engine::GameObject* lastPoint = nullptr;
    engine::GameObject* target = nullptr; ///< the "One" volume
    engine::GameObject* finish = nullptr;
    engine::GameObject* lake = nullptr;   ///< water: fails the level
    std::vector<engine::GameObject*> offTrack; ///< ground beside the deck: fails the level
    engine::GameObject* splash = nullptr;
    engine::GameObject* shortLanding = nullptr;    ///< landed short of the target: try again
    engine::GameObject* veryShortLanding = nullptr; ///< only just made the landing ramp
    engine::GameObject* perfectLanding = nullptr;
    std::vector<engine::GameObject*> goodGoing;
    std::vector<engine::GameObject*> coins;
    std::vector<engine::GameObject*> boxes;
    std::vector<engine::GameObject*> cones;
    std::vector<engine::GameObject*> barriers;
    /// Barriers that slide across the strip (later levels).
    std::vector<engine::GameObject*> slidingBarriers;
};

/// The landing hill's profile for a gap of `gap` metres beyond the lip, ending on the strip.
Profile landingHill(float gap);

/// Builds level `index` of `design`.
LevelObjects buildLevelGeometry(engine::Scene& scene, int index, const LevelDesign& design);

} // namespace game::scenes
