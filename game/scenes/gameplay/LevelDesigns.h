#pragma once
// The ten levels of the stunt track, easiest first, read from resources/designs/Levels.xml. Each one starts further back on the deck
// (a longer run-up to keep straight), puts the landing ramp further out over the water, gives a
// shorter and narrower target and puts more obstacles on the landing strip.

#include "engine/render/Color.h"

#include <array>
#include <string>
#include <vector>

namespace game::scenes {

struct LevelDesign {
    std::string title;
    /// Metres from the top of the descent back to the start point on the deck.
    float runUp = 40.0f;
    /// Metres from the launch lip to the top edge of the landing hill: the gap over the water.
    float gap = 20.0f;
    /// The target ("One" volume): metres from the launch lip to its near end, its length along
    /// the track and its width.
    float targetStart = 40.0f;
    float targetLength = 60.0f;
    float targetWidth = 14.0f;
    /// The finish: metres beyond the target's near end (the point the distance is measured
    /// from). The award is measured there, or 13 s after the car first enters the target if it
    /// has not got there by then; 1.2 x this distance is in the top tier.
    float finishBeyondTarget = 215.0f;
    /// Beyond the target the run-out climbs at this angle (degrees), so a car that rolls on
    /// without the throttle runs out of speed before the finish, but past the middle tier's mark.
    float runOutClimb = 20.0f;
    /// Boxes, cones and barriers standing on the landing strip.
    int obstacles = 0;
    /// Barriers sliding across the strip beyond the target.
    int slidingBarriers = 0;
    /// Coins floating along the run-up and the descent.
    int coins = 6;
    /// Time limit in countdown units (sixtieths of a second).
    float levelTime = 3600.0f;
    /// Scenery: ground and water colours and how many trees stand beside the track.
    engine::Color groundColor{0.32f, 0.55f, 0.25f, 1.0f};
    engine::Color waterColor{0.10f, 0.35f, 0.60f, 1.0f};
    int trees = 20;
};

inline constexpr int kLevelCount = 10;

/// The running engine's level designs, index = level number, read on first use; a level its file
/// does not give (or gives wrongly) keeps the defaults above, and each problem is an error line.
const std::array<LevelDesign, kLevelCount>& levelDesigns();

/// What a level file gives: the levels in order, and its problems ("FILE:LINE: ...").
struct LevelDesignsRead {
    std::array<LevelDesign, kLevelCount> records{};
    std::vector<std::string> errors;
};
LevelDesignsRead readLevelDesigns(const std::string& fileName, const std::string& text);

} // namespace game::scenes
