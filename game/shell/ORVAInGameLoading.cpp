/*
 * Resolves the stored target through reachableScene() and loads the result, or loads nothing when
 * none comes back.
 */
#include "ORVAInGameLoading.h"

#include "ORVAApplication.h"

#include "engine/core/Engine.h"
#include "game/state/PrefKeys.h"

namespace game {

void ORVAInGameLoading::start() {
    if (const auto target = ORVAApplication::reachableScene(state::keys::ORVASceneToLoadName.get()))
        engine::scenes().loadScene(*target);
}

} // namespace game
