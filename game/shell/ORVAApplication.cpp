#include "ORVAApplication.h"

#include "game/state/SceneChange.h"

namespace game {

void ORVAApplication::LoadLevel(std::string_view name) { state::loadThroughLoadingScene(name); }

} // namespace game
