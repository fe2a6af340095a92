#pragma once
// The level selection: the level buttons in each style the settings can pick, locked beyond the
// saved progress, and the way on to the track.

#include "engine/core/Scene.h"

namespace game {

void buildLevelSelectionScene(engine::Scene& scene);

} // namespace game
