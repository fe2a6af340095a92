/*
 * Forwards scene requests to the loading-scene handover, and resolves a requested name to a
 * registered scene, to the main menu or to nothing.
 */
#include "ORVAApplication.h"

#include "engine/core/Engine.h"
#include "game/state/SceneChange.h"

#include "engine/core/Engine.h"

namespace game {

void ORVAApplication::LoadLevel(std::string_view name) { state::loadThroughLoadingScene(name); }

std::optional<std::string> ORVAApplication::reachableScene(std::string_view name) {
    auto& scenes = engine::scenes();
    if (scenes.hasScene(name)) return std::string(name);
    // A request for the main menu gets this far only when that scene is missing, so it goes on to
    // the quit below.
    if (name != kMainMenuSceneName && scenes.hasScene(kMainMenuSceneName)) {
        engine::Debug::logError("There is no scene '", name, "' to load; back to the main menu");
        return std::string(kMainMenuSceneName);
    }
    engine::Debug::logError("There is no scene '", name, "' to load and no main menu to go back to; the game ends");
    engine::app().quit();
    // quit() is followed by an ordinary return, so callers must check for the empty result.
    return std::nullopt;
}

} // namespace game
