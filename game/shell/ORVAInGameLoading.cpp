#include "ORVAInGameLoading.h"

#include "engine/core/Engine.h"
#include "game/state/PrefKeys.h"

namespace game {

void ORVAInGameLoading::start() {
    engine::scenes().loadScene(state::keys::ORVASceneToLoadName.get());
}

} // namespace game
