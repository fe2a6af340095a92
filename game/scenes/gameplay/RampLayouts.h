#pragma once
// The launch ramps the player picks between ("SelectedRamp"). All rise from the approach at the
// same place and end at the lip, so every level's landing works with each of them; they differ
// in how they throw the car: a steady slope, a curved kicker that throws higher, a step that
// throws lower.

#include "TrackPieces.h"

#include <array>
#include <string>

namespace game::scenes {

struct RampLayout {
    std::string name;
    /// From the start of the rise to the lip.
    Profile profile;
    engine::Color color;
};

inline constexpr int kRampCount = 3;

const std::array<RampLayout, kRampCount>& rampLayouts();

} // namespace game::scenes
