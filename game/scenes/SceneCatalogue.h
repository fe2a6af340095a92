#pragma once
// Every scene of the game, registered with the engine under the names the game loads them by.

#include "engine/core/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

void registerScenes(engine::SceneManager& scenes);

/// The scene the game opens with.
std::string firstSceneName();

/// A start of a scene other than a fresh game's, set up by the preferences `prepare` writes.
struct SceneStartVariant {
    std::string scene;
    std::string name;
    std::function<void()> prepare;
};

/// The starts that the scene checker tries beside each scene's fresh-game start: each choice
/// that switches whole parts of a scene on or off at start.
std::vector<SceneStartVariant> sceneStartVariants();

} // namespace game
