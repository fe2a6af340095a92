#pragma once
// The in-level choice screens: the vehicle screen with locks and prices (every vehicle's
// button unlocks for good once bought) and the ramp screen with its two pages of ramps.

#include "GameplaySceneParts.h"

namespace game::scenes {

/// Turns the pause screen's car and ramp screens into the locked vehicle list and the paged
/// ramp list.
void buildSelectionScreens(GameplaySceneParts& parts);

} // namespace game::scenes
