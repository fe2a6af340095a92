#pragma once
// The card-gift screen of a completed level: three face-down cards, the gift's text, a done button.

#include "engine/core/Scene.h"

namespace game {
class GameController;
class GameplayScreensHandler;
} // namespace game

namespace game::scenes {

/// Builds the screen and wires it: the level's completion opens it over the result screen (the
/// award, unlock and completion ad are the controller's, once), and its done button hands back
/// to the gameplay screens, which close it and leave the result in view.
engine::GameObject& addCardGiftScreen(engine::Scene& scene, GameplayScreensHandler& screens, GameController& controller);

} // namespace game::scenes
