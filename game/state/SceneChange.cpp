/*
 * The target name is stored before the loading scene, which needs it, is requested.
 */
#include "SceneChange.h"

#include "PrefKeys.h"
#include "engine/core/Engine.h"

namespace game::state {

void loadThroughLoadingScene(std::string_view name) {
    keys::ORVASceneToLoadName.set(name);
    engine::scenes().loadScene(kLoadingSceneName);
}

} // namespace game::state
