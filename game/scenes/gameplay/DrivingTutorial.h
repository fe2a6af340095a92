#pragma once
// The tutorial of the driving controls, for a new player's first level.

#include "GameplayHud.h"

#include "engine/core/Scene.h"

namespace engine {
class Button;
class VehicleController;
} // namespace engine

namespace game::scenes {

/// Builds the tutorial, inactive; `start` (the objective panel's button) starts it. Returns its
/// object, whose enabling runs the tutorial from its first step.
/// The tutorial teaches the HUD's driving buttons (and their keys) on `vehicle`, and steps aside
/// while the HUD's first-time air-controls help is up.
engine::GameObject& addDrivingTutorial(engine::Scene& scene, const HudObjects& hud, engine::VehicleController* vehicle,
                                       engine::Button& start);

} // namespace game::scenes
