#pragma once
// Every scene of the game, registered with the engine under the names the game loads them by.

#include "engine/core/Scene.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

void registerScenes(engine::SceneManager& scenes);
/// The scenes' names (not their aliases), in alphabetical order, as the engine lists them.
std::vector<std::string> sceneNames();
/// Whether `name` is a scene's name or alias, known before any engine is made.
bool isSceneName(std::string_view name);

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
