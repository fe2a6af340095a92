#include "ORVAApplication.h"

#include "engine/core/Engine.h"
#include "game/state/PrefKeys.h"

namespace game {

void ORVAApplication::LoadLevel(std::string_view name) {
    state::keys::ORVASceneToLoadName.set(name);
    engine::scenes().loadScene(kLoadingSceneName);
}

} // namespace game
