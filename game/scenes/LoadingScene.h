#pragma once
// The loading scene "ORVAInGameLoadingAnimated" (every scene change passes through it, with a
// progress bar and percentage) and the game's first scene, which shows the title and moves on.

#include "engine/core/Scene.h"

namespace game {

void buildLoadingScene(engine::Scene& scene);
void buildStartScene(engine::Scene& scene);

} // namespace game
