#pragma once
// "AdsTestScene": a button for every ad entry point and every network, the banner buttons, the
// rewarded-video test button (drawn by the immediate-mode GUI at the top left) and a way back to
// the main menu. It carries its own ad controller, so the ad start-up runs when the game starts
// here.

#include "engine/core/Scene.h"

namespace game {

void buildAdsTestScene(engine::Scene& scene);

} // namespace game
