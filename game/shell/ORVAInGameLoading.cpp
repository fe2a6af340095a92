#include "ORVAInGameLoading.h"

#include "game/state/PrefKeys.h"

#include "engine/core/Engine.h"

namespace game {

void ORVAInGameLoading::start() { engine::scenes().loadScene(state::keys::ORVASceneToLoadName.get()); }

} // namespace game
