#pragma once
// The walk-around garage of the gameplay scene: a hall beside the start deck with a bay for
// every garage vehicle (display model, property panel, shutter, trigger zone), the walking
// character and its camera, the buy and select buttons with the purchase and lack-of-coins
// dialogues, and the hand-over of the chosen vehicle to the level.
//
// The level opens in the garage when a visit was asked for (the GARAGE buttons of the pause and
// result screens); otherwise the garage stands empty and the level starts with the saved car.

#include "GameplaySceneParts.h"
#include "engine/core/Scene.h"

namespace game {
class ThirdPersonVehicleHandler;
}

namespace game::scenes {

/// Builds the garage; in a visit it also takes the level's start over until a vehicle is chosen.
/// Returns the garage controller (nullptr outside a visit).
ThirdPersonVehicleHandler* buildGarage(engine::Scene& scene, GameplaySceneParts& parts, bool isVisit);

/// The GARAGE buttons on the pause and end screens.
void addGarageButtons(GameplaySceneParts& parts);

} // namespace game::scenes
