#pragma once
// The gameplay scene ("Gameplay", also asked for as "GamePlay"): the stunt track with its ten
// levels, three launch ramps and three cars, the HUD and the screens, and the behaviours that
// run a level, wired together.

#include "engine/core/Scene.h"

namespace game {

void buildGameplayScene(engine::Scene& scene);

} // namespace game
