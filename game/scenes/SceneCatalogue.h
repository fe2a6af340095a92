#pragma once
// Every scene of the game, registered with the engine under the names the game loads them by.

#include "engine/core/Scene.h"

#include <string>

namespace game {

void registerScenes(engine::SceneManager& scenes);

/// The scene the game opens with.
std::string firstSceneName();

} // namespace game
